// The 25 x 80 text grid drawn in the window. Cell (r, c) has its top-left pixel at
// (trunc((c-1) column width + left margin), trunc((r-1) row height + top margin)).
// Plain and coloured writes do not clear the cell first; inverse and over-writes do.
// A character written alone stands in the middle of its cell; the words of a text
// spread their letters over their own cells at even gaps, so that the proportional
// typeface reads as words.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/farray.h"

namespace THE_QTEXT_SCREEN {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline FArray2<char, 25, 80> TEXTSCREEN;  // the character last written in each cell
inline int32_t ROW_HEIGHT = 25;
inline int32_t COLUMN_WIDTH = 12;
inline int32_t FONT_WIDTH = 8;
inline int32_t LEFT_MARGIN = 0;
inline int32_t TOP_MARGIN = 0;
inline int32_t TEXT_ROW = 1, TEXT_COLUMN = 1;  // where the QNORMALTEXT family writes

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Font and cell geometry from the window size; shrinks the font until 80 columns fit.
void SET_FONT_SIZE();
// The font spec last selected, such as "t'Arial'h25w8".
std::string_view FONT_SPEC();
void CLEAR_SCREEN_IMAGE();
// The cells' characters and inks, kept across a page drawn again at another size.
struct GRID_STATE {
  FArray2<char, 25, 80> cells;
  FArray2<uint32_t, 25, 80> colours;
};
GRID_STATE KEPT_GRID();
void PUT_GRID(const GRID_STATE& state);
// At the start of a page (the window cleared): its first step puts the cells back as they
// are now.
void GRID_PAGE_STARTS();
// Clears the window and the character image.
void QERASE();
void QCURPOS(int32_t row, int32_t column);
void FIND_TEXT_COORDINATES(int32_t row, int32_t column, int32_t& x, int32_t& y);
void PIXELS_TO_ROWCOL(int32_t x, int32_t y, int32_t& row, int32_t& column);
void REPORT_CHARACTER(int32_t row, int32_t column, char& c);

void WRITE_ONE_CHAR(int32_t row, int32_t column, char c);
void WRITE_ONE_CHAR_RED(int32_t row, int32_t column, char c);
void WRITE_ONE_CHAR_BLUE(int32_t row, int32_t column, char c);
void WRITE_ONE_CHAR_BLACK(int32_t row, int32_t column, char c);
// Black cell, white character.
void WRITE_ONE_ICHAR(int32_t row, int32_t column, char c);
// White cell, black character.
void OVER_WRITE_ONE_CHAR(int32_t row, int32_t column, char c);
// The cell white again and its character in black where its glyph stands (the cursor).
void REPAINT_ONE_CHAR(int32_t row, int32_t column);

// Position of the last non-blank character within the first length characters.
int32_t COUNTCHARS(std::string_view text, int32_t length);
// The text without trailing blanks from the text position rightwards; an all-blank
// text writes one blank. The text position does not move.
void QNORMALTEXT(std::string_view text, int32_t length);
void QNORMALTEXT_RED(std::string_view text, int32_t length);
void QNORMALTEXT_BLUE(std::string_view text, int32_t length);
void QNORMALTEXT_BLACK(std::string_view text, int32_t length);
void QINVERSETEXT(std::string_view text, int32_t length);
// Over-writes count cells with blanks from the text position rightwards.
void QERASETEXT(int32_t count);

}  // namespace THE_QTEXT_SCREEN
