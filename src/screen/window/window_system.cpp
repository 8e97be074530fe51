#include "screen/window/window_system.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <cassert>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "support/spawn.h"
#include "support/texts.h"


namespace WINDOW_SYSTEM {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

namespace {

Backend* BACKEND = nullptr;
std::string WINDOW_TITLE;
std::string KEYBOARD_PROMPT = "Waiting for keyboard input in ";
std::string MOUSE_PROMPT = "Waiting for mouse input in ";
std::string STATUS_NOTE;  // shown once in place of the prompt, after an image was saved
std::string LAST_STATUS;  // the status line as last shown
bool MENU_OPEN = false;   // the "File" menu shows its items
// What the window last showed: an event the program ignores costs no new frame unless
// the picture, the status line or the menu changed since.
bool PICTURE_CHANGED = true;
int64_t FRAMES = 0;  // frames shown so far
std::string SHOWN_STATUS;
bool SHOWN_MENU_OPEN = false;
std::function<Box()> TYPING;  // the field the user types in, while the program reads keys for it
size_t TEXTS_KEPT_BEFORE = 0;  // the texts drawn when they were last thinned out
// The caption marked from the keyboard (by its text and box, so that a page drawn again
// keeps it), and the pixels that its mark covers while it shows.
struct Focus {
  bool on = false;
  std::string text;
  Box box;
};
Focus FOCUS;
constexpr uint32_t FOCUS_INK = 0xFFE070;  // a highlighter's yellow
constexpr int32_t FOCUS_MARGIN = 3;
std::vector<std::pair<size_t, uint32_t>> UNDER_MARK;
uint32_t CURRENT = 0x000000;
int32_t PEN_X = 0, PEN_Y = 0;
// The page kept since the last clear; past this many steps it is no longer kept (a page
// typed in or drawn over for very long), and a new size scales its picture instead.
Page PAGE;
constexpr size_t MOST_STEPS = size_t{1} << 19;

// A glyph rendered once, as one byte per pixel (1 = ink).
struct Glyph {
  bool ready = false;
  int32_t width = 0, rows = 0, left = 0, top = 0, advance = 0;
  int32_t inkLeft = 0, inkWidth = 0;  // the inked columns, from the pen; 0 wide for a blank
  std::vector<uint8_t> ink;
};

struct Font {
  std::string family;
  int32_t height = 0, width = 0;
  FT_Face face = nullptr;
  int32_t ascent = 0;  // pixels from the cell top to the baseline
  std::array<Glyph, 256> glyphs;
};

FT_Library LIBRARY = nullptr;
std::vector<std::unique_ptr<Font>> FONTS;
Font* CURRENT_FONT = nullptr;
Font* STATUS_FONT = nullptr;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t STATUS_BAND = 0xE4E4E4;
constexpr int32_t STATUS_HEIGHT = 30;

inline void plot(int32_t x, int32_t y, uint32_t c) {
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
  FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)] = c;
}

#if defined(__EMSCRIPTEN__)
// In the browser the page puts the one typeface the program asks for ("Arial", that is
// Liberation Sans, the file fontconfig finds on the desktop) at a fixed place.
std::string font_file(const std::string&) { return "/fonts/LiberationSans-Regular.ttf"; }
#else
std::string font_file(const std::string& family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern == nullptr) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}
#endif

// The face is sized so that its ascent plus descent fill the cell height, and
// compressed or widened so that its average character has the width asked for.
Font* load_font(const std::string& family, int32_t height, int32_t width) {
  for (auto& f : FONTS) {
    if (f->family == family && f->height == height && f->width == width) return f.get();
  }
  if (LIBRARY == nullptr && FT_Init_FreeType(&LIBRARY) != 0) return nullptr;
  const std::string path = font_file(family);
  if (path.empty()) return nullptr;
  auto font = std::make_unique<Font>();
  if (FT_New_Face(LIBRARY, path.c_str(), 0, &font->face) != 0) return nullptr;
  FT_Face face = font->face;
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double upem = face->units_per_EM;
  const double cell = os2 != nullptr ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  const double ascent = os2 != nullptr ? os2->usWinAscent : face->ascender;
  const double yppem = height * upem / cell;
  // Arial's average character width is 0.441 em; Liberation Sans shares its metrics.
  const double xppem = width > 0 ? width / 0.441 : yppem;
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xppem + 0.5), static_cast<FT_UInt>(yppem + 0.5));
  font->family = family;
  font->height = height;
  font->width = width;
  font->ascent = static_cast<int32_t>(ascent * yppem / upem + 0.5);
  FONTS.push_back(std::move(font));
  return FONTS.back().get();
}

