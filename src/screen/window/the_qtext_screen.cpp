#include "screen/window/the_qtext_screen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "support/edit_formats.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"
#include "support/program_stop.h"

namespace THE_QTEXT_SCREEN {

namespace WS = WINDOW_SYSTEM;

namespace {

std::string SELECTED_FONT;

// BLACK_C: black as the coloured writes are (their messages).
enum class Ink { BLACK, BLACK_C, RED, BLUE, INVERSE, OVER };

// Where each cell's glyph was drawn (the pen's x, pixels) and in which colour, so that
// the cursor puts a cell back as it stood; NO_GLYPH where the cell shows no glyph of a
// plain write (a blank, or a white glyph on a black cell).
constexpr uint32_t NO_GLYPH = 0xFFFFFFFF;
FArray2<int32_t, 25, 80> GLYPH_X;
FArray2<uint32_t, 25, 80> GLYPH_COLOUR;

// A cell outside the grid is a fault of the page that writes there (every page's texts
// are placed in the grid): its message where the window shows it and on standard error,
// and nothing is written.
bool fault(const std::string& what, int32_t value) {
  const std::string text = what + EDIT_FORMATS::I(value, 10);
  std::fprintf(stderr, "%s\n", text.c_str());
  WS::SET_COLOR(0, 0, 0);
  WS::MOVE_TO(400, 200);
  WS::DRAW_TEXT(text);
  assert(!"a text written outside the grid");
  return false;
}

// True for a cell of the grid.
bool check_cell(int32_t row, int32_t column, const char* rowMessage, const char* columnMessage) {
  if (row < 1 || row > 25) return fault(rowMessage, row);
  if (column < 1 || column > 80) return fault(columnMessage, column);
  return true;
}

bool check_cell(int32_t row, int32_t column, Ink ink) {
  switch (ink) {
    case Ink::BLACK_C:
    case Ink::RED:
    case Ink::BLUE:
      return check_cell(row, column, "Fatal error: WRITE ONE CHAR_C IROW=", "Fatal error: WRITE ONE CHAR_C ICOL=");
    case Ink::BLACK:
      return check_cell(row, column, "Fatal error: WRITE ONE CHAR IROW=", "Fatal error: WRITE ONE CHAR ICOL=");
    default:
      return check_cell(row, column, "Fatal error: row number out of range. IROW=",
                        "Fatal error: col number out of range. ICOL=");
      break;
  }
}

void select(int32_t rowHeight, int32_t fontWidth) {
  SELECTED_FONT = "t'Arial'h" + EDIT_FORMATS::I(rowHeight, 2) + "w" + EDIT_FORMATS::I(fontWidth, 1);
  // Without a font every text page would stay blank: the program cannot be used.
  if (!WS::SELECT_FONT(SELECTED_FONT)) {
    PROGRAM_STOP::FATAL("KORVEX: no font can be found for \"Arial\" (install fonts-liberation2, which stands in for it).");
  }
}

int32_t cell_left(int32_t column) { return (column - 1) * COLUMN_WIDTH + LEFT_MARGIN; }

// The pen x of every glyph of a word written from `column` on. The letters of a
// proportional typeface spread over the word's own cells at even gaps, with half a gap
// before the first and after the last: the word reads as one word and stands on its
// cells (a letter alone stands in the middle of its cell). A word too wide for its cells
// keeps a gap of one pixel, centred on them.
void lay_out_word(std::string_view word, int32_t column, int32_t* penX) {
  const int32_t n = static_cast<int32_t>(word.size());
  int32_t inkLeft[80] = {}, inkWidth[80] = {};
  float ink = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    WS::GLYPH_INK(word[static_cast<size_t>(i)], inkLeft[i], inkWidth[i]);
    ink += static_cast<float>(inkWidth[i]);
  }
  const float cells = static_cast<float>(n * COLUMN_WIDTH);
  const float gap = std::max((cells - ink) / static_cast<float>(n), 1.0f);
  float at = static_cast<float>(cell_left(column)) + (cells - ink - static_cast<float>(n - 1) * gap) / 2.0f;
  for (int32_t i = 0; i < n; ++i) {
    penX[i] = static_cast<int32_t>(std::lround(at)) - inkLeft[i];
    at += static_cast<float>(inkWidth[i]) + gap;
  }
}

int32_t centred_pen(int32_t column, char c) {
  int32_t pen = 0;
  lay_out_word(std::string_view(&c, 1), column, &pen);
  return pen;
}

uint32_t colour_of(Ink ink) {
  switch (ink) {
    case Ink::RED: return 0xFF0000;
    case Ink::BLUE: return 0x0000FF;
    case Ink::INVERSE: return 0xFFFFFF;
    default: return 0x000000;
  }
}

void draw_glyph(int32_t row, int32_t column, int32_t penX, char c, uint32_t colour) {
  WS::SET_COLOR(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour));
  const int32_t top = (row - 1) * ROW_HEIGHT + TOP_MARGIN, left = cell_left(column);
  WS::MOVE_TO(penX, top);
  // The cell is what a person reads, wherever its glyph stands in it.
  WS::DRAW_GLYPHS(std::string_view(&c, 1));
  WS::KEEP_TEXT(std::string_view(&c, 1), WS::Box{left, top, left + COLUMN_WIDTH - 1, top + ROW_HEIGHT - 1}, true);
}

