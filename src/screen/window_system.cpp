/*
 * Draws into a shared software framebuffer of 0x00RRGGBB pixels, using a pen position and current
 * colour held in file-scope state, and hands the frame to the backend only when input is awaited.
 * OPEN must come first, since it sizes the framebuffer, paints it white and records the backend.
 * Drawing calls then write pixels directly, clipped to the window. READ_KEY and WAIT_BUTTON
 * repaint a status band at the foot, present the frame and loop on backend events, saving a
 * numbered PNG whenever the save key arrives. Fonts are located through fontconfig and loaded once
 * per family, height and width with FreeType; each glyph is rendered to one-bit ink on first use
 * and cached.
 */
#include "screen/window_system.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace WINDOW_SYSTEM {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

namespace {

// Not owned here; null means no window, and present_with_status, SET_TITLE, SET_CURSOR and CLOSE
// then skip the backend.
Backend* BACKEND = nullptr;
std::string WINDOW_TITLE;
std::string KEYBOARD_PROMPT = "Waiting for keyboard input in ";
std::string MOUSE_PROMPT = "Waiting for mouse input in ";
std::string STATUS_NOTE;  // shown once in place of the prompt, after an image was saved
uint32_t CURRENT = 0x000000;
// Moved by MOVE_TO and by LINE_TO to the line's end; DRAW_TEXT takes it as the top-left of the
// text cell.
int32_t PEN_X = 0, PEN_Y = 0;

// A glyph rendered once, as one byte per pixel (1 = ink).
struct Glyph {
  // Set before the glyph is loaded, so a character FreeType cannot load stays cached as an empty
  // glyph with zero advance and is not retried.
  bool ready = false;
  // left and top offset the bitmap from the pen and the baseline; advance is in whole pixels.
  int32_t width = 0, rows = 0, left = 0, top = 0, advance = 0;
  std::vector<uint8_t> ink;
};

struct Font {
  std::string family;
  int32_t height = 0, width = 0;
  FT_Face face = nullptr;
  int32_t ascent = 0;  // pixels from the cell top to the baseline
  // Indexed by the character's byte value, so every char has a slot.
  std::array<Glyph, 256> glyphs;
};

FT_Library LIBRARY = nullptr;
// Each Font sits behind a unique_ptr, so the pointers in CURRENT_FONT and STATUS_FONT stay valid
// when the vector grows.
std::vector<std::unique_ptr<Font>> FONTS;
Font* CURRENT_FONT = nullptr;
Font* STATUS_FONT = nullptr;

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t STATUS_BAND = 0xE4E4E4;
constexpr int32_t STATUS_HEIGHT = 30;

// Points off the window are dropped silently; the index is row-major, y * WIDTH + x.
inline void plot(int32_t x, int32_t y, uint32_t c) {
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
  FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)] = c;
}

// Asks fontconfig for the best-matching font file for a family name; returns an empty path when
// the name cannot be parsed or no file is reported.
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

// The face is sized so that its ascent plus descent fill the cell height, and
// compressed or widened so that its average character has the width asked for.
Font* load_font(const std::string& family, int32_t height, int32_t width) {
  for (auto& f : FONTS) {
    if (f->family == family && f->height == height && f->width == width) return f.get();
  }
  // The FreeType library is created on the first load and kept from then on.
  if (LIBRARY == nullptr && FT_Init_FreeType(&LIBRARY) != 0) return nullptr;
  const std::string path = font_file(family);
  if (path.empty()) return nullptr;
  auto font = std::make_unique<Font>();
  // On failure the unique_ptr frees the half-built Font, and nothing is cached.
  if (FT_New_Face(LIBRARY, path.c_str(), 0, &font->face) != 0) return nullptr;
  FT_Face face = font->face;
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double upem = face->units_per_EM;
  // The cell is the OS/2 table's Windows ascent plus descent when the table exists; otherwise it
  // is the face's ascender minus its (negative) descender.
  const double cell = os2 != nullptr ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  const double ascent = os2 != nullptr ? os2->usWinAscent : face->ascender;
  // Scales so that the cell spans height pixels: height 18, 2048 units per em and a cell of 2288
  // units give 18 * 2048 / 2288 ≈ 16.1, which rounds to 16 pixels per em.
  const double yppem = height * upem / cell;
  // Arial's average character width is 0.441 em; Liberation Sans shares its metrics.
  const double xppem = width > 0 ? width / 0.441 : yppem;
  // A width of 0 makes xppem equal to yppem, giving unscaled proportions. With width 7, 7 / 0.441
  // ≈ 15.9 rounds to 16.
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xppem + 0.5), static_cast<FT_UInt>(yppem + 0.5));
  font->family = family;
  font->height = height;
  font->width = width;
  // The ascent is converted from font units to pixels with the same vertical scale and rounded.
  font->ascent = static_cast<int32_t>(ascent * yppem / upem + 0.5);
  FONTS.push_back(std::move(font));
  return FONTS.back().get();
}