const Glyph& glyph_of(Font& font, unsigned char c) {
  Glyph& g = font.glyphs[c];
  if (g.ready) return g;
  g.ready = true;
  if (FT_Load_Char(font.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
  const FT_GlyphSlot slot = font.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.width = static_cast<int32_t>(bm.width);
  g.rows = static_cast<int32_t>(bm.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.advance = static_cast<int32_t>(slot->advance.x >> 6);
  g.ink.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
  for (int32_t r = 0; r < g.rows; ++r) {
    const unsigned char* row = bm.buffer + r * bm.pitch;
    for (int32_t col = 0; col < g.width; ++col) {
      g.ink[static_cast<size_t>(r * g.width + col)] = (row[col >> 3] >> (7 - (col & 7))) & 1;
    }
  }
  int32_t first = g.width, last = -1;
  for (int32_t r = 0; r < g.rows; ++r) {
    for (int32_t col = 0; col < g.width; ++col) {
      if (g.ink[static_cast<size_t>(r * g.width + col)] == 0) continue;
      first = std::min(first, col);
      last = std::max(last, col);
    }
  }
  if (last >= first) {
    g.inkLeft = g.left + first;
    g.inkWidth = last - first + 1;
  }
  return g;
}

// Draws the text with its top-left at (x, y); returns where the pen ends.
int32_t draw_text_with(Font& font, int32_t x, int32_t y, std::string_view text, uint32_t color) {
  int32_t penX = x;
  const int32_t baseline = y + font.ascent;
  for (char ch : text) {
    const Glyph& g = glyph_of(font, static_cast<unsigned char>(ch));
    const int32_t gx = penX + g.left, gy = baseline - g.top;
    for (int32_t r = 0; r < g.rows; ++r) {
      for (int32_t col = 0; col < g.width; ++col) {
        if (g.ink[static_cast<size_t>(r * g.width + col)] != 0) plot(gx + col, gy + r, color);
      }
    }
    penX += g.advance;
  }
  return penX;
}

// The "File" menu in the strip above the status line: its caption at the left, and
// while it is open its items in a row to the right of it.
constexpr int32_t MENU_TOP_GAP = 46;    // pixels from the strip's bottom to the menu's top
constexpr int32_t MENU_HEIGHT = 24;
constexpr int32_t MENU_CAPTION_WIDTH = 56;
constexpr int32_t MENU_ITEM_WIDTH = 170;

int32_t menu_top() { return HEIGHT - STATUS_HEIGHT - MENU_TOP_GAP; }
int32_t menu_item_left(int32_t item) { return 8 + MENU_CAPTION_WIDTH + 8 + (item - 1) * (MENU_ITEM_WIDTH + 6); }

void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  for (int32_t y = std::max(y0, 0); y <= std::min(y1, HEIGHT - 1); ++y) {
    for (int32_t x = std::max(x0, 0); x <= std::min(x1, WIDTH - 1); ++x) plot(x, y, c);
  }
}

void frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  for (int32_t x = x0; x <= x1; ++x) {
    plot(x, y0, c);
    plot(x, y1, c);
  }
  for (int32_t y = y0; y <= y1; ++y) {
    plot(x0, y, c);
    plot(x1, y, c);
  }
}

void draw_menu() {
  if (STATUS_FONT == nullptr) return;
  const int32_t top = menu_top(), bottom = top + MENU_HEIGHT;
  fill(8, top, 8 + MENU_CAPTION_WIDTH, bottom, MENU_OPEN ? 0xC8D8F0 : STATUS_BAND);
  frame(8, top, 8 + MENU_CAPTION_WIDTH, bottom, 0x808080);
  draw_text_with(*STATUS_FONT, 16, top + 3, "File", 0);
  if (!MENU_OPEN) return;
  for (int32_t item = 1; item <= 3; ++item) {
    const int32_t left = menu_item_left(item);
    fill(left, top, left + MENU_ITEM_WIDTH, bottom, 0xF4F4F4);
    frame(left, top, left + MENU_ITEM_WIDTH, bottom, 0x808080);
    draw_text_with(*STATUS_FONT, left + 8, top + 3, MENU_CAPTIONS[item - 1], 0);
  }
}

// The status line at the foot of the window: the prompt, then the window title; above
// it, in the strip, the "File" menu.
void draw_strip() {
  for (int32_t y = HEIGHT - STATUS_HEIGHT; y < HEIGHT; ++y) {
    for (int32_t x = 0; x < WIDTH; ++x) plot(x, y, STATUS_BAND);
  }
  if (STATUS_FONT == nullptr) STATUS_FONT = load_font("Arial", 18, 7);
  if (STATUS_FONT != nullptr) draw_text_with(*STATUS_FONT, 8, HEIGHT - STATUS_HEIGHT + 5, LAST_STATUS, 0);
  fill(0, menu_top() - 2, WIDTH - 1, menu_top() + MENU_HEIGHT + 2, 0xFFFFFF);
  draw_menu();
}

void present_with_status(const std::string& prompt) {
  if (BACKEND == nullptr) return;
  if (!PICTURE_CHANGED && STATUS_NOTE.empty() && MENU_OPEN == SHOWN_MENU_OPEN && prompt + WINDOW_TITLE == SHOWN_STATUS) {
    return;
  }
  LAST_STATUS = STATUS_NOTE.empty() ? prompt + WINDOW_TITLE : STATUS_NOTE;
  if (!STATUS_NOTE.empty()) BACKEND->note(STATUS_NOTE);
  STATUS_NOTE.clear();
  draw_strip();
  BACKEND->present(FRAMEBUFFER.data(), WIDTH, HEIGHT);
  ++FRAMES;
  PICTURE_CHANGED = false;
  SHOWN_STATUS = LAST_STATUS;
  SHOWN_MENU_OPEN = MENU_OPEN;
}

// What an event means for the "File" menu: true when the menu took it (then `close` is
// set for "Exit"); the program never sees such an event.
bool menu_takes(const Event& e, bool& close) {
  close = false;
  MENU_ITEM item = MENU_ITEM::NONE;
  if (e.kind == Event::MENU) {
    item = static_cast<MENU_ITEM>(e.key);
  } else if (e.kind == Event::KEY && e.key == SAVE_IMAGE_KEY) {
    item = MENU_ITEM::SAVE;
  } else if (e.kind == Event::KEY && e.key == PRINT_IMAGE_KEY) {
    item = MENU_ITEM::PRINT;
  } else if (e.kind == Event::BUTTON) {
    bool onCaption = false;
    item = MENU_ITEM_AT(e.x, e.y, onCaption);
    if (onCaption) {
      MENU_OPEN = !MENU_OPEN;
      return true;
    }
    if (item == MENU_ITEM::NONE) {
      // A click elsewhere closes an open menu and does nothing else.
      const bool wasOpen = MENU_OPEN;
      MENU_OPEN = false;
      return wasOpen;
    }
  } else {
    return false;
  }
  MENU_OPEN = false;
  switch (item) {
    case MENU_ITEM::SAVE: SAVE_NUMBERED_PNG(); return true;
    case MENU_ITEM::PRINT: PRINT_IMAGE(); return true;
    case MENU_ITEM::EXIT: close = true; return true;
    default: return true;
  }
}
}  // namespace