// Paints the cell black (inverse) or white (over-write).
void paint_cell(int32_t row, int32_t column, Ink ink) {
  int32_t x = 0, y = 0;
  FIND_TEXT_COORDINATES(row, column, x, y);
  const uint8_t shade = ink == Ink::INVERSE ? 0 : 255;
  WS::SET_COLOR(shade, shade, shade);
  WS::RECTANGLE(true, x, y + static_cast<int32_t>(0.1f * static_cast<float>(ROW_HEIGHT)), x + COLUMN_WIDTH,
                y + static_cast<int32_t>(1.01f * static_cast<float>(ROW_HEIGHT)));
}

// A white cell takes away what the glyphs of its neighbours had in it: they are drawn
// again where they stand.
void restore_neighbours(int32_t row, int32_t column) {
  const int32_t left = cell_left(column), right = left + COLUMN_WIDTH;
  for (const int32_t k : {column - 2, column - 1, column + 1, column + 2}) {
    if (k < 1 || k > 80 || GLYPH_COLOUR(row, k) == NO_GLYPH) continue;
    int32_t inkLeft = 0, inkWidth = 0;
    WS::GLYPH_INK(TEXTSCREEN(row, k), inkLeft, inkWidth);
    const int32_t x0 = GLYPH_X(row, k) + inkLeft, x1 = x0 + inkWidth;
    if (x1 > left && x0 <= right) draw_glyph(row, k, GLYPH_X(row, k), TEXTSCREEN(row, k), GLYPH_COLOUR(row, k));
  }
}

// Stores the character and draws its glyph with the pen at penX; inverse and over-writes
// paint the cell first (unless it was painted already), other writes draw over what the
// cell shows.
void write_cell(int32_t row, int32_t column, char c, Ink ink, int32_t penX, bool painted = false) {
  TEXTSCREEN(row, column) = c;
  if ((ink == Ink::INVERSE || ink == Ink::OVER) && !painted) {
    paint_cell(row, column, ink);
    if (ink == Ink::OVER) restore_neighbours(row, column);
  }
  draw_glyph(row, column, penX, c, colour_of(ink));
  GLYPH_X(row, column) = penX;
  GLYPH_COLOUR(row, column) = (c == ' ' || ink == Ink::INVERSE) ? NO_GLYPH : colour_of(ink);
  WS::SET_COLOR(0, 0, 0);
}

void write_one(int32_t row, int32_t column, char c, Ink ink) {
  const WS::Drawing drawing = WS::KEEP([=] { write_one(row, column, c, ink); });
  if (!check_cell(row, column, ink)) return;
  write_cell(row, column, c, ink, centred_pen(column, c));
}

