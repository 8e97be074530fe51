#include "screen/plot/tek613.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>

#include "support/edit_formats.h"
#include "screen/plot/jkshell.h"
#include "screen/plot/the_qcharacters.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/text_menus.h"
#include "screen/window/window_system.h"

namespace TEK613 {

namespace EF = EDIT_FORMATS;

namespace {

std::string I5_(float v) { return EF::I(NEAREST(v), 5) + " "; }

void keep(const DRAWN_ITEM& item) {
  ++DRAWN_COUNT;
  if (DRAWN_COUNT > MAX_DRAWN) return;
  DRAWN(DRAWN_COUNT) = item;
  const DRAWN_EXTENT e{std::min(item.x0, item.x1), std::min(item.y0, item.y1), std::max(item.x0, item.x1),
                       std::max(item.y0, item.y1)};
  DRAWN_EXTENT& b = DRAWN_BLOCKS[static_cast<size_t>((DRAWN_COUNT - 1) / DRAWN_BLOCK)];
  if ((DRAWN_COUNT - 1) % DRAWN_BLOCK == 0) {
    b = e;
  } else {
    b = {std::min(b.x0, e.x0), std::min(b.y0, e.y0), std::max(b.x1, e.x1), std::max(b.y1, e.y1)};
  }
}

// Whether the segment P-Q meets the box (Liang-Barsky on the segment's parameter).
bool segment_meets_box(const DRAWN_ITEM& s, float x0, float y0, float x1, float y1) {
  float t0 = 0.0f, t1 = 1.0f;
  const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {s.x0 - x0, x1 - s.x0, s.y0 - y0, y1 - s.y0};
  for (int32_t i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0.0f) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// An LI record of the segment; a coordinate I5 cannot hold (the screen is far smaller)
// is recorded as the part of the segment within +-9999.
void record_line(float x0, float y0, float x1, float y1) {
  constexpr float LIMIT = 9999.0f;
  const bool fits = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) <= LIMIT;
  if (!fits && !JKSHELL::CLIP_SEGMENT({-LIMIT, -LIMIT, LIMIT, LIMIT}, x0, y0, x1, y1, x0, y0, x1, y1)) return;
  if (NEAREST(x0) == NEAREST(x1) && NEAREST(y0) == NEAREST(y1)) return;
  RECORD("LI " + I5_(x0) + I5_(y0) + I5_(x1) + I5_(y1) + "    0");
}

// A text a person reads, with its box in the plot mapping's units (kept so: a page drawn
// again at another size maps it anew).
void keep_words(const std::string& words, float u0, float v0, float u1, float v1) {
  const WINDOW_SYSTEM::Drawing drawing = WINDOW_SYSTEM::KEEP([=, c = WINDOW_SYSTEM::COLOR()] {
    WINDOW_SYSTEM::SET_COLOR(c);
    keep_words(words, u0, v0, u1, v1);
  });
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  THE_QGRAPHICS_SCREEN::UVTOXY(u0, v0, left, top);
  THE_QGRAPHICS_SCREEN::UVTOXY(u1, v1, right, bottom);
  WINDOW_SYSTEM::KEEP_TEXT(words, {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

}  // namespace

int32_t NEAREST(float v) {
  // Far off the screen a coordinate only needs to stay far off: it saturates.
  constexpr float FAR = 1.0e9f;
  if (!(std::fabs(v) <= FAR)) return std::isnan(v) ? 0 : v > 0.0f ? static_cast<int32_t>(FAR) : -static_cast<int32_t>(FAR);
  return static_cast<int32_t>(std::lround(v));
}

void RECORD(std::string_view record) {
  if (RECORDING != 1 || DRAWING_FILE == nullptr) return;
  std::fwrite(record.data(), 1, record.size(), DRAWING_FILE);
  std::fputc('\n', DRAWING_FILE);
}

// The pen stands on whole plot units, as the drawing file writes them: a picture drawn
// again from its drawing file is the same to the pixel.
void TEKPLOT(float x, float y) {
  LAST_X = static_cast<float>(NEAREST(x));
  LAST_Y = static_cast<float>(NEAREST(y));
  if (!DRY_RUN) JKSHELL::JMOVE(SCREEN_U(LAST_X), SCREEN_V(LAST_Y));
}

void TEKVECT(float x, float y) {
  x = static_cast<float>(NEAREST(x));
  y = static_cast<float>(NEAREST(y));
  // A vector of no length is neither recorded nor drawn.
  if (x == LAST_X && y == LAST_Y) return;
  if (RECORDING == 1 && !DRY_RUN) record_line(LAST_X, LAST_Y, x, y);
  if (CAPTURING) keep({LAST_X, LAST_Y, x, y, false});
  LAST_X = x;
  LAST_Y = y;
  if (!DRY_RUN) JKSHELL::JDRAW(SCREEN_U(x), SCREEN_V(y));
}

void TEKCHAR(int32_t size, int32_t direction, std::string_view text, int32_t n) {
  const int32_t count = std::max(0, std::min(n, static_cast<int32_t>(text.size())));
  // The box of the characters a..b (from 0): leading blanks only move the pen.
  const std::string_view shown = text.substr(0, static_cast<size_t>(count));
  const auto box_of = [&](size_t a, size_t b, float& x0, float& y0, float& x1, float& y1) {
    const float s = static_cast<float>(size), advance = s * 45.0f / 7.0f * static_cast<float>(a);
    const float along[4][2] = {{advance, 0.0f}, {0.0f, advance}, {-advance, 0.0f}, {0.0f, -advance}};
    const int32_t d = direction >= 0 && direction <= 2 ? direction : 3;
    TEXT_BOX(LAST_X + along[d][0], LAST_Y + along[d][1], size, static_cast<int32_t>(b - a + 1), x0, y0, x1, y1,
             direction);
  };
  const size_t first = shown.find_first_not_of(' '), last = shown.find_last_not_of(' ');
  if (CAPTURING && first != std::string_view::npos) {
    float x0, y0, x1, y1;
    box_of(first, last, x0, y0, x1, y1);
    keep({x0, y0, x1, y1, true});
  }
  if (DRY_RUN) return;
  // Where a person reads it on the screen: its words, a wide gap (two blanks or more)
  // parting what stands apart (a NUL ends the text early, as drawn).
  const std::string_view ink = shown.substr(0, std::min(shown.size(), shown.find('\0')));
  for (size_t a = ink.find_first_not_of(' '); a != std::string_view::npos;) {
    const size_t gap = ink.find("  ", a);
    const size_t b = (gap == std::string_view::npos ? ink.find_last_not_of(' ') : gap - 1);
    float x0, y0, x1, y1;
    box_of(a, b, x0, y0, x1, y1);
    keep_words(std::string(ink.substr(a, b - a + 1)), SCREEN_U(x0), SCREEN_V(y1), SCREEN_U(x1), SCREEN_V(y0));
    a = gap == std::string_view::npos ? gap : ink.find_first_not_of(' ', gap);
  }
  if (RECORDING == 1) {
    // The record keeps all n characters: a text shorter than n stands for one padded
    // with blanks, as fixed-length texts are.
    std::string characters(text.substr(0, static_cast<size_t>(count)));
    characters.resize(static_cast<size_t>(std::max(n, 0)), ' ');
    RECORD("CH " + I5_(LAST_X) + I5_(LAST_Y) + EF::I(size, 2) + " S " + EF::I(direction, 1) + " " + characters);
  }
  const float s = static_cast<float>(size), scale = SCREEN_SCALE();
  const float unit = (s * 30.0f / 7.0f) / 6.0f;
  JKSHELL::JCHSIZ(scale * unit, scale * (s * 45.0f / 7.0f) / 9.0f);
  const float a = scale * s * 45.0f / 7.0f;
  float x = 0.0f, y = 0.0f;
  TEKWHERE(x, y);
  const float start = s / 1.4f;
  switch (direction) {
    case 0:
      JKSHELL::JCHSPC(a, 0.0f);
      JKSHELL::JCHPLN(0.0f, 1.0f);
      x += start;
      break;
    case 1:
      JKSHELL::JCHSPC(0.0f, a);
      JKSHELL::JCHPLN(-1.0f, 0.0f);
      y += start;
      break;
    case 2:
      JKSHELL::JCHSPC(-a, 0.0f);
      JKSHELL::JCHPLN(0.0f, -1.0f);
      x -= start;
      break;
    default:
      JKSHELL::JCHSPC(0.0f, -a);
      JKSHELL::JCHPLN(1.0f, 0.0f);
      y -= start;
      break;
  }
  JKSHELL::JMOVE(SCREEN_U(x), SCREEN_V(y));
  JKSHELL::JTEXT(count, text);
}

void SEGMENT(float x0, float y0, float x1, float y1) {
  TEKPLOT(x0, y0);
  TEKVECT(x1, y1);
}

void TEXT_AT(float x, float y, int32_t size, std::string_view text, int32_t n, int32_t direction) {
  TEKPLOT(x, y);
  TEKCHAR(size, direction, text, n);
}

void TEXT_AT(float x, float y, int32_t size, std::string_view text) {
  TEXT_AT(x, y, size, text, static_cast<int32_t>(text.size()));
}

void START_CAPTURE() {
  DRAWN_COUNT = 0;
  CAPTURING = true;
}

void STOP_CAPTURE() { CAPTURING = false; }

void CAPTURE_BOX(float x0, float y0, float x1, float y1, bool click) {
  if (CAPTURING) keep({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), true, click});
}

void CAPTURE_STROKE(float x0, float y0, float x1, float y1) {
  if (CAPTURING) keep({x0, y0, x1, y1, false});
}

bool LATER_CLEAR_OF_EARLIER(int32_t from, int32_t earlier, float margin) {
  const int32_t last = std::min(DRAWN_COUNT, MAX_DRAWN), first = std::min(earlier, last);
  const float top = WINDOW_TOP(), right = WINDOW_RIGHT();
  for (int32_t i = first + 1; i <= last; ++i) {
    const DRAWN_ITEM& d = DRAWN(i);
    const float x0 = std::min(d.x0, d.x1), x1 = std::max(d.x0, d.x1), y0 = std::min(d.y0, d.y1), y1 = std::max(d.y0, d.y1);
    if (x0 < -right || x1 > right || y0 < -top || y1 > top) return false;
    for (int32_t k = std::max(from, 0) + 1; k <= first; ++k) {
      const DRAWN_ITEM& e = DRAWN(k);
      if (!e.box) continue;
      const float ex0 = e.x0 - margin, ey0 = e.y0 - margin, ex1 = e.x1 + margin, ey1 = e.y1 + margin;
      if (d.box ? (d.x0 <= ex1 && d.x1 >= ex0 && d.y0 <= ey1 && d.y1 >= ey0) : segment_meets_box(d, ex0, ey0, ex1, ey1)) {
        return false;
      }
    }
  }
  return true;
}

bool BOX_CLEAR_OF_TEXTS(float x0, float y0, float x1, float y1) {
  return !ANY_DRAWN_MEETS(x0, y0, x1, y1, DRAWN_COUNT, [&](const DRAWN_ITEM& d) {
    return d.box && d.x0 <= x1 && d.x1 >= x0 && d.y0 <= y1 && d.y1 >= y0;
  });
}

void TEXT_BOX(float x, float y, int32_t size, int32_t n, float& x0, float& y0, float& x1, float& y1,
              int32_t direction) {
  // The stroke font: glyph cells of 6 x 9 units of 5/7 of the size above the baseline,
  // 9 units apart; the first starts size/1.4 along from the pen. (Descenders reach below
  // the baseline into the margin that captions keep.)
  const float s = static_cast<float>(size), unit = s * 5.0f / 7.0f;
  const float start = s / 1.4f, length = static_cast<float>(std::max(n, 1) - 1) * 9.0f * unit + 6.0f * unit;
  const float below = 0.0f, above = 9.0f * unit;
  switch (direction) {
    case 0:  // along +x, the glyphs' tops at +y
      x0 = x + start, x1 = x0 + length, y0 = y - below, y1 = y + above;
      break;
    case 1:  // along +y, the glyphs' tops at -x
      y0 = y + start, y1 = y0 + length, x0 = x - above, x1 = x + below;
      break;
    case 2:  // along -x, upside down
      x1 = x - start, x0 = x1 - length, y0 = y - above, y1 = y + below;
      break;
    default:  // along -y, the glyphs' tops at +x
      y1 = y - start, y0 = y1 - length, x0 = x - below, x1 = x + above;
      break;
  }
}

void INK_BOX(float x, float y, int32_t size, std::string_view text, float& x0, float& y0, float& x1, float& y1) {
  const float s = static_cast<float>(size), unit = s * 5.0f / 7.0f;
  float along = s / 1.4f;
  x0 = x1 = x + along;
  bool inked = false;
  for (const char c : text) {
    const int32_t glyph = THE_QCHARACTERS::GLYPH_NUMBER(static_cast<unsigned char>(c));
    int32_t narrowing = 0;
    THE_QCHARACTERS::GLYPH_POINTS(glyph, narrowing);
    if (c != ' ') {
      if (!inked) x0 = x + along;
      inked = true;
      x1 = x + along + 6.0f * unit;
    }
    along += glyph == THE_QCHARACTERS::GLYPH_NUMBER(' ') ? 9.0f * unit : (9.0f - static_cast<float>(narrowing)) * unit;
  }
  if (!inked) x1 = x0;
  y0 = y;
  y1 = y + 9.0f * unit;
}

bool BOX_CLEAR_OF_CLICKS(float x0, float y0, float x1, float y1) {
  return !ANY_DRAWN_MEETS(x0, y0, x1, y1, DRAWN_COUNT, [&](const DRAWN_ITEM& d) {
    return d.click && d.x0 <= x1 && d.x1 >= x0 && d.y0 <= y1 && d.y1 >= y0;
  });
}

bool BOX_IS_CLEAR(float x0, float y0, float x1, float y1) {
  return !ANY_DRAWN_MEETS(x0, y0, x1, y1, DRAWN_COUNT, [&](const DRAWN_ITEM& d) {
    return d.box ? d.x0 <= x1 && d.x1 >= x0 && d.y0 <= y1 && d.y1 >= y0 : segment_meets_box(d, x0, y0, x1, y1);
  });
}

void TEKWHERE(float& x, float& y) {
  float u = 0.0f, v = 0.0f;
  JKSHELL::JCRPOS(u, v);
  x = PLOT_X_AT(u);
  y = PLOT_Y_AT(v);
}

void LCBAR(int32_t index) {
  if (DRY_RUN) return;
  if (RECORDING == 1) RECORD("SC BAR  " + EF::I(index, 2));
  JKSHELL::JCBAR(index);
}

void LCMODE(int32_t) {}

void TEKMODE(int32_t mode) {
  // A fresh page: what it draws is kept from here on, for its captions to keep clear of.
  if (mode == 0) START_CAPTURE();
  if (RECORDING == 1 && mode == 0) {
    RECORD("CM");
    RECORD("CM ");
    RECORD("CM");
  }
  JKSHELL::JOPEN(mode);
}

void TEKFLUSH(int32_t i) {
  if (RECORDING == 1) {
    RECORD("CM");
    RECORD("CM");
  }
  assert((i == 0 || i == 1) && "ERROR: TEKFLUSH CALLED WITH I NOT 0 OR 1");
  if (i != 0 && i != 1) return;
  JKSHELL::JCLOSE(i);
}

void TEKDONE() {
  if (DRAWING_FILE != nullptr) std::fclose(DRAWING_FILE);
  DRAWING_FILE = nullptr;
  if (WINDOW_SYSTEM::IS_OPEN()) {
    TEXT_MENUS::ERASE();
    WINDOW_SYSTEM::CLOSE();
  }
}

void TEK_SET_ASPECT(float value) { ASPECT = value; }

float SCREEN_SCALE() { return ASPECT * PAGE_TOP > PLOT_YMAX ? PLOT_YMAX / (ASPECT * PAGE_TOP) : 1.0f; }
float SCREEN_U(float x) { return SCREEN_SCALE() * x; }
float SCREEN_V(float y) { return SCREEN_SCALE() * ASPECT * y; }
float PLOT_X_AT(float u) { return u / SCREEN_SCALE(); }
float PLOT_Y_AT(float v) { return v / (SCREEN_SCALE() * ASPECT); }
float WINDOW_TOP() { return PLOT_Y_AT(PLOT_YMAX); }
float WINDOW_RIGHT() { return PLOT_X_AT(PLOT_XMAX); }
float CLICK_RIGHT() { return PLOT_X_AT(CLICK_XMAX); }

namespace {
std::FILE* KEPT_FILE = nullptr;  // the drawing file when the page was kept, and its length
long KEPT_LENGTH = -1;
}  // namespace

void KEEP_PAGE() {
  THE_QGRAPHICS_SCREEN::QCOPYSCREEN();
  KEPT_FILE = RECORDING == 1 ? DRAWING_FILE : nullptr;
  KEPT_LENGTH = KEPT_FILE != nullptr ? std::ftell(KEPT_FILE) : -1;
}

void PUT_PAGE_BACK(bool spare) {
  if (spare) {
    THE_QGRAPHICS_SCREEN::QRESTORESCREEN();
  } else {
    THE_QGRAPHICS_SCREEN::QPASTESCREEN();
  }
  if (KEPT_FILE == nullptr || KEPT_FILE != DRAWING_FILE || KEPT_LENGTH < 0) return;
  std::fflush(KEPT_FILE);
  std::fseek(KEPT_FILE, KEPT_LENGTH, SEEK_SET);
  // A file on disk is cut there; a stream in memory ends at its position anyway.
  const int fd = fileno(KEPT_FILE);
  if (fd >= 0 && ftruncate(fd, KEPT_LENGTH) != 0) return;
}

}  // namespace TEK613