//----------------------------------------------------------------------------
// Window
//----------------------------------------------------------------------------

void OPEN(Backend* backend, int32_t width, int32_t height, std::string_view title) {
  BACKEND = backend;
  WIDTH = width;
  HEIGHT = height;
  FRAMEBUFFER.assign(static_cast<size_t>(width) * static_cast<size_t>(height), WHITE);
  PAGE = Page{{}, true, width, height};
  PICTURE_CHANGED = true;
  SET_TITLE(title);
}

bool IS_OPEN() { return BACKEND != nullptr; }

void SET_TITLE(std::string_view title) {
  WINDOW_TITLE.assign(title);
  if (BACKEND != nullptr) BACKEND->set_title(title);
}

std::string TITLE() { return WINDOW_TITLE; }

void CLOSE() {
  if (BACKEND != nullptr) BACKEND->close();
  BACKEND = nullptr;
}

//----------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------

namespace {

// The window white, without captions or texts, and its page empty.
void clear_page() {
  PICTURE_CHANGED = true;
  std::fill(FRAMEBUFFER.begin(), FRAMEBUFFER.end(), WHITE);
  CAPTIONS.clear();
  DRAWN_TEXTS.clear();
  TEXTS_KEPT_BEFORE = 0;
  PAGE = Page{{}, true, WIDTH, HEIGHT};
}

// The steps played onto the window as it is now; each is kept again as it is played.
// The drawing colour and the pen stay as the program left them.
void play(const std::vector<Step>& steps) {
  const uint32_t colour = CURRENT;
  const int32_t penX = PEN_X, penY = PEN_Y;
  const int32_t depth = DRAWING_DEPTH;
  DRAWING_DEPTH = 0;
  for (const Step& step : steps) step();
  DRAWING_DEPTH = depth;
  CURRENT = colour;
  PEN_X = penX;
  PEN_Y = penY;
}

// A box of the old window in the new one's pixels.
Box scaled(const Box& b, int32_t oldW, int32_t oldH) {
  const auto sx = [&](int32_t x) { return static_cast<int32_t>(static_cast<int64_t>(x) * WIDTH / std::max(oldW, 1)); };
  const auto sy = [&](int32_t y) { return static_cast<int32_t>(static_cast<int64_t>(y) * HEIGHT / std::max(oldH, 1)); };
  return b.empty() ? b : Box{sx(b.x0), sy(b.y0), sx(b.x1), sy(b.y1)};
}

}  // namespace

void CLEAR() {
  clear_page();
  if (PAGE_STARTS != nullptr) PAGE_STARTS();
}

void KEEP_STEP_NOW(Step step) {
  if (!PAGE.whole) return;
  if (PAGE.steps.size() >= MOST_STEPS) {
    PAGE.whole = false;
    std::vector<Step>().swap(PAGE.steps);
    return;
  }
  PAGE.steps.push_back(std::move(step));
}

Page KEPT_PAGE() { return PAGE; }

bool PUT_PAGE(const Page& page, const std::function<void()>& put_image) {
  if (page.width == WIDTH && page.height == HEIGHT) {
    put_image();
    PAGE = page;
    return false;
  }
  clear_page();
  if (page.whole) {
    if (NEW_SIZE != nullptr) {
      NEW_SIZE([&] { play(page.steps); });
    } else {
      play(page.steps);
    }
  }
  return true;
}