// The text without its trailing blanks from the text position rightwards, each word laid
// out over its cells; the cells of an inverse text are all painted before its glyphs, so
// that no cell covers a neighbour's letter.
void write_text(int32_t row, int32_t column, std::string_view text, int32_t length, Ink ink) {
  const int32_t n = COUNTCHARS(text, length);
  const WS::Drawing drawing = WS::KEEP([=, t = std::string(text.substr(0, static_cast<size_t>(n)))] {
    write_text(row, column, t, n, ink);
  });
  if (n == 0) {
    write_one(row, column, ' ', ink);
    return;
  }
  // Only the characters up to column 80 are laid out; the first past it is a fault below.
  const int32_t laid = std::min(n, std::clamp(81 - column, 0, 80));
  int32_t pen[80] = {};
  for (int32_t i = 0; i < laid;) {
    if (text[static_cast<size_t>(i)] == ' ') {
      pen[i] = centred_pen(column + i, ' ');
      ++i;
      continue;
    }
    int32_t end = i;
    while (end < laid && text[static_cast<size_t>(end)] != ' ') ++end;
    lay_out_word(text.substr(static_cast<size_t>(i), static_cast<size_t>(end - i)), column + i, pen + i);
    i = end;
  }
  if (ink == Ink::INVERSE) {
    for (int32_t i = 0; i < n; ++i) {
      if (!check_cell(row, column + i, ink)) return;
      paint_cell(row, column + i, ink);
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    if (!check_cell(row, column + i, ink)) return;
    write_cell(row, column + i, text[static_cast<size_t>(i)], ink, pen[std::min(i, 79)], ink == Ink::INVERSE);
  }
}

}  // namespace

void SET_FONT_SIZE() {
  const int32_t w = THE_QSCREEN::WINDOW_WIDTH;
  const float b = static_cast<float>(THE_QSCREEN::GRAPHICS_BOTTOM);
  ROW_HEIGHT = static_cast<int32_t>(b / 25.5f);
  FONT_WIDTH = 8;
  select(ROW_HEIGHT, FONT_WIDTH);
  COLUMN_WIDTH = static_cast<int32_t>(1.8f * static_cast<float>(FONT_WIDTH));
  LEFT_MARGIN = static_cast<int32_t>(0.4f * static_cast<float>(w - 80 * COLUMN_WIDTH));
  TOP_MARGIN = 0;
  float factor = 1.0f;
  while (LEFT_MARGIN < 0 && FONT_WIDTH > 1) {
    factor = 0.99f * factor;
    ROW_HEIGHT = static_cast<int32_t>(factor * b / 25.5f);
    FONT_WIDTH = static_cast<int32_t>(factor * 1440.0f / 160.0f) - 1;
    select(ROW_HEIGHT, FONT_WIDTH);
    COLUMN_WIDTH = static_cast<int32_t>(1.8f * static_cast<float>(FONT_WIDTH));
    LEFT_MARGIN = static_cast<int32_t>(0.4f * static_cast<float>(w - 80 * COLUMN_WIDTH));
  }
}

std::string_view FONT_SPEC() { return SELECTED_FONT; }

void CLEAR_SCREEN_IMAGE() {
  const WS::Drawing drawing = WS::KEEP([] { CLEAR_SCREEN_IMAGE(); });
  TEXTSCREEN.fill(' ');
  GLYPH_COLOUR.fill(NO_GLYPH);
}

GRID_STATE KEPT_GRID() {
  GRID_STATE state;
  state.cells = TEXTSCREEN;
  state.colours = GLYPH_COLOUR;
  return state;
}

void PUT_GRID(const GRID_STATE& state) {
  // Where a cell differs, its glyph is placed as a letter alone would be at this size.
  for (int32_t r = 1; r <= 25; ++r) {
    for (int32_t c = 1; c <= 80; ++c) {
      if (TEXTSCREEN(r, c) == state.cells(r, c) && GLYPH_COLOUR(r, c) == state.colours(r, c)) continue;
      TEXTSCREEN(r, c) = state.cells(r, c);
      GLYPH_COLOUR(r, c) = state.colours(r, c);
      GLYPH_X(r, c) = centred_pen(c, state.cells(r, c));
    }
  }
}

void GRID_PAGE_STARTS() {
  // The cells as the page starts with them, put back first when it is played again.
  const auto state = std::make_shared<const GRID_STATE>(KEPT_GRID());
  struct Put {
    std::shared_ptr<const GRID_STATE> state;
    void operator()() const {
      const WS::Drawing drawing = WS::KEEP(*this);
      PUT_GRID(*state);
    }
  };
  WS::KEEP_STEP_NOW(Put{state});
}

