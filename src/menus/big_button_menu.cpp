#include "menus/big_button_menu.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "menus/std_menus.h"
#include "screen/window/qshell.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/window_system.h"

namespace BIG_BUTTON_MENU {

namespace {

constexpr float CHARACTER_WIDTH = 10.0f * 6.1875f;  // 5.5 x 0.125 x 0.9, at size 10
constexpr float CAPTION_HEIGHT = 10.0f * 7.875f;    // 9 x 0.125 x 0.7, at size 10
constexpr WINDOW_SYSTEM::CaptionKind CAPTION_KIND = WINDOW_SYSTEM::CaptionKind::BIG_BUTTON;

// Where a person reads the caption of button k and clicks it, for the scripted window and
// the browser's text of the page: kept in plot units, mapped to pixels as the window is now.
void add_caption(const std::string& text, int32_t k, float um, float vm, float u0, float v0, float u1, float v1) {
  const WINDOW_SYSTEM::Drawing drawing = WINDOW_SYSTEM::KEEP([=] { add_caption(text, k, um, vm, u0, v0, u1, v1); });
  int32_t px = 0, py = 0, left = 0, top = 0, right = 0, bottom = 0;
  THE_QGRAPHICS_SCREEN::UVTOXY(um, vm, px, py);
  THE_QGRAPHICS_SCREEN::UVTOXY(u0, v0, left, top);
  THE_QGRAPHICS_SCREEN::UVTOXY(u1, v1, right, bottom);
  WINDOW_SYSTEM::ADD_CAPTION(text, px, py, CAPTION_KIND, k,
                             {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

}  // namespace

void START_NEW_BUTTON_MENU() {
  BUTTON_COUNT = 0;
  ACTION.fill(0);
  ACTION_INDEX.fill(0);
  XMIN.fill(0.0f);
  XMAX.fill(0.0f);
  YMIN.fill(0.0f);
  YMAX.fill(0.0f);
  WINDOW_SYSTEM::FORGET_CAPTIONS(CAPTION_KIND);
}

void MAKE_BUTTON_IN_COLOR(float x, float y, int32_t color) {
  const FText<80> caption = STD_MENUS::MESSAGE_LINE;
  int32_t n = std::max(caption.len_trim(), 1);
  ++BUTTON_COUNT;
  if (BUTTON_COUNT > MAX_BUTTONS) {
    // A page makes its own buttons: more than it may is its fault, said, the button left out.
    --BUTTON_COUNT;
    TEK613::TEKFLUSH(1);
    STD_MENUS::GIVEMESSAGE("FATAL ERROR: TOO MANY BUTTONS...");
    assert(!"a page with more buttons than it may have");
    return;
  }
  const int32_t k = BUTTON_COUNT;
  XMIN(k) = x;
  YMIN(k) = y;
  XMAX(k) = x + static_cast<float>(n) * CHARACTER_WIDTH;
  YMAX(k) = y + CAPTION_HEIGHT;
  TEK613::CAPTURE_BOX(XMIN(k), YMIN(k), XMAX(k), YMAX(k), true);  // the click area is taken too
  TEK613::LCBAR(color);
  TEK613::TEKPLOT(x, y);
  if (caption(n) == '$') n = n - 1;
  TEK613::TEKCHAR(10, 0, caption.view(), n);
  TEK613::LCBAR(7);
  add_caption(std::string(caption.sub(1, std::max(n, 1))), k, TEK613::SCREEN_U((XMIN(k) + XMAX(k)) / 2.0f),
              TEK613::SCREEN_V((YMIN(k) + YMAX(k)) / 2.0f), TEK613::SCREEN_U(XMIN(k)), TEK613::SCREEN_V(YMAX(k)),
              TEK613::SCREEN_U(XMAX(k)), TEK613::SCREEN_V(YMIN(k)));
}

void HEADING(float x, float y, std::string_view text, int32_t size) {
  TEK613::LCBAR(7);
  TEK613::TEKPLOT(x, y);
  TEK613::TEKCHAR(size, 0, text, static_cast<int32_t>(text.size()));
}

int32_t ENTRY(float x, float y, std::string_view caption, int32_t action, int32_t index) {
  STD_MENUS::MESSAGE_LINE = caption;
  MAKE_BUTTON_IN_COLOR(x, y, 1);
  ACTION(BUTTON_COUNT) = action;
  ACTION_INDEX(BUTTON_COUNT) = index;
  return BUTTON_COUNT;
}

int32_t PLACED_ENTRY(float x, float y, std::string_view caption, CAPTION_PLACES::ORDER order, int32_t action,
                     int32_t index, const CAPTION_PLACES::AREA& area) {
  CAPTION_PLACES::PLACE(caption, 10, true, order, x, y, area);
  return ENTRY(x, y, caption, action, index);
}

void PLACED_HEADING(float x, float y, std::string_view text, int32_t size, CAPTION_PLACES::ORDER order,
                    const CAPTION_PLACES::AREA& area) {
  CAPTION_PLACES::PLACE(text, size, false, order, x, y, area);
  HEADING(x, y, text, size);
}

void RESERVE(const PLAN& plan) {
  for (const PLANNED& c : plan) CAPTION_PLACES::RESERVE(c.text, c.size, c.button, c.x, c.y);
}

void DRAW(const PLAN& plan) {
  for (const PLANNED& c : plan) {
    if (c.button) {
      PLACED_ENTRY(c.x, c.y, c.text, c.order, c.action, c.index, c.area);
    } else {
      PLACED_HEADING(c.x, c.y, c.text, c.size, c.order, c.area);
    }
  }
}

int32_t BUTTON_AT(float x, float y) {
  // A click area is as wide as its caption's characters, wider than the strokes, so
  // neighbouring areas overlap; the caption drawn under the pointer is the one that
  // starts nearest to the left of the click.
  int32_t found = 0;
  for (int32_t k = 1; k <= BUTTON_COUNT; ++k) {
    if (x >= XMIN(k) && x <= XMAX(k) && y >= YMIN(k) && y <= YMAX(k) && (found == 0 || XMIN(k) > XMIN(found))) {
      found = k;
    }
  }
  return found;
}

void GTPTBTN(float& x, float& y, int32_t& key) {
  float u = 0.0f, v = 0.0f;
  QSHELL::QCURS1(TEK613::SCREEN_U(LAST_X), TEK613::SCREEN_V(LAST_Y), TEK613::CLICK_XMIN, TEK613::PLOT_YMIN, TEK613::CLICK_XMAX,
                TEK613::PLOT_YMAX, u, v, key);
  x = TEK613::PLOT_X_AT(u);
  y = TEK613::PLOT_Y_AT(v);
  LAST_X = x;
  LAST_Y = y;
}

void GTPTBTN2(float& x, float& y, int32_t& key) {
  float u = 0.0f, v = 0.0f;
  QSHELL::QCURS2(TEK613::SCREEN_U(LAST_X), TEK613::SCREEN_V(LAST_Y), TEK613::CLICK_XMIN, TEK613::PLOT_YMIN, TEK613::CLICK_XMAX,
                TEK613::PLOT_YMAX, u, v, key);
  x = TEK613::PLOT_X_AT(u);
  y = TEK613::PLOT_Y_AT(v);
  LAST_X = x;
  LAST_Y = y;
}

void GET_BUTTON_PRESS(int32_t& number) {
  for (;;) {
    float x = 0.0f, y = 0.0f;
    int32_t key = 0;
    GTPTBTN(x, y, key);
    if (BUTTON_COUNT == 1) {
      number = 1;
      return;
    }
    number = BUTTON_AT(x, y);
    if (number != 0) return;
  }
}

void GET_BUTTON_OR_MOUSE(int32_t& number, float& x, float& y) {
  int32_t key = 0;
  GTPTBTN(x, y, key);
  number = BUTTON_AT(x, y);
}

void GET2_BUTTON_OR_MOUSE(int32_t& code, float& x, float& y) {
  int32_t key = 0;
  GTPTBTN2(x, y, key);
  code = BUTTON_AT(x, y);
  if (code == 0) code = key;
}

}  // namespace BIG_BUTTON_MENU