void RESIZE(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == WIDTH && height == HEIGHT) return;
  const Page page = std::move(PAGE);
  const int32_t oldW = WIDTH, oldH = HEIGHT;
  // A focus mark's pixels are of the old picture (the wait marks its caption again).
  UNDER_MARK.clear();
  std::vector<uint32_t> old;
  std::vector<Caption> oldCaptions;
  std::vector<Text> oldTexts;
  if (!page.whole) {
    old.swap(FRAMEBUFFER);
    oldCaptions.swap(CAPTIONS);
    oldTexts.swap(DRAWN_TEXTS);
  }
  WIDTH = width;
  HEIGHT = height;
  FRAMEBUFFER.assign(static_cast<size_t>(width) * static_cast<size_t>(height), WHITE);
  clear_page();
  const auto draw = [&] {
    if (page.whole) {
      play(page.steps);
      return;
    }
    // A page too long to keep: its picture scaled to the new size, its captions and
    // texts with it, and the page kept from here on as that picture.
    for (int32_t y = 0; y < HEIGHT; ++y) {
      const size_t from = static_cast<size_t>(static_cast<int64_t>(y) * oldH / HEIGHT) * static_cast<size_t>(oldW);
      for (int32_t x = 0; x < WIDTH; ++x) {
        FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)] =
            old[from + static_cast<size_t>(static_cast<int64_t>(x) * oldW / WIDTH)];
      }
    }
    for (Caption& c : oldCaptions) {
      const Box point = scaled({c.x, c.y, c.x, c.y}, oldW, oldH);
      c.x = point.x0;
      c.y = point.y0;
      c.box = scaled(c.box, oldW, oldH);
    }
    for (Text& t : oldTexts) t.box = scaled(t.box, oldW, oldH);
    CAPTIONS = std::move(oldCaptions);
    DRAWN_TEXTS = std::move(oldTexts);
    PAGE.whole = false;
  };
  if (NEW_SIZE != nullptr) {
    NEW_SIZE(draw);
  } else {
    draw();
  }
  PICTURE_CHANGED = true;
}

void ADD_CAPTION(std::string_view text, int32_t x, int32_t y, CaptionKind kind, int32_t number, const Box& box) {
  const Drawing drawing = KEEP([t = std::string(text), x, y, kind, number, box] { ADD_CAPTION(t, x, y, kind, number, box); });
  if (kind != CaptionKind::OTHER) {
    CAPTIONS.erase(std::remove_if(CAPTIONS.begin(), CAPTIONS.end(),
                                  [&](const Caption& c) { return c.kind == kind && c.number == number; }),
                   CAPTIONS.end());
  }
  if (TEXTS::IS_BLANK(text)) return;
  CAPTIONS.push_back({TEXTS::TRIMMED(text), x, y, kind, number, box.empty() ? Box{x, y, x, y} : box});
}

void FORGET_CAPTIONS(CaptionKind kind) {
  const Drawing drawing = KEEP([kind] { FORGET_CAPTIONS(kind); });
  CAPTIONS.erase(
      std::remove_if(CAPTIONS.begin(), CAPTIONS.end(), [&](const Caption& c) { return c.kind == kind; }),
      CAPTIONS.end());
}

void SET_COLOR(uint8_t r, uint8_t g, uint8_t b) { CURRENT = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }
void SET_COLOR(uint32_t rgb) { CURRENT = rgb & 0xFFFFFF; }

uint32_t COLOR() { return CURRENT; }

void MOVE_TO(int32_t x, int32_t y) {
  PEN_X = x;
  PEN_Y = y;
}

void POSITION(int32_t& x, int32_t& y) {
  x = PEN_X;
  y = PEN_Y;
}

void LINE_TO(int32_t x, int32_t y) {
  const Drawing drawing = KEEP([x0 = PEN_X, y0 = PEN_Y, x, y, c = CURRENT] {
    MOVE_TO(x0, y0);
    SET_COLOR(c);
    LINE_TO(x, y);
  });
  PICTURE_CHANGED = true;
  // Bresenham, both ends included; the bounds test is made once when both ends lie
  // inside, which the clipped plot layer nearly always gives.
  int32_t x0 = PEN_X, y0 = PEN_Y;
  const int32_t dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int32_t dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  const bool within = x0 >= 0 && x0 < WIDTH && y0 >= 0 && y0 < HEIGHT && x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
  int32_t err = dx + dy;
  if (within) {
    uint32_t* p = FRAMEBUFFER.data() + static_cast<ptrdiff_t>(y0) * WIDTH + x0;
    const ptrdiff_t stepY = static_cast<ptrdiff_t>(sy) * WIDTH;
    for (;;) {
      *p = CURRENT;
      if (x0 == x && y0 == y) break;
      const int32_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
        p += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
        p += stepY;
      }
    }
  } else {
    for (;;) {
      plot(x0, y0, CURRENT);
      if (x0 == x && y0 == y) break;
      const int32_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  MOVE_TO(x, y);
}

void RECTANGLE(bool filled, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Drawing drawing = KEEP([=, c = CURRENT] {
    SET_COLOR(c);
    RECTANGLE(filled, x1, y1, x2, y2);
  });
  PICTURE_CHANGED = true;
  const int32_t left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), WIDTH - 1);
  const int32_t top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), HEIGHT - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    uint32_t* row = FRAMEBUFFER.data() + static_cast<size_t>(y) * static_cast<size_t>(WIDTH);
    if (filled || y == std::min(y1, y2) || y == std::max(y1, y2)) {
      std::fill(row + left, row + right + 1, CURRENT);
    } else {
      plot(std::min(x1, x2), y, CURRENT);
      plot(std::max(x1, x2), y, CURRENT);
    }
  }
}

