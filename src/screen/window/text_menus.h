// The text API of every menu: a cursor on the 25 x 80 grid and writes at it.
// Red text is an action to click, blue a value to click and change, black information.
#pragma once

#include <cstdint>
#include <string_view>

namespace TEXT_MENUS {

inline int32_t CURSOR_ROW = 1, CURSOR_COLUMN = 1;

void CURINI();
void HOME();
// Cursor to (row, column); a row outside 1..25 or a column outside 1..80 becomes 1.
void CURPOS(int32_t row, int32_t column);
// Cursor to (row, column), a column above 80 becoming 80.
void CURPS2(int32_t row, int32_t column);
// Clears the window and the character image; cursor home.
void ERASE();
// The first n characters at the cursor in black (cut at column 80); the cursor advances.
void TEXT(std::string_view text, int32_t n);
// The same as inverse text.
void ITEXT(std::string_view text, int32_t n);
// The first n characters without trailing blanks in red / blue / black; the cursor stays.
void TEXT_RED(std::string_view text, int32_t n);
void TEXT_BLUE(std::string_view text, int32_t n);
void TEXT_BLACK(std::string_view text, int32_t n);

}  // namespace TEXT_MENUS
