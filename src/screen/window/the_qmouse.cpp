/*
 * Reads a left-button click as pixels or as a text-grid cell, and sets the status-line prompts
 * shown while the program waits for the mouse or the keyboard.
 */
#include "screen/window/the_qmouse.h"

#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"
#include "screen/window/window_system.h"

namespace THE_QMOUSE {

void QMOUSE_PIXELS(int32_t& x, int32_t& y) { THE_QSCREEN::GET_MOUSE_CLICK(x, y); }

void QMOUSE_TEXT(int32_t& row, int32_t& column) {
  int32_t x = 0, y = 0;
  THE_QSCREEN::GET_MOUSE_CLICK(x, y);
  // The cell is not limited to the grid: a click far enough outside the text area gives a row or
  // column outside 1..25 or 1..80.
  THE_QTEXT_SCREEN::PIXELS_TO_ROWCOL(x, y, row, column);
}

void SET_DEFAULT_MOUSE_MESSAGE() { WINDOW_SYSTEM::SET_MOUSE_PROMPT("Waiting for mouse input in "); }
void SET_DEFAULT_KEYBOARD_MESSAGE() { WINDOW_SYSTEM::SET_KEYBOARD_PROMPT("Waiting for keyboard input in "); }
void SET_MOUSE_MESSAGE(std::string_view text) { WINDOW_SYSTEM::SET_MOUSE_PROMPT(text); }
void SET_KEYBOARD_MESSAGE(std::string_view text) { WINDOW_SYSTEM::SET_KEYBOARD_PROMPT(text); }
void SET_BUTTONS_ONLY_MOUSE_MESSAGE() {
  WINDOW_SYSTEM::SET_MOUSE_PROMPT("Click the mouse on a red text string, in ");
}
void SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE() {
  WINDOW_SYSTEM::SET_MOUSE_PROMPT("Click the mouse on a red menu button or a blue text string, in ");
}

}  // namespace THE_QMOUSE