uint32_t PIXEL(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
  return FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)];
}

void PUT_PIXEL(int32_t x, int32_t y) {
  const Drawing drawing = KEEP([x, y, c = CURRENT] {
    SET_COLOR(c);
    PUT_PIXEL(x, y);
  });
  PICTURE_CHANGED = true;
  plot(x, y, CURRENT);
}

bool SELECT_FONT(std::string_view spec) {
  // t'Family'hNNwN
  const size_t q1 = spec.find('\''), q2 = spec.find('\'', q1 + 1);
  if (q1 == std::string_view::npos || q2 == std::string_view::npos) return false;
  const std::string family(spec.substr(q1 + 1, q2 - q1 - 1));
  int32_t height = 0, width = 0;
  const std::string rest(spec.substr(q2 + 1));
  if (std::sscanf(rest.c_str(), "h%dw%d", &height, &width) != 2 || height <= 0 || width < 0) return false;
  Font* f = load_font(family, height, width);
  if (f == nullptr) return false;
  CURRENT_FONT = f;
  return true;
}

void DRAW_TEXT(std::string_view text) {
  // Played again, in the font then selected: the text grid's for the window's size.
  const Drawing drawing = KEEP([t = std::string(text), x = PEN_X, y = PEN_Y, c = CURRENT] {
    MOVE_TO(x, y);
    SET_COLOR(c);
    DRAW_TEXT(t);
  });
  if (CURRENT_FONT == nullptr) return;
  PICTURE_CHANGED = true;
  const int32_t end = draw_text_with(*CURRENT_FONT, PEN_X, PEN_Y, text, CURRENT);
  KEEP_TEXT(text, {PEN_X, PEN_Y, std::max(end, PEN_X + 1) - 1, PEN_Y + CURRENT_FONT->height - 1});
}

void DRAW_GLYPHS(std::string_view text) {
  const Drawing drawing = KEEP([t = std::string(text), x = PEN_X, y = PEN_Y, c = CURRENT] {
    MOVE_TO(x, y);
    SET_COLOR(c);
    DRAW_GLYPHS(t);
  });
  if (CURRENT_FONT == nullptr) return;
  PICTURE_CHANGED = true;
  draw_text_with(*CURRENT_FONT, PEN_X, PEN_Y, text, CURRENT);
}

void GLYPH_INK(char c, int32_t& left, int32_t& width) {
  left = 0;
  width = 0;
  if (CURRENT_FONT == nullptr) return;
  const Glyph& g = glyph_of(*CURRENT_FONT, static_cast<unsigned char>(c));
  left = g.inkLeft;
  width = g.inkWidth;
}

void COPY_IMAGE(std::vector<uint32_t>& image) { image = FRAMEBUFFER; }

void PUT_IMAGE(const std::vector<uint32_t>& image) {
  assert(image.size() == FRAMEBUFFER.size() && "PUT_IMAGE: the image is not the window's size");
  if (image.size() == FRAMEBUFFER.size()) std::copy(image.begin(), image.end(), FRAMEBUFFER.begin());
  PICTURE_CHANGED = true;
}

//----------------------------------------------------------------------------
// What a person reads
//----------------------------------------------------------------------------

namespace {

uint64_t place_of(const Text& t) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(t.box.x0)) << 32) | static_cast<uint32_t>(t.box.y0);
}

// The texts drawn that are still shown, in the order drawn: of those with the same
// top-left, the last.
std::vector<Text> texts_shown() {
  std::unordered_map<uint64_t, size_t> last;
  last.reserve(DRAWN_TEXTS.size());
  for (size_t i = 0; i < DRAWN_TEXTS.size(); ++i) last[place_of(DRAWN_TEXTS[i])] = i;
  std::vector<Text> shown;
  shown.reserve(last.size());
  for (size_t i = 0; i < DRAWN_TEXTS.size(); ++i) {
    if (last[place_of(DRAWN_TEXTS[i])] == i) shown.push_back(DRAWN_TEXTS[i]);
  }
  return shown;
}

int32_t middle_x(const Box& b) { return b.x0 + (b.x1 - b.x0) / 2; }
int32_t middle_y(const Box& b) { return b.y0 + (b.y1 - b.y0) / 2; }
bool is_blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A text read up and down (a chart's side label) stands on a line of its own.
bool upright(const ReadItem& item) {
  return item.text.size() > 1 && item.box.y1 - item.box.y0 > 2 * (item.box.x1 - item.box.x0);
}

}  // namespace

void KEEP_TEXT(std::string_view text, const Box& box, bool cell) {
  const Drawing drawing = KEEP([t = std::string(text), box, cell, c = CURRENT] {
    SET_COLOR(c);
    KEEP_TEXT(t, box, cell);
  });
  DRAWN_TEXTS.push_back({std::string(text), box, CURRENT, cell});
  // A page typed in for long draws its cells again and again: what stands for nothing any
  // more is dropped now and then, so that keeping costs the same for every text.
  if (DRAWN_TEXTS.size() > std::max<size_t>(4096, 2 * TEXTS_KEPT_BEFORE)) {
    DRAWN_TEXTS = texts_shown();
    TEXTS_KEPT_BEFORE = DRAWN_TEXTS.size();
  }
}

