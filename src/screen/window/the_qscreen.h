// The window and its pixel primitives, colours by index, keys and the simple pixel
// messages. Pixel coordinates: x right, y down, (0,0) top-left.
//   16-colour table (index: colour)
//   0 white  1 red  2 green  3 yellow  4 blue  5 magenta  6 cyan  7 black  8 grey
//   9 red  10 dark red  11 dark green  12 olive  13 dark blue  14 violet
//   15 dark blue (the same as 13)  above 15 and below 0: black
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/window/window_system.h"
#include "support/ftext.h"

namespace THE_QSCREEN {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

// The standard screen in plot units: u across, v upward, square units.
inline constexpr float STD_UMIN = -2350.0f, STD_UMAX = 2350.0f;
inline constexpr float STD_VMIN = -1250.0f, STD_VMAX = 1250.0f;

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline FText<6> WINDOW_TITLE;
inline int32_t WINDOW_WIDTH = 0;
inline int32_t WINDOW_HEIGHT = 0;
inline int32_t GRAPHICS_TOP = 0;
inline int32_t GRAPHICS_BOTTOM = 0;     // window height - 110
inline uint32_t CURRENT_RGB = 0;        // 0x00BBGGRR, as the window system takes colours
inline int32_t CURRENT_INDEX = 0;       // 0xFFFFFF for white, 0 for black, else the palette number
inline int32_t MESSAGE_ROW = 50;        // pen row of the simple messages, pixels
inline std::vector<uint32_t> SAVED_IMAGE;  // the graphics page while text is shown
inline std::vector<uint32_t> SPARE_IMAGE;
inline std::vector<WINDOW_SYSTEM::Caption> SAVED_CAPTIONS;  // the captions of the saved image
inline std::vector<WINDOW_SYSTEM::Caption> SPARE_CAPTIONS;
inline std::vector<WINDOW_SYSTEM::Text> SAVED_TEXTS;  // the texts drawn on the saved image
inline std::vector<WINDOW_SYSTEM::Text> SPARE_TEXTS;
inline WINDOW_SYSTEM::Page SAVED_PAGE;  // the saved image's page, to draw it at another size
inline WINDOW_SYSTEM::Page SPARE_PAGE;

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// GRAPHICSMODE, then the fonts.
void QINITIALIZE_SCREEN();
// Takes the window the window system granted: size, white background, image buffers.
void GRAPHICSMODE();
// The window's size and the graphics area from it (at start-up and at every new size).
void TAKE_WINDOW_SIZE();
// Title of the window (the current circuit file).
void SET_WINDOW_FILE_NAME(std::string_view name);

void SET_PEN(int32_t x, int32_t y);
void MOVE_PEN(int32_t x, int32_t y);
void QDRAW_FILLED_RECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void OVER_DRAW_FILLED_RECT(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Black, the whole 80-character text at the pen.
void DRAW_STRING(const FText<80>& text);
void QSETVGACOLOR(int32_t index);
// The colour of an index of the 16-colour table as 0xRRGGBB (black outside it).
uint32_t PALETTE_RGB(int32_t index);
void QGET_STD_SCREEN_SIZE(float& umin, float& vmin, float& umax, float& vmax);

void END_MESSAGE();
void GIVE_MESSAGE(const FText<80>& text);

// The program's key code of a window-system key value (the close request stays -11).
int32_t KEY_CODE(int32_t keyValue);
// Waits for one key; returns the program's key code.
void QGET_ASCII_OR_FXN(int32_t& code);
void GET_ONE_ASCII_NO_PROMPT(int32_t& code);
// Prompts "Type <enter> to continue, in " and reads one key.
void GET_ONE_CHAR_NO_PROMPT(int32_t& code);

// Cross-hair cursor, waits for the left button; a close request is the orderly exit.
void GET_MOUSE_CLICK(int32_t& x, int32_t& y);

}  // namespace THE_QSCREEN
