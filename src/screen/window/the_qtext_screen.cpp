#include "screen/window/the_qtext_screen.h"

#include <cstdio>
#include <string>

#include "support/edit_formats.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"
#include "support/program_stop.h"

namespace THE_QTEXT_SCREEN {

namespace WS = WINDOW_SYSTEM;

namespace {

std::string SELECTED_FONT;

enum class Ink { BLACK, RED, BLUE, INVERSE, OVER };

// Writes the fatal message where the window shows it (and on standard error, since the
// closing page replaces the window), then stops.
[[noreturn]] void fatal(const std::string& what, int32_t value) {
  const std::string text = what + EDIT_FORMATS::I(value, 10);
  std::fprintf(stderr, "%s\n", text.c_str());
  WS::SET_COLOR(0, 0, 0);
  WS::MOVE_TO(400, 200);
  WS::DRAW_TEXT(text);
  THE_QSCREEN::QGRACEFUL_EXIT();
}

void check_cell(int32_t row, int32_t column, const char* rowMessage, const char* columnMessage) {
  if (row < 1 || row > 25) fatal(rowMessage, row);
  if (column < 1 || column > 80) fatal(columnMessage, column);
}

void select(int32_t rowHeight, int32_t fontWidth) {
  SELECTED_FONT = "t'Arial'h" + EDIT_FORMATS::I(rowHeight, 2) + "w" + EDIT_FORMATS::I(fontWidth, 1);
  // Without a font every text page would stay blank: the program cannot be used.
  if (!WS::SELECT_FONT(SELECTED_FONT)) {
    PROGRAM_STOP::FATAL("KORVEX: no font can be found for \"Arial\" (install fonts-liberation2, which stands in for it).");
  }
}

void write_cell(int32_t row, int32_t column, char c, Ink ink) {
  TEXTSCREEN(row, column) = c;
  int32_t x = 0, y = 0;
  FIND_TEXT_COORDINATES(row, column, x, y);
  const WS::Box cell{x, y, x + COLUMN_WIDTH - 1, y + ROW_HEIGHT - 1};
  // Narrow letters are centred in their cell.
  if (c == 'I' || c == 'i' || c == 'l') x += static_cast<int32_t>(0.3f * static_cast<float>(COLUMN_WIDTH));
  if (ink == Ink::INVERSE || ink == Ink::OVER) {
    const uint8_t shade = ink == Ink::INVERSE ? 0 : 255;
    WS::SET_COLOR(shade, shade, shade);
    WS::RECTANGLE(true, x, y + static_cast<int32_t>(0.1f * static_cast<float>(ROW_HEIGHT)), x + COLUMN_WIDTH,
                  y + static_cast<int32_t>(1.01f * static_cast<float>(ROW_HEIGHT)));
  }
  switch (ink) {
    case Ink::RED: WS::SET_COLOR(255, 0, 0); break;
    case Ink::BLUE: WS::SET_COLOR(0, 0, 255); break;
    case Ink::INVERSE: WS::SET_COLOR(255, 255, 255); break;
    default: WS::SET_COLOR(0, 0, 0); break;
  }
  WS::MOVE_TO(x, y);
  // The cell is what a person reads, whatever the glyph's own width.
  WS::DRAW_GLYPHS(std::string_view(&c, 1));
  WS::KEEP_TEXT(std::string_view(&c, 1), cell, true);
  if (ink != Ink::BLACK) WS::SET_COLOR(0, 0, 0);
}

void write_text(std::string_view text, int32_t length, void (*write)(int32_t, int32_t, char)) {
  const int32_t n = COUNTCHARS(text, length);
  if (n == 0) {
    write(TEXT_ROW, TEXT_COLUMN, ' ');
    return;
  }
  for (int32_t i = 0; i < n; ++i) write(TEXT_ROW, TEXT_COLUMN + i, text[static_cast<size_t>(i)]);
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

void CLEAR_SCREEN_IMAGE() { TEXTSCREEN.fill(' '); }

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
  check_cell(row, column, "Fatal error: row number out of range. IROW=", "Fatal error: col number out of range. ICOL=");
  c = TEXTSCREEN(row, column);
}

void WRITE_ONE_CHAR(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: WRITE ONE CHAR IROW=", "Fatal error: WRITE ONE CHAR ICOL=");
  write_cell(row, column, c, Ink::BLACK);
}

void WRITE_ONE_CHAR_RED(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: WRITE ONE CHAR_C IROW=", "Fatal error: WRITE ONE CHAR_C ICOL=");
  write_cell(row, column, c, Ink::RED);
}

void WRITE_ONE_CHAR_BLUE(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: WRITE ONE CHAR_C IROW=", "Fatal error: WRITE ONE CHAR_C ICOL=");
  write_cell(row, column, c, Ink::BLUE);
}

void WRITE_ONE_CHAR_BLACK(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: WRITE ONE CHAR_C IROW=", "Fatal error: WRITE ONE CHAR_C ICOL=");
  write_cell(row, column, c, Ink::BLACK);
}

void WRITE_ONE_ICHAR(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: row number out of range. IROW=", "Fatal error: col number out of range. ICOL=");
  write_cell(row, column, c, Ink::INVERSE);
}

void OVER_WRITE_ONE_CHAR(int32_t row, int32_t column, char c) {
  check_cell(row, column, "Fatal error: row number out of range. IROW=", "Fatal error: col number out of range. ICOL=");
  write_cell(row, column, c, Ink::OVER);
}

int32_t COUNTCHARS(std::string_view text, int32_t length) {
  int32_t n = std::min(length, static_cast<int32_t>(text.size()));
  while (n > 0 && text[static_cast<size_t>(n - 1)] == ' ') --n;
  return n < 0 ? 0 : n;
}

void QNORMALTEXT(std::string_view text, int32_t length) { write_text(text, length, WRITE_ONE_CHAR); }
void QNORMALTEXT_RED(std::string_view text, int32_t length) { write_text(text, length, WRITE_ONE_CHAR_RED); }
void QNORMALTEXT_BLUE(std::string_view text, int32_t length) { write_text(text, length, WRITE_ONE_CHAR_BLUE); }
void QNORMALTEXT_BLACK(std::string_view text, int32_t length) { write_text(text, length, WRITE_ONE_CHAR_BLACK); }
void QINVERSETEXT(std::string_view text, int32_t length) { write_text(text, length, WRITE_ONE_ICHAR); }

void QERASETEXT(int32_t count) {
  for (int32_t i = 0; i < count; ++i) OVER_WRITE_ONE_CHAR(TEXT_ROW, TEXT_COLUMN + i, ' ');
}

}  // namespace THE_QTEXT_SCREEN