std::vector<std::vector<ReadItem>> READING() {
  std::vector<Text> texts = texts_shown();
  std::vector<ReadItem> items;
  // A caption stands for the texts drawn in its box: the cells of the grid there (a field
  // reads as it shows now, also while it is typed in), or a text that reads as it does.
  std::vector<bool> taken(texts.size(), false);
  for (const Caption& c : CAPTIONS) {
    std::vector<const Text*> cells;
    uint32_t color = 0xFF0000;
    bool inked = false;
    for (size_t i = 0; i < texts.size(); ++i) {
      const Text& t = texts[i];
      if (!c.box.holds(middle_x(t.box), middle_y(t.box))) continue;
      if (!t.cell && TEXTS::TRIMMED(t.text) != c.text) continue;
      taken[i] = true;
      if (t.cell) cells.push_back(&t);
      if (!inked && !is_blank(t.text)) {
        color = t.color;
        inked = true;
      }
    }
    std::sort(cells.begin(), cells.end(), [](const Text* a, const Text* b) { return a->box.x0 < b->box.x0; });
    std::string shown;
    for (const Text* t : cells) shown += t->text;
    shown = TEXTS::TRIMMED(shown);
    items.push_back({shown.empty() ? c.text : shown, c.box, color, true, c.kind, c.x, c.y});
  }
  // The other texts; neighbouring cells of one ink make one text, two blanks part them.
  std::vector<const Text*> rest;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!taken[i]) rest.push_back(&texts[i]);
  }
  std::stable_sort(rest.begin(), rest.end(), [](const Text* a, const Text* b) {
    return a->box.y0 != b->box.y0 ? a->box.y0 < b->box.y0 : a->box.x0 < b->box.x0;
  });
  ReadItem run;
  int32_t blanks = 0, runEnd = 0;
  bool open = false;
  auto close_run = [&] {
    if (open && !is_blank(run.text)) {
      run.text = TEXTS::TRIMMED(run.text);
      items.push_back(run);
    }
    open = false;
    blanks = 0;
  };
  for (const Text* t : rest) {
    if (!t->cell) {
      close_run();
      if (!is_blank(t->text)) items.push_back({TEXTS::TRIMMED(t->text), t->box, t->color});
      continue;
    }
    const bool blank = is_blank(t->text);
    const bool touching = open && t->box.y0 == run.box.y0 && t->box.y1 == run.box.y1 && t->box.x0 == runEnd + 1;
    if (!touching || (!blank && !is_blank(run.text) && t->color != run.color) || (blank && blanks >= 1)) {
      close_run();
      if (blank) continue;
    }
    if (!open) {
      run = {std::string(), t->box, t->color};
      open = true;
    }
    if (blank) {
      ++blanks;
    } else {
      if (is_blank(run.text)) run.color = t->color;
      blanks = 0;
      run.box.x1 = t->box.x1;
    }
    run.text += t->text;
    runEnd = t->box.x1;
  }
  close_run();
  // Lines from the top: a thing whose middle lies within the height of the line's first
  // thing stands on that line.
  std::stable_sort(items.begin(), items.end(), [](const ReadItem& a, const ReadItem& b) {
    return middle_y(a.box) != middle_y(b.box) ? middle_y(a.box) < middle_y(b.box) : a.box.x0 < b.box.x0;
  });
  std::vector<std::vector<ReadItem>> lines;
  Box line;
  bool alone = false;
  for (ReadItem& item : items) {
    const int32_t y = middle_y(item.box);
    if (lines.empty() || alone || upright(item) || y < line.y0 || y > line.y1) {
      lines.emplace_back();
      line = item.box;
      alone = upright(item);
    }
    lines.back().push_back(std::move(item));
  }
  for (auto& l : lines) {
    std::stable_sort(l.begin(), l.end(), [](const ReadItem& a, const ReadItem& b) { return a.box.x0 < b.box.x0; });
  }
  return lines;
}

void SET_TYPING_FIELD(const Box& field) {
  if (field.empty()) {
    TYPING = nullptr;
  } else {
    TYPING = [field] { return field; };
  }
}
void SET_TYPING_FIELD(std::function<Box()> field) { TYPING = std::move(field); }
Box TYPING_FIELD() { return TYPING ? TYPING() : Box(); }

//----------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------

int32_t KEY_VALUE_OF(std::string_view name) {
  for (const NAMED_KEY& k : KEYS) {
    if (name == k.name) return k.value;
  }
  return -1;
}

int32_t READ_KEY() {
  assert(BACKEND != nullptr && "READ_KEY: no window is open");
  for (;;) {
    present_with_status(KEYBOARD_PROMPT);
    const Event e = BACKEND->next_event(Wait::KEY);
    if (e.kind == Event::CLOSE) return CLOSE_REQUEST;
    if (e.kind == Event::RESIZE) {
      RESIZE(e.x, e.y);
      continue;
    }
    bool close = false;
    if (menu_takes(e, close)) {
      if (close) return CLOSE_REQUEST;
      continue;
    }
    if (e.kind == Event::KEY) return e.key;
  }
}

