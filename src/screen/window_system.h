// The window system: one window drawn by the program itself into a software
// framebuffer (32-bit pixels 0x00RRGGBB, (0,0) top-left), with blocking key and mouse
// waits. A small backend presents the framebuffer and delivers input: a real SDL
// window, or an off-screen window driven by a script.
// Lines are 1 pixel wide and not anti-aliased; text is drawn in one solid colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WINDOW_SYSTEM {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

// Key values as the window system reports them: the low byte is the character or scan
// code, the high byte 0 for a character, 0xE0 for a function key, 0xF0 for a direction key.
inline constexpr int32_t FUNCTION_KEY = 0xE000;
inline constexpr int32_t DIRECTION_KEY = 0xF000;
inline constexpr int32_t CLOSE_REQUEST = -11;  // the window's close button, or "&Exit"
inline constexpr int32_t STATUS_STRIP = 110;   // pixels below the graphics area
inline constexpr int32_t SAVE_IMAGE_KEY = 0x10000;  // Ctrl+S from a backend: save the window image

enum class Wait { KEY, LEFT_BUTTON, ANY_BUTTON };
enum class Cursor { NONE, CROSSHAIR };

struct Event {
  enum Kind { KEY, BUTTON, CLOSE } kind = CLOSE;
  int32_t key = 0;     // 16-bit key value for KEY
  int32_t button = 0;  // 1 left, 2 right, for BUTTON
  int32_t x = 0, y = 0;
};

// The platform below the window system: the one interface with virtual operations.
class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the framebuffer (its status strip already drawn).
  virtual void present(const uint32_t* pixels, int32_t width, int32_t height) = 0;
  // Blocks until the next input event; `waiting` tells what the program waits for.
  virtual Event next_event(Wait waiting) = 0;
  virtual void set_title(std::string_view) {}
  virtual void set_cursor(Cursor) {}
  virtual void close() {}
};

// A caption a person reads on the screen and can click, with the pixel at its middle;
// the scripted window finds buttons by these.
struct Caption {
  std::string text;
  int32_t x = 0, y = 0;
  int32_t kind = 0;    // who made it: 0 other, 1 big button, 2 text button, 3 form field
  int32_t number = 0;  // its number among those of its kind
};

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline std::vector<Caption> CAPTIONS;  // emptied when the window is cleared
inline int32_t WIDTH = 0;
inline int32_t HEIGHT = 0;
inline std::vector<uint32_t> FRAMEBUFFER;

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Opens the window of width x height pixels on the backend (which stays owned by the
// caller) and paints it white.
void OPEN(Backend* backend, int32_t width, int32_t height, std::string_view title);
bool IS_OPEN();
// Title shown after the status-line prompt.
void SET_TITLE(std::string_view title);
std::string TITLE();

void CLEAR();                                    // whole window white
void SET_COLOR(uint8_t r, uint8_t g, uint8_t b);  // drawing colour
uint32_t COLOR();                                // current colour, 0x00RRGGBB
void MOVE_TO(int32_t x, int32_t y);
void LINE_TO(int32_t x, int32_t y);              // both end pixels drawn; position moves
void POSITION(int32_t& x, int32_t& y);
void RECTANGLE(bool filled, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void FLOOD_FILL(int32_t x, int32_t y, uint32_t border);
uint32_t PIXEL(int32_t x, int32_t y);            // 0 outside the window
void PUT_PIXEL(int32_t x, int32_t y);            // current colour; clipped to the window

// Selects a font by a spec such as "t'Arial'h25w8": typeface, cell height and average
// character width in pixels. Returns false when no such font can be had.
bool SELECT_FONT(std::string_view spec);
// Draws text in the current colour with its top-left at the current position.
void DRAW_TEXT(std::string_view text);

// Whole-window image copies.
void COPY_IMAGE(std::vector<uint32_t>& image);
void PUT_IMAGE(const std::vector<uint32_t>& image);

// Blocking reads. READ_KEY returns the 16-bit key value or CLOSE_REQUEST.
int32_t READ_KEY();
// Waits for a left press (or left or right); button := 1 or 2, or CLOSE_REQUEST.
void WAIT_BUTTON(bool leftOrRight, int32_t& button, int32_t& x, int32_t& y);
void SET_CURSOR(Cursor cursor);
void SET_KEYBOARD_PROMPT(std::string_view text);
void SET_MOUSE_PROMPT(std::string_view text);
// Writes the window image as a PNG file; false when it cannot be written.
bool SAVE_PNG(const std::string& path);
// Saves the window image as the next free "KORVEX_n.png" in the working directory and
// names it on the status line.
void SAVE_NUMBERED_PNG();
// Remembers a caption drawn on the screen (trimmed), centred at pixel (x, y); one of the
// same kind and number is replaced.
void ADD_CAPTION(std::string_view text, int32_t x, int32_t y, int32_t kind = 0, int32_t number = 0);
// Forgets the captions of one kind (a menu starts a new set of buttons).
void FORGET_CAPTIONS(int32_t kind);
void CLOSE();

}  // namespace WINDOW_SYSTEM