void QERASE() {
  WS::CLEAR();
  CLEAR_SCREEN_IMAGE();
}

void QCURPOS(int32_t row, int32_t column) {
  TEXT_ROW = row;
  TEXT_COLUMN = column;
}

void FIND_TEXT_COORDINATES(int32_t row, int32_t column, int32_t& x, int32_t& y) {
  x = static_cast<int32_t>(static_cast<float>((column - 1) * COLUMN_WIDTH + LEFT_MARGIN));
  y = static_cast<int32_t>(static_cast<float>((row - 1) * ROW_HEIGHT + TOP_MARGIN));
}

void PIXELS_TO_ROWCOL(int32_t x, int32_t y, int32_t& row, int32_t& column) {
  column = static_cast<int32_t>(static_cast<float>(x - LEFT_MARGIN) / static_cast<float>(COLUMN_WIDTH)) + 1;
  row = static_cast<int32_t>(static_cast<float>(y - TOP_MARGIN) / static_cast<float>(ROW_HEIGHT)) + 1;
}

void REPORT_CHARACTER(int32_t row, int32_t column, char& c) {
  c = ' ';
  if (!check_cell(row, column, "Fatal error: row number out of range. IROW=", "Fatal error: col number out of range. ICOL=")) {
    return;
  }
  c = TEXTSCREEN(row, column);
}

void WRITE_ONE_CHAR(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::BLACK); }
void WRITE_ONE_CHAR_RED(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::RED); }
void WRITE_ONE_CHAR_BLUE(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::BLUE); }
void WRITE_ONE_CHAR_BLACK(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::BLACK_C); }
void WRITE_ONE_ICHAR(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::INVERSE); }
void OVER_WRITE_ONE_CHAR(int32_t row, int32_t column, char c) { write_one(row, column, c, Ink::OVER); }

void REPAINT_ONE_CHAR(int32_t row, int32_t column) {
  const WS::Drawing drawing = WS::KEEP([=] { REPAINT_ONE_CHAR(row, column); });
  if (!check_cell(row, column, Ink::OVER)) return;
  const char c = TEXTSCREEN(row, column);
  const bool standing = GLYPH_COLOUR(row, column) != NO_GLYPH;
  write_cell(row, column, c, Ink::OVER, standing ? GLYPH_X(row, column) : centred_pen(column, c));
}

int32_t COUNTCHARS(std::string_view text, int32_t length) {
  int32_t n = std::min(length, static_cast<int32_t>(text.size()));
  while (n > 0 && text[static_cast<size_t>(n - 1)] == ' ') --n;
  return n < 0 ? 0 : n;
}

void QNORMALTEXT(std::string_view text, int32_t length) { write_text(TEXT_ROW, TEXT_COLUMN, text, length, Ink::BLACK); }
void QNORMALTEXT_RED(std::string_view text, int32_t length) {
  write_text(TEXT_ROW, TEXT_COLUMN, text, length, Ink::RED);
}
void QNORMALTEXT_BLUE(std::string_view text, int32_t length) {
  write_text(TEXT_ROW, TEXT_COLUMN, text, length, Ink::BLUE);
}
void QNORMALTEXT_BLACK(std::string_view text, int32_t length) {
  write_text(TEXT_ROW, TEXT_COLUMN, text, length, Ink::BLACK_C);
}
void QINVERSETEXT(std::string_view text, int32_t length) {
  write_text(TEXT_ROW, TEXT_COLUMN, text, length, Ink::INVERSE);
}

void QERASETEXT(int32_t count) {
  const WS::Drawing drawing = WS::KEEP([count, row = TEXT_ROW, column = TEXT_COLUMN] {
    const int32_t r = TEXT_ROW, c = TEXT_COLUMN;
    QCURPOS(row, column);
    QERASETEXT(count);
    QCURPOS(r, c);
  });
  for (int32_t i = 0; i < count; ++i) OVER_WRITE_ONE_CHAR(TEXT_ROW, TEXT_COLUMN + i, ' ');
}

}  // namespace THE_QTEXT_SCREEN
