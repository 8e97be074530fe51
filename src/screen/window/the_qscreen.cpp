/*
 * Holds the window size, the graphics area and the 16-entry palette, and wraps the WINDOW_SYSTEM
 * pen, rectangle and text calls. It also shows the simple pixel messages and reads keys and the
 * mouse. Colour changes made here go through set_rgb, so CURRENT_RGB follows them. GRAPHICSMODE
 * runs first: it takes the window size and sizes the saved and spare images to the framebuffer.
 * Every key reader translates through KEY_CODE, and the messages and the mouse reader end the
 * program in order on a close request.
 */
#include "screen/window/the_qscreen.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "support/program_stop.h"
#include "screen/window/window_system.h"

namespace THE_QSCREEN {

namespace WS = WINDOW_SYSTEM;

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Only QSETVGACOLOR and PALETTE_RGB index this table, and both reject indices outside 0..15.
const Rgb PALETTE[16] = {
    {255, 255, 255}, {255, 0, 0},   {0, 255, 0}, {255, 255, 0}, {0, 0, 255},   {255, 0, 255},
    {0, 255, 255},   {0, 0, 0},     {128, 128, 128}, {255, 0, 0}, {128, 0, 0}, {0, 128, 0},
    {128, 128, 0},   {0, 0, 128},   {128, 0, 128}, {0, 0, 128},
};

void set_rgb(const Rgb& c) {
  WS::SET_COLOR(c.r, c.g, c.b);
  // Packed with red lowest: red {255, 0, 0} gives 0x0000FF, where PALETTE_RGB would give 0xFF0000.
  CURRENT_RGB = (uint32_t{c.b} << 16) | (uint32_t{c.g} << 8) | c.r;
}

void draw_at(int32_t x, int32_t y, std::string_view text) {
  set_rgb({0, 0, 0});
  WS::MOVE_TO(x, y);
  WS::DRAW_TEXT(text);
}

}  // namespace

void QINITIALIZE_SCREEN() { GRAPHICSMODE(); }

void TAKE_WINDOW_SIZE() {
  WINDOW_WIDTH = WS::WIDTH;
  WINDOW_HEIGHT = WS::HEIGHT;
  GRAPHICS_TOP = 0;
  GRAPHICS_BOTTOM = WINDOW_HEIGHT - WS::STATUS_STRIP;
}

void GRAPHICSMODE() {
  TAKE_WINDOW_SIZE();
  set_rgb({255, 255, 255});
  WS::CLEAR();
  try {
    // Both images are white and match the framebuffer's size; an allocation failure stops the
    // program with a message.
    SAVED_IMAGE.assign(WS::FRAMEBUFFER.size(), 0xFFFFFF);
    SPARE_IMAGE.assign(WS::FRAMEBUFFER.size(), 0xFFFFFF);
    SAVED_PAGE = WS::KEPT_PAGE();
    SPARE_PAGE = SAVED_PAGE;
  } catch (const std::bad_alloc&) {
    PROGRAM_STOP::FATAL("ERROR: insufficient memory");
  }
}

void SET_WINDOW_FILE_NAME(std::string_view name) { WS::SET_TITLE(name); }

void SET_PEN(int32_t x, int32_t y) { WS::MOVE_TO(x, y); }
void MOVE_PEN(int32_t x, int32_t y) { WS::LINE_TO(x, y); }

void QDRAW_FILLED_RECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { WS::RECTANGLE(true, x1, y1, x2, y2); }

void OVER_DRAW_FILLED_RECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // White stays the drawing colour afterwards.
  set_rgb({255, 255, 255});
  WS::RECTANGLE(true, x1, y1, x2, y2);
}

void DRAW_STRING(const FText<80>& text) {
  set_rgb({0, 0, 0});
  WS::DRAW_TEXT(text.view());
}

void QSETVGACOLOR(int32_t index) {
  if (index < 0 || index > 15) {
    set_rgb({0, 0, 0});
    CURRENT_INDEX = 0;
    return;
  }
  set_rgb(PALETTE[index]);
  // Example: index 0 gives 0xFFFFFF, index 7 gives 0 and index 3 gives 3.
  CURRENT_INDEX = index == 0 ? 0xFFFFFF : (index == 7 ? 0 : index);
}

uint32_t PALETTE_RGB(int32_t index) {
  if (index < 0 || index > 15) return 0;
  const Rgb& c = PALETTE[index];
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

void QGET_STD_SCREEN_SIZE(float& umin, float& vmin, float& umax, float& vmax) {
  umin = STD_UMIN;
  vmin = STD_VMIN;
  umax = STD_UMAX;
  vmax = STD_VMAX;
}

//----------------------------------------------------------------------------
// Simple messages
//----------------------------------------------------------------------------

void END_MESSAGE() {
  WS::SET_KEYBOARD_PROMPT("Type <enter> to continue, in ");
  // Each call writes 50 pixels lower than the last; from the start value of 50, the first call
  // writes at row 100.
  MESSAGE_ROW += 50;
  draw_at(100, MESSAGE_ROW, "Type <enter> to continue.");
  int32_t code = 0;
  GET_ONE_ASCII_NO_PROMPT(code);
  if (code == WS::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
}

void GIVE_MESSAGE(const FText<80>& text) {
  WS::SET_KEYBOARD_PROMPT("Type <enter> to continue, in ");
  draw_at(100, 500, text.view());
  draw_at(100, 570, "Type <enter> to continue.");
  int32_t code = 0;
  GET_ONE_ASCII_NO_PROMPT(code);
  if (code == WS::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
}

//----------------------------------------------------------------------------
// Keys and the mouse
//----------------------------------------------------------------------------

int32_t KEY_CODE(int32_t keyValue) {
  if (keyValue < 0) return keyValue;
  const int32_t high = (keyValue >> 8) & 0xFF, low = keyValue & 0xFF;
  // Values whose high byte is 0xE0 or 0xF0 are looked up in KEYS, and one not found there returns
  // its low byte.
  if (high == 0xE0 || high == 0xF0) {
    for (const WS::NAMED_KEY& k : WS::KEYS) {
      if (k.value == keyValue) return k.code;
    }
    return low;
  }
  // Apart from these two, every other value keeps only its low byte: 0x0141 returns 65.
  if (low == 146) return 43;
  if (low == 145) return 42;
  return low;
}

void QGET_ASCII_OR_FXN(int32_t& code) { code = KEY_CODE(WS::READ_KEY()); }

// Same as QGET_ASCII_OR_FXN: no prompt is set, and a close request is returned rather than acted
// on.
void GET_ONE_ASCII_NO_PROMPT(int32_t& code) { code = KEY_CODE(WS::READ_KEY()); }

void GET_ONE_CHAR_NO_PROMPT(int32_t& code) {
  WS::SET_KEYBOARD_PROMPT("Type <enter> to continue, in ");
  code = KEY_CODE(WS::READ_KEY());
}

void GET_MOUSE_CLICK(int32_t& x, int32_t& y) {
  WS::SET_CURSOR(WS::Cursor::CROSSHAIR);
  int32_t button = 0;
  WS::WAIT_BUTTON(false, button, x, y);
  if (button == WS::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
}

}  // namespace THE_QSCREEN