namespace {

// The captions a focus mark goes through, in reading order.
std::vector<ReadItem> focus_order() {
  std::vector<ReadItem> order;
  for (auto& line : READING()) {
    for (ReadItem& item : line) {
      if (item.caption) order.push_back(std::move(item));
    }
  }
  return order;
}

int32_t focus_index(const std::vector<ReadItem>& order) {
  if (!FOCUS.on) return -1;
  for (size_t i = 0; i < order.size(); ++i) {
    const Box& b = order[i].box;
    if (order[i].text == FOCUS.text && b.x0 == FOCUS.box.x0 && b.y0 == FOCUS.box.y0 && b.x1 == FOCUS.box.x1 &&
        b.y1 == FOCUS.box.y1) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void remove_mark() {
  if (UNDER_MARK.empty()) return;
  for (const auto& [at, pixel] : UNDER_MARK) FRAMEBUFFER[at] = pixel;
  UNDER_MARK.clear();
  PICTURE_CHANGED = true;
}

// The caption's box lit behind its letters (its white pixels tinted), so that the mark
// strikes nothing; what it covers is put back before the program draws again.
void show_mark(const Box& b) {
  remove_mark();
  const int32_t bottom = HEIGHT - STATUS_HEIGHT - 1;
  for (int32_t y = std::max(b.y0, 0); y <= std::min(b.y1, bottom); ++y) {
    for (int32_t x = std::max(b.x0 - FOCUS_MARGIN, 0); x <= std::min(b.x1 + FOCUS_MARGIN, WIDTH - 1); ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x);
      if (FRAMEBUFFER[at] != WHITE) continue;
      UNDER_MARK.emplace_back(at, FRAMEBUFFER[at]);
      FRAMEBUFFER[at] = FOCUS_INK;
    }
  }
  PICTURE_CHANGED = true;
}

void mark(const ReadItem& item) {
  FOCUS = {true, item.text, item.box};
  show_mark(item.box);
}

}  // namespace

int32_t FOCUSED_CAPTION() { return UNDER_MARK.empty() ? -1 : focus_index(focus_order()); }

void WAIT_BUTTON(bool leftOrRight, int32_t& button, int32_t& x, int32_t& y) {
  assert(BACKEND != nullptr && "WAIT_BUTTON: no window is open");
  // A caption marked before the page was drawn again keeps its mark while it is there.
  if (FOCUS.on) {
    const std::vector<ReadItem> order = focus_order();
    const int32_t at = focus_index(order);
    if (at < 0) {
      FOCUS.on = false;
    } else {
      mark(order[static_cast<size_t>(at)]);
    }
  }
  auto click = [&](int32_t b, int32_t cx, int32_t cy) {
    remove_mark();
    button = b;
    x = cx;
    y = cy;
  };
  for (;;) {
    present_with_status(MOUSE_PROMPT);
    const Event e = BACKEND->next_event(leftOrRight ? Wait::ANY_BUTTON : Wait::LEFT_BUTTON);
    if (e.kind == Event::RESIZE) {
      // The mark goes with its caption, which the page at the new size has in the same place.
      const int32_t at = UNDER_MARK.empty() ? -1 : focus_index(focus_order());
      remove_mark();
      RESIZE(e.x, e.y);
      const std::vector<ReadItem> order = at < 0 ? std::vector<ReadItem>() : focus_order();
      if (at >= 0 && at < static_cast<int32_t>(order.size())) mark(order[static_cast<size_t>(at)]);
      continue;
    }
    bool close = e.kind == Event::CLOSE;
    if (close || menu_takes(e, close)) {
      if (!close) continue;
      click(CLOSE_REQUEST, x, y);
      return;
    }
    if (e.kind == Event::KEY) {
      const std::vector<ReadItem> order = (e.key == KEY_TAB || e.key == BACKTAB_VALUE || e.key == KEY_ESC ||
                                           ((e.key == KEY_ENTER || e.key == ' ') && FOCUS.on))
                                              ? focus_order()
                                              : std::vector<ReadItem>();
      if (order.empty()) continue;
      const int32_t n = static_cast<int32_t>(order.size()), at = focus_index(order);
      if (e.key == KEY_TAB) {
        mark(order[static_cast<size_t>(at < 0 ? 0 : (at + 1) % n)]);
      } else if (e.key == BACKTAB_VALUE) {
        mark(order[static_cast<size_t>(at < 0 ? n - 1 : (at + n - 1) % n)]);
      } else if (e.key == KEY_ESC) {
        for (const ReadItem& item : order) {
          if (item.text != "Back") continue;
          FOCUS.on = false;
          click(1, item.x, item.y);
          return;
        }
      } else if (at >= 0) {
        click(1, order[static_cast<size_t>(at)].x, order[static_cast<size_t>(at)].y);
        return;
      }
      continue;
    }
    if (e.kind != Event::BUTTON) continue;
    if (e.button != 1 && !leftOrRight) continue;
    // A mouse user is shown no mark.
    FOCUS.on = false;
    click(e.button, e.x, e.y);
    return;
  }
}

void SET_CURSOR(Cursor cursor) {
  if (BACKEND != nullptr) BACKEND->set_cursor(cursor);
}

void SET_KEYBOARD_PROMPT(std::string_view text) { KEYBOARD_PROMPT.assign(text); }
void SET_MOUSE_PROMPT(std::string_view text) { MOUSE_PROMPT.assign(text); }

void SET_STATUS_NOTE(std::string_view note) { STATUS_NOTE = note; }

int64_t FRAMES_SHOWN() { return FRAMES; }

void SHOW_STATUS_NOTE(std::string_view note) {
  STATUS_NOTE = note;
  present_with_status("");
}

bool SAVE_PNG(const std::string& path, int32_t rows) {
  // libpng's simplified interface keeps its error recovery inside the library, so no
  // jump ever crosses a C++ frame.
  const int32_t height = rows < 1 || rows > HEIGHT ? HEIGHT : rows;
  std::vector<png_byte> rgb(static_cast<size_t>(WIDTH) * static_cast<size_t>(height) * 3);
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    const uint32_t p = FRAMEBUFFER[i];
    rgb[3 * i] = static_cast<png_byte>(p >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(p >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(p);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(WIDTH);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

void SAVE_NUMBERED_PNG() {
  for (int32_t n = 1; n < 100000; ++n) {
    const std::string name = "KORVEX_" + std::to_string(n) + ".png";
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) continue;
    const std::string where = std::filesystem::absolute(name, ec).string();
    const bool saved = SAVE_PNG(name);
    STATUS_NOTE = saved ? "The window image was saved as " + where : "The window image could not be saved.";
    if (saved) OFFER_FILE(name);
    return;
  }
}

void OFFER_FILE(const std::string& path) {
  if (BACKEND != nullptr) BACKEND->offer_file(path);
}

void PRINT_IMAGE() {
  if (BACKEND != nullptr && BACKEND->print_image()) {
    STATUS_NOTE = "The window image was given to the browser's print dialog.";
    return;
  }
  std::error_code ec;
  std::string image = (std::filesystem::temp_directory_path(ec) / ("korvex-print-" + std::to_string(getpid()) + ".png")).string();
  if (!SAVE_PNG(image)) {
    STATUS_NOTE = "The window image could not be made ready for printing.";
    return;
  }
  // lp, looked for on the PATH: a missing one is named.
  int pid = 0;
  const bool started = SPAWN::START({"lp", image}, pid);
  const int status = started ? SPAWN::WAIT(pid) : 1;
  std::filesystem::remove(image, ec);
  if (!started) {
    STATUS_NOTE = "No print command was found (lp); the window image was not printed.";
    return;
  }
  STATUS_NOTE = status == 0 ? "The window image was sent to the printer with lp." : "lp could not print the window image.";
}

MENU_ITEM MENU_ITEM_AT(int32_t x, int32_t y, bool& onCaption) {
  onCaption = false;
  const int32_t top = menu_top();
  if (y < top || y > top + MENU_HEIGHT) return MENU_ITEM::NONE;
  if (x >= 8 && x <= 8 + MENU_CAPTION_WIDTH) {
    onCaption = true;
    return MENU_ITEM::NONE;
  }
  if (!MENU_OPEN) return MENU_ITEM::NONE;
  for (int32_t item = 1; item <= 3; ++item) {
    if (x >= menu_item_left(item) && x <= menu_item_left(item) + MENU_ITEM_WIDTH) return static_cast<MENU_ITEM>(item);
  }
  return MENU_ITEM::NONE;
}

std::string STATUS_LINE() { return LAST_STATUS; }

bool WAIT_FOR_CHILD(int32_t pid, int32_t& status) {
#if defined(__EMSCRIPTEN__)
  // The companion is a page over this one; the wait yields to the browser until it closes.
  status = (SPAWN::WAIT(pid) & 0xFF) << 8;
  if (BACKEND != nullptr) BACKEND->raise();
  return true;
#else
  using namespace std::chrono_literals;
  const auto ended = [&] {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno != EINTR);
  };
  for (;;) {
    if (ended()) {
      if (BACKEND != nullptr) BACKEND->raise();
      return true;
    }
    Event e;
    bool close = false;
    while (!close && BACKEND != nullptr && BACKEND->poll_event(e)) {
      close = e.kind == Event::CLOSE || (e.kind == Event::MENU && e.key == static_cast<int32_t>(MENU_ITEM::EXIT));
      if (e.kind == Event::RESIZE) {
        // The window stays alive at its new size while the companion runs.
        RESIZE(e.x, e.y);
        draw_strip();
        BACKEND->present(FRAMEBUFFER.data(), WIDTH, HEIGHT);
        ++FRAMES;
      }
    }
    if (close) {
      // The child is asked to end as a close would end it, and made to if it will not.
      kill(pid, SIGTERM);
      for (int32_t k = 0; k < 150 && !ended(); ++k) std::this_thread::sleep_for(20ms);
      if (kill(pid, 0) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
#endif
}

}  // namespace WINDOW_SYSTEM