const Glyph& glyph_of(Font& font, unsigned char c) {
  Glyph& g = font.glyphs[c];
  if (g.ready) return g;
  g.ready = true;
  // Monochrome rendering packs eight pixels per byte, with the leftmost pixel in the highest bit.
  if (FT_Load_Char(font.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
  const FT_GlyphSlot slot = font.face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.width = static_cast<int32_t>(bm.width);
  g.rows = static_cast<int32_t>(bm.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // advance.x is 26.6 fixed point; shifting by 6 drops the fraction, so 576 becomes 9 pixels.
  g.advance = static_cast<int32_t>(slot->advance.x >> 6);
  g.ink.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
  for (int32_t r = 0; r < g.rows; ++r) {
    const unsigned char* row = bm.buffer + r * bm.pitch;
    for (int32_t col = 0; col < g.width; ++col) {
      // Column 10 reads byte 1 of the row and bit 7 - 2 = 5.
      g.ink[static_cast<size_t>(r * g.width + col)] = (row[col >> 3] >> (7 - (col & 7))) & 1;
    }
  }
  return g;
}

// y is the top of the cell and the baseline lies font.ascent below it. Each glyph is placed at pen
// + left, baseline - top, and the pen then moves by its advance; ink that falls off the window is
// clipped by plot.
void draw_text_with(Font& font, int32_t x, int32_t y, std::string_view text, uint32_t color) {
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
}

// The status line at the foot of the window: the prompt, then the window title.
void present_with_status(const std::string& prompt) {
  if (BACKEND == nullptr) return;
  // The band overwrites whatever was drawn in the bottom STATUS_HEIGHT rows.
  for (int32_t y = HEIGHT - STATUS_HEIGHT; y < HEIGHT; ++y) {
    for (int32_t x = 0; x < WIDTH; ++x) plot(x, y, STATUS_BAND);
  }
  // Loaded on first use; if loading fails it is retried on every repaint and no text is drawn.
  if (STATUS_FONT == nullptr) STATUS_FONT = load_font("Arial", 18, 7);
  // A pending note replaces the prompt for one repaint only and is cleared at once.
  const std::string line = STATUS_NOTE.empty() ? prompt + WINDOW_TITLE : STATUS_NOTE;
  STATUS_NOTE.clear();
  // Black text, 8 pixels from the left edge and 5 below the top of the band.
  if (STATUS_FONT != nullptr) draw_text_with(*STATUS_FONT, 8, HEIGHT - STATUS_HEIGHT + 5, line, 0);
  BACKEND->present(FRAMEBUFFER.data(), WIDTH, HEIGHT);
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
  // Called after BACKEND is set, so the backend receives the title too.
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
  // IS_OPEN is false from here on; the framebuffer and captions are kept.
  BACKEND = nullptr;
}

//----------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------

void CLEAR() {
  std::fill(FRAMEBUFFER.begin(), FRAMEBUFFER.end(), WHITE);
  // Captions describe what is on screen, so they go with the picture.
  CAPTIONS.clear();
}

void ADD_CAPTION(std::string_view text, int32_t x, int32_t y, int32_t kind, int32_t number) {
  // Kind 0 captions never replace one another. For any other kind, an earlier caption with the
  // same kind and number is removed first, even when the new text turns out blank.
  if (kind != 0) {
    CAPTIONS.erase(std::remove_if(CAPTIONS.begin(), CAPTIONS.end(),
                                  [&](const Caption& c) { return c.kind == kind && c.number == number; }),
                   CAPTIONS.end());
  }
  // Only spaces are trimmed; text that is empty or all spaces is not stored.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const size_t last = text.find_last_not_of(' ');
  // For "  OK ", first is 2 and last is 3, so the stored text is "OK" of length 2.
  CAPTIONS.push_back({std::string(text.substr(first, last - first + 1)), x, y, kind, number});
}

void FORGET_CAPTIONS(int32_t kind) {
  CAPTIONS.erase(
      std::remove_if(CAPTIONS.begin(), CAPTIONS.end(), [&](const Caption& c) { return c.kind == kind; }),
      CAPTIONS.end());
}

// For example, (255, 128, 0) becomes 0xFF8000.
void SET_COLOR(uint8_t r, uint8_t g, uint8_t b) { CURRENT = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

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
  // Bresenham, both ends included; the bounds test is made once when both ends lie
  // inside, which the clipped plot layer nearly always gives.
  int32_t x0 = PEN_X, y0 = PEN_Y;
  // dy is kept negative, so err = dx + dy is the usual combined error term.
  const int32_t dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int32_t dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // When both ends lie inside, every pixel of the line lies in their bounding box, so the pointer
  // walk below needs no per-pixel test.
  const bool within = x0 >= 0 && x0 < WIDTH && y0 >= 0 && y0 < HEIGHT && x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
  int32_t err = dx + dy;
  if (within) {
    // p tracks (x0, y0): an x step moves it by ±1 and a y step by ±WIDTH.
    uint32_t* p = FRAMEBUFFER.data() + static_cast<ptrdiff_t>(y0) * WIDTH + x0;
    const ptrdiff_t stepY = static_cast<ptrdiff_t>(sy) * WIDTH;
    for (;;) {
      *p = CURRENT;
      if (x0 == x && y0 == y) break;
      // From (0,0) to (3,1): dx = 3, dy = -1, err = 2. The pixels drawn are (0,0), then (1,0),
      // then (2,1), where both tests pass and err becomes 3, then (3,1).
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
  // The pen ends at the target even when the line was clipped.
  MOVE_TO(x, y);
}

void RECTANGLE(bool filled, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Works for corners given in any order; the span is clamped to the window.
  const int32_t left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), WIDTH - 1);
  const int32_t top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), HEIGHT - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    uint32_t* row = FRAMEBUFFER.data() + static_cast<size_t>(y) * static_cast<size_t>(WIDTH);
    // The top and bottom edges are filled as clamped spans. The sides go through plot, so they
    // vanish when off the window, and an edge row off the window is simply not reached.
    if (filled || y == std::min(y1, y2) || y == std::max(y1, y2)) {
      std::fill(row + left, row + right + 1, CURRENT);
    } else {
      plot(std::min(x1, x2), y, CURRENT);
      plot(std::max(x1, x2), y, CURRENT);
    }
  }
}

// Four-way fill in the current colour. It stops at the border colour and also at pixels already in
// the current colour. An explicit stack replaces recursion, so a large region does not deepen the
// call stack.
void FLOOD_FILL(int32_t x, int32_t y, uint32_t border) {
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
  std::vector<std::pair<int32_t, int32_t>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    // Neighbours are pushed without checks; the bounds test is made when each one is popped.
    if (px < 0 || py < 0 || px >= WIDTH || py >= HEIGHT) continue;
    uint32_t& p = FRAMEBUFFER[static_cast<size_t>(py) * static_cast<size_t>(WIDTH) + static_cast<size_t>(px)];
    if (p == border || p == CURRENT) continue;
    p = CURRENT;
    stack.push_back({px + 1, py});
    stack.push_back({px - 1, py});
    stack.push_back({px, py + 1});
    stack.push_back({px, py - 1});
  }
}

