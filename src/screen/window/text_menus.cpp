/*
 * Keeps the menu cursor in CURSOR_ROW and CURSOR_COLUMN and writes text at it. TEXT and ITEXT go
 * through QSHELL, which also moves the text-screen position, and then advance the cursor. The
 * coloured writes go straight to THE_QTEXT_SCREEN at the cursor and leave the cursor where it is.
 */
#include "screen/window/text_menus.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/window/qshell.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"

namespace TEXT_MENUS {

namespace {

void write_at_cursor(std::string_view text, int32_t n, int32_t attribute) {
  THE_QSCREEN::QSETVGACOLOR(7);
  // On the stack: message pages are written during sweeps, which allocate nothing.
  std::array<char, 80> buffer;
  buffer.fill(' ');
  // Copies at most 80 characters, and never more than n or more than the text holds; the rest of
  // the buffer stays blank.
  const size_t take = std::min({static_cast<size_t>(std::max(n, 0)), text.size(), size_t{80}});
  std::copy_n(text.begin(), take, buffer.begin());
  int32_t count = n;
  // Example: column 75 and n = 10 give 75 + 9 > 80, so count = 6, which covers columns 75..80.
  if (CURSOR_COLUMN + count - 1 > 80) count = 81 - CURSOR_COLUMN;
  QSHELL::QORV_CURTEXT(std::string_view(buffer.data(), buffer.size()), count, attribute);
  CURSOR_COLUMN += count;
  // Column 81 would lie outside the grid that QORV_CURPOS accepts.
  if (CURSOR_COLUMN == 81) CURSOR_COLUMN = 80;
  QSHELL::QORV_CURPOS(CURSOR_ROW, CURSOR_COLUMN);
}

}  // namespace

void CURINI() { HOME(); }

void HOME() { CURPOS(1, 1); }

void CURPOS(int32_t row, int32_t column) {
  CURSOR_ROW = (row < 1 || row > 25) ? 1 : row;
  CURSOR_COLUMN = (column < 1 || column > 80) ? 1 : column;
  QSHELL::QORV_CURPOS(CURSOR_ROW, CURSOR_COLUMN);
}

void CURPS2(int32_t row, int32_t column) {
  // Unlike CURPOS, the row is not clamped here.
  CURSOR_ROW = row;
  CURSOR_COLUMN = column > 80 ? 80 : column;
  QSHELL::QORV_CURPOS(CURSOR_ROW, CURSOR_COLUMN);
}

void ERASE() {
  QSHELL::QORV_ERASE_SCREEN();
  CURPOS(1, 1);
}

void TEXT(std::string_view text, int32_t n) { write_at_cursor(text, n, 7); }

void ITEXT(std::string_view text, int32_t n) { write_at_cursor(text, n, 112); }

void TEXT_RED(std::string_view text, int32_t n) {
  THE_QTEXT_SCREEN::QCURPOS(CURSOR_ROW, CURSOR_COLUMN);
  THE_QTEXT_SCREEN::QNORMALTEXT_RED(text, n);
}

void TEXT_BLUE(std::string_view text, int32_t n) {
  THE_QTEXT_SCREEN::QCURPOS(CURSOR_ROW, CURSOR_COLUMN);
  THE_QTEXT_SCREEN::QNORMALTEXT_BLUE(text, n);
}

void TEXT_BLACK(std::string_view text, int32_t n) {
  THE_QTEXT_SCREEN::QCURPOS(CURSOR_ROW, CURSOR_COLUMN);
  THE_QTEXT_SCREEN::QNORMALTEXT_BLACK(text, n);
}

}  // namespace TEXT_MENUS