uint32_t PIXEL(int32_t x, int32_t y) {
  // Returns 0 outside the window, the same value as a black pixel.
  if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return 0;
  return FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)];
}

void PUT_PIXEL(int32_t x, int32_t y) { plot(x, y, CURRENT); }

bool SELECT_FONT(std::string_view spec) {
  // t'Family'hNNwN
  const size_t q1 = spec.find('\''), q2 = spec.find('\'', q1 + 1);
  if (q1 == std::string_view::npos || q2 == std::string_view::npos) return false;
  const std::string family(spec.substr(q1 + 1, q2 - q1 - 1));
  int32_t height = 0, width = 0;
  const std::string rest(spec.substr(q2 + 1));
  // After the closing quote the text must start "h<n>w<n>", with a height above 0 and a width of 0
  // or more. "t'Arial'h25w8" gives family Arial, height 25 and width 8.
  if (std::sscanf(rest.c_str(), "h%dw%d", &height, &width) != 2 || height <= 0 || width < 0) return false;
  Font* f = load_font(family, height, width);
  // On any failure the previously selected font stays current.
  if (f == nullptr) return false;
  CURRENT_FONT = f;
  return true;
}

void DRAW_TEXT(std::string_view text) {
  // With no font selected, nothing is drawn.
  if (CURRENT_FONT == nullptr) return;
  draw_text_with(*CURRENT_FONT, PEN_X, PEN_Y, text, CURRENT);
}

void COPY_IMAGE(std::vector<uint32_t>& image) { image = FRAMEBUFFER; }

void PUT_IMAGE(const std::vector<uint32_t>& image) {
  // An image of another size is ignored without notice.
  if (image.size() == FRAMEBUFFER.size()) std::copy(image.begin(), image.end(), FRAMEBUFFER.begin());
}

//----------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------

int32_t READ_KEY() {
  for (;;) {
    // The status band is repainted and the frame presented on every pass, so a note from a save
    // appears at the next wait.
    present_with_status(KEYBOARD_PROMPT);
    const Event e = BACKEND->next_event(Wait::KEY);
    if (e.kind == Event::CLOSE) return CLOSE_REQUEST;
    // The save key is consumed here and never returned to the caller.
    if (e.kind == Event::KEY && e.key == SAVE_IMAGE_KEY) {
      SAVE_NUMBERED_PNG();
      continue;
    }
    // Button events are skipped while a key is awaited.
    if (e.kind == Event::KEY) return e.key;
  }
}

void WAIT_BUTTON(bool leftOrRight, int32_t& button, int32_t& x, int32_t& y) {
  for (;;) {
    present_with_status(MOUSE_PROMPT);
    // With leftOrRight false, the backend is asked for the left button only, and buttons other
    // than 1 are still filtered below.
    const Event e = BACKEND->next_event(leftOrRight ? Wait::ANY_BUTTON : Wait::LEFT_BUTTON);
    if (e.kind == Event::CLOSE) {
      button = CLOSE_REQUEST;
      return;
    }
    // After a save the loop goes on, because a key event is not a BUTTON.
    if (e.kind == Event::KEY && e.key == SAVE_IMAGE_KEY) SAVE_NUMBERED_PNG();
    if (e.kind != Event::BUTTON) continue;
    if (e.button != 1 && !leftOrRight) continue;
    button = e.button;
    x = e.x;
    y = e.y;
    return;
  }
}

void SET_CURSOR(Cursor cursor) {
  if (BACKEND != nullptr) BACKEND->set_cursor(cursor);
}

void SET_KEYBOARD_PROMPT(std::string_view text) { KEYBOARD_PROMPT.assign(text); }
void SET_MOUSE_PROMPT(std::string_view text) { MOUSE_PROMPT.assign(text); }

bool SAVE_PNG(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by longjmp back to this setjmp, which frees the structures, closes the
  // file and returns false.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // 8-bit RGB without alpha; the unused top byte of each pixel is dropped.
  png_set_IHDR(png, info, static_cast<png_uint_32>(WIDTH), static_cast<png_uint_32>(HEIGHT), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(WIDTH) * 3);
  for (int32_t y = 0; y < HEIGHT; ++y) {
    for (int32_t x = 0; x < WIDTH; ++x) {
      const uint32_t p = FRAMEBUFFER[static_cast<size_t>(y) * static_cast<size_t>(WIDTH) + static_cast<size_t>(x)];
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The result comes from fclose, so a failure to flush the data also returns false.
  return std::fclose(f) == 0;
}

void SAVE_NUMBERED_PNG() {
  // Tries KORVEX_1.png upward; a name that opens for reading counts as taken. If every name up to
  // 99999 is taken, nothing is saved and no note is set.
  for (int32_t n = 1; n < 100000; ++n) {
    const std::string name = "KORVEX_" + std::to_string(n) + ".png";
    if (std::FILE* existing = std::fopen(name.c_str(), "rb")) {
      std::fclose(existing);
      continue;
    }
    // The note is shown on the next status repaint in place of the prompt.
    STATUS_NOTE = SAVE_PNG(name) ? "The window image was saved as " + name : "The window image could not be saved.";
    return;
  }
}

}  // namespace WINDOW_SYSTEM
