// The window system: one window drawn by the program itself into a software
// framebuffer (32-bit pixels 0x00RRGGBB, (0,0) top-left), with blocking key and mouse
// waits. A small backend presents the framebuffer and delivers input: a real SDL
// window, or an off-screen window driven by a script.
// Lines are 1 pixel wide and not anti-aliased; text is drawn in one solid colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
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
inline constexpr int32_t SAVE_IMAGE_KEY = 0x10000;   // Ctrl+S from a backend: save the window image
inline constexpr int32_t PRINT_IMAGE_KEY = 0x10001;  // Ctrl+P from a backend: print the window image

// The "File" menu of the status strip, below the graphics area: its items, in order.
enum class MENU_ITEM : int32_t { NONE = 0, SAVE = 1, PRINT = 2, EXIT = 3 };
inline constexpr const char* MENU_CAPTIONS[] = {"Save...    Ctrl+S", "Print...   Ctrl+P", "Exit       Ctrl+Q"};

// The keys that are not characters, by name: the value the window system reports and
// the program's key code (characters are their own codes).
struct NAMED_KEY {
  const char* name;
  int32_t value;
  int32_t code;
};
inline constexpr int32_t KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27;
inline constexpr int32_t KEY_F1 = 129, KEY_F11 = 139, KEY_F12 = 140;
inline constexpr int32_t KEY_UP = 141, KEY_DOWN = 142, KEY_RIGHT = 143, KEY_LEFT = 144;
// Home, End and Delete, for the field editor: 256 + their scan codes, so that no
// character code can stand for them.
inline constexpr int32_t KEY_HOME = 0x100 + 71, KEY_END = 0x100 + 79, KEY_DELETE = 0x100 + 83;
// Shift+Tab while the program waits for a click: the focus mark goes back. Its value as
// the window system reports it, and its key code.
inline constexpr int32_t BACKTAB_VALUE = DIRECTION_KEY | 15, KEY_BACKTAB = 0x100 + 15;
inline constexpr NAMED_KEY KEYS[] = {
    {"Enter", KEY_ENTER, KEY_ENTER}, {"Tab", KEY_TAB, KEY_TAB}, {"Esc", KEY_ESC, KEY_ESC},
    {"Backspace", KEY_BACKSPACE, KEY_BACKSPACE}, {"Space", ' ', ' '},
    {"Up", DIRECTION_KEY | 72, KEY_UP}, {"Down", DIRECTION_KEY | 80, KEY_DOWN},
    {"Right", DIRECTION_KEY | 77, KEY_RIGHT}, {"Left", DIRECTION_KEY | 75, KEY_LEFT},
    {"Home", DIRECTION_KEY | 71, KEY_HOME}, {"End", DIRECTION_KEY | 79, KEY_END},
    {"Delete", DIRECTION_KEY | 83, KEY_DELETE}, {"Shift+Tab", BACKTAB_VALUE, KEY_BACKTAB},
    {"F1", FUNCTION_KEY | 59, KEY_F1}, {"F2", FUNCTION_KEY | 60, KEY_F1 + 1}, {"F3", FUNCTION_KEY | 61, KEY_F1 + 2},
    {"F4", FUNCTION_KEY | 62, KEY_F1 + 3}, {"F5", FUNCTION_KEY | 63, KEY_F1 + 4}, {"F6", FUNCTION_KEY | 64, KEY_F1 + 5},
    {"F7", FUNCTION_KEY | 65, KEY_F1 + 6}, {"F8", FUNCTION_KEY | 66, KEY_F1 + 7}, {"F9", FUNCTION_KEY | 67, KEY_F1 + 8},
    {"F10", FUNCTION_KEY | 68, KEY_F1 + 9}, {"F11", FUNCTION_KEY | 133, KEY_F11}, {"F12", FUNCTION_KEY | 134, KEY_F12},
};
// The key value of a named key, or -1.
int32_t KEY_VALUE_OF(std::string_view name);

enum class Wait { KEY, LEFT_BUTTON, ANY_BUTTON };
enum class Cursor { NONE, CROSSHAIR };

struct Event {
  enum Kind { KEY, BUTTON, CLOSE, MENU, RESIZE } kind = CLOSE;
  int32_t key = 0;     // 16-bit key value for KEY; the MENU_ITEM for MENU
  int32_t button = 0;  // 1 left, 2 right, for BUTTON
  int32_t x = 0, y = 0;  // the pixel of a BUTTON; the window's new width and height for RESIZE
};

// The platform below the window system: the one interface with virtual operations.
class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the framebuffer (its status strip already drawn).
  virtual void present(const uint32_t* pixels, int32_t width, int32_t height) = 0;
  // Blocks until the next input event; `waiting` tells what the program waits for. A
  // window given another size reports RESIZE: the page is drawn again at that size.
  virtual Event next_event(Wait waiting) = 0;
  virtual void set_title(std::string_view) {}
  virtual void set_cursor(Cursor) {}
  virtual void close() {}
  // A note the window shows on its status line (a saved or printed image).
  virtual void note(std::string_view) {}
  // The next input event if one is waiting, without blocking; a backend that keeps its
  // window alive by itself (or has no window) has none. Only CLOSE and RESIZE are taken.
  virtual bool poll_event(Event&) { return false; }
  // Brings the window to the front with the keyboard focus (after another program's window).
  virtual void raise() {}
  // Prints the window image by the platform's own means (the browser's print dialog);
  // false where the platform has none and the print command is used.
  virtual bool print_image() { return false; }
  // A file the user saved from the window (its image), handed to the platform (the
  // browser downloads it); nothing more where it is a file on disc already.
  virtual void offer_file(const std::string&) {}
};

// A box of pixels, its edges included; x1 < x0 for none.
struct Box {
  int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
  bool holds(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A caption a person reads on the screen and can click, with the pixel at its middle and
// the box a click takes; the scripted window finds buttons by these.
enum class CaptionKind { OTHER, BIG_BUTTON, TEXT_BUTTON, FORM_FIELD };  // who made a caption
struct Caption {
  std::string text;
  int32_t x = 0, y = 0;
  CaptionKind kind = CaptionKind::OTHER;
  int32_t number = 0;  // its number among those of its kind
  Box box;
};

// A text drawn on the window where a person reads it: its box and its ink.
struct Text {
  std::string text;
  Box box;
  uint32_t color = 0;  // 0x00RRGGBB
  bool cell = false;   // one cell of the text grid
};

// One thing a person reads on the window, in reading order: a text, or a caption to click
// (at x, y).
struct ReadItem {
  std::string text;
  Box box;
  uint32_t color = 0;
  bool caption = false;
  CaptionKind kind = CaptionKind::OTHER;
  int32_t x = 0, y = 0;
};

// The page as drawn since the window was last cleared, kept as the calls that drew it,
// each in the units of the floor that made it (plot units, cells of the text grid, the
// pixels of a message), so that a window given another size draws the page again as it
// would have drawn it at that size. A step, played, draws its call and is kept again.
// A step keeps a small call (a vector's ends and colour, a cell's character) in place and
// copies it as bytes; a larger one (a text) is shared between the copies of a page, so
// that keeping a page for later costs no allocation per step.
class Step {
 public:
  Step() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Step>>>
  Step(F&& call) {  // NOLINT: a call is a step
    using C = std::decay_t<F>;
    if constexpr (sizeof(C) <= sizeof(inPlace_) && alignof(C) <= alignof(std::max_align_t) &&
                  std::is_trivially_copyable_v<C> && std::is_trivially_destructible_v<C>) {
      new (inPlace_) C(std::forward<F>(call));
      play_ = [](const Step& s) { (*std::launder(reinterpret_cast<const C*>(s.inPlace_)))(); };
    } else {
      shared_ = std::make_shared<const std::function<void()>>(std::forward<F>(call));
      play_ = [](const Step& s) { (*s.shared_)(); };
    }
  }
  void operator()() const {
    if (play_ != nullptr) play_(*this);
  }

 private:
  alignas(std::max_align_t) unsigned char inPlace_[32] = {};
  void (*play_)(const Step&) = nullptr;
  std::shared_ptr<const std::function<void()>> shared_;
};
struct Page {
  std::vector<Step> steps;
  bool whole = true;  // false once the page outgrew what is kept (it is then scaled)
  int32_t width = 0, height = 0;  // the window's size it was drawn at
};

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline std::vector<Caption> CAPTIONS;  // emptied when the window is cleared
// The texts drawn since the window was cleared, in the order drawn; of those with the same
// top-left the last is the one shown (READING drops the others).
inline std::vector<Text> DRAWN_TEXTS;
// The pixel of a point in plot units, for scripted clicks given in them; the plot layer
// above installs it at start-up.
inline void (*PLOT_POINT)(float u, float v, int32_t& x, int32_t& y) = nullptr;
inline int32_t WIDTH = 0;
inline int32_t HEIGHT = 0;
inline std::vector<uint32_t> FRAMEBUFFER;
// After the window took a new size and before its page is played again: the floors above
// take the size as at start-up (text grid, plot mapping), play the page with `play`, and
// keep their own state as the program left it. Installed by the plot layer at start-up;
// without it the page is played as it is.
inline void (*NEW_SIZE)(const std::function<void()>& play) = nullptr;
// At every clear of the window, after the page was emptied: the first step of the new
// page, the state the floors above start it from (the text grid's cells).
inline void (*PAGE_STARTS)() = nullptr;
// How deep drawing calls are nested: only the outermost is kept as a step.
inline int32_t DRAWING_DEPTH = 0;

// Keeps `step` as the page's next step when no drawing call is under way.
void KEEP_STEP_NOW(Step step);
// Marks a drawing call: the calls it makes are its own and not kept apart.
class Drawing {
 public:
  Drawing() { ++DRAWING_DEPTH; }
  ~Drawing() { --DRAWING_DEPTH; }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
};
// At the top of a drawing call: keeps the call, given as `step` in its own units, when it
// is the outermost, and marks it under way while the returned guard lives.
template <class F>
[[nodiscard]] Drawing KEEP(F&& step) {
  if (DRAWING_DEPTH == 0) KEEP_STEP_NOW(Step(std::forward<F>(step)));
  return Drawing();
}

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

void CLEAR();                                    // whole window white; a new page
void SET_COLOR(uint8_t r, uint8_t g, uint8_t b);  // drawing colour
void SET_COLOR(uint32_t rgb);                     // the same from 0x00RRGGBB
uint32_t COLOR();                                // current colour, 0x00RRGGBB
void MOVE_TO(int32_t x, int32_t y);
void LINE_TO(int32_t x, int32_t y);              // both end pixels drawn; position moves
void POSITION(int32_t& x, int32_t& y);
void RECTANGLE(bool filled, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
uint32_t PIXEL(int32_t x, int32_t y);            // 0 outside the window
void PUT_PIXEL(int32_t x, int32_t y);            // current colour; clipped to the window

// Selects a font by a spec such as "t'Arial'h25w8": typeface, cell height and average
// character width in pixels. Returns false when no such font can be had.
bool SELECT_FONT(std::string_view spec);
// Draws text in the current colour with its top-left at the current position, and keeps
// it among the texts drawn.
void DRAW_TEXT(std::string_view text);
// The same without keeping it: the caller keeps its text itself (the text grid, by cells).
void DRAW_GLYPHS(std::string_view text);
// Keeps a text drawn in the box in the current colour among the texts drawn; one drawn
// later at the same top-left stands for it.
void KEEP_TEXT(std::string_view text, const Box& box, bool cell = false);
// What the window shows as a person reads it: lines from the top, each from the left.
// Captions stand for the texts drawn in their boxes (a field being typed in reads as its
// cells show it); neighbouring cells of the text grid in one ink make one text, and two
// blanks part them.
std::vector<std::vector<ReadItem>> READING();
// The field the program reads keys for while the user types in it (the field editor), so
// that a window with an on-screen keyboard can show one; an empty box when none.
void SET_TYPING_FIELD(const Box& field);
// The same as the box the caller finds now, at whatever size the window has.
void SET_TYPING_FIELD(std::function<Box()> field);
Box TYPING_FIELD();
// The ink of a character in the current font: its first inked column counted from the
// pen, and how many columns it spans (0 for a character without ink, such as a blank).
void GLYPH_INK(char c, int32_t& left, int32_t& width);

// Whole-window image copies.
void COPY_IMAGE(std::vector<uint32_t>& image);
void PUT_IMAGE(const std::vector<uint32_t>& image);
// The page as kept so far (with the window's size), to be put back with PUT_PAGE.
Page KEPT_PAGE();
// After a clear: the window shows `page` again. Its image, captions and texts are put
// back as copied when it was drawn at the window's size (put_image, from the caller);
// a page drawn at another size is played again instead. True when it was played.
bool PUT_PAGE(const Page& page, const std::function<void()>& put_image);
// The window takes a new size, as a RESIZE event at a wait does: its page is drawn again
// at that size (exposed for tests).
void RESIZE(int32_t width, int32_t height);

// Blocking reads. READ_KEY returns the 16-bit key value or CLOSE_REQUEST.
int32_t READ_KEY();
// Waits for a left press (or left or right); button := 1 or 2, or CLOSE_REQUEST.
void WAIT_BUTTON(bool leftOrRight, int32_t& button, int32_t& x, int32_t& y);
void SET_CURSOR(Cursor cursor);
void SET_KEYBOARD_PROMPT(std::string_view text);
void SET_MOUSE_PROMPT(std::string_view text);
// Writes the window image as a PNG file (its top `rows` rows when given: the graphics
// area without the status strip); false when it cannot be written.
bool SAVE_PNG(const std::string& path, int32_t rows = -1);
// A note shown once on the status line in place of the prompt (a saved picture).
void SET_STATUS_NOTE(std::string_view note);
// The same note shown at once, without a wait (where the program is about to end).
void SHOW_STATUS_NOTE(std::string_view note);
// How many frames the window has shown: a backend that does work at every wait can
// leave it undone while nothing new was shown (an ignored key).
int64_t FRAMES_SHOWN();
// The keyboard's way through a page while the program waits for a click: Tab and
// Shift+Tab move a focus mark through the captions in reading order, Enter or Space
// clicks the one marked, Escape clicks "Back" where the page has one. The index of the
// marked caption among the captions in reading order (READING), -1 when none is marked.
int32_t FOCUSED_CAPTION();
// Saves the window image as the next free "KORVEX_n.png" in the working directory and
// names it, with its folder, on the status line.
void SAVE_NUMBERED_PNG();
// Hands a file the user saved from the window to the platform (the browser downloads it);
// on the desktop it is on disc already and nothing more is done.
void OFFER_FILE(const std::string& path);
// Sends the window image to the system's print queue with "lp" (no shell), or says on
// the status line that no print command was found.
void PRINT_IMAGE();
// The "File" menu item under pixel (x, y) while the menu is open, or the menu caption
// itself (NONE with `onCaption`); used by the waits, exposed for tests.
MENU_ITEM MENU_ITEM_AT(int32_t x, int32_t y, bool& onCaption);
// The text of the status line as last shown.
std::string STATUS_LINE();
// Remembers a caption drawn on the screen (trimmed), centred at pixel (x, y), clicked in
// `box` (by default its middle alone); one of the same kind and number is replaced.
void ADD_CAPTION(std::string_view text, int32_t x, int32_t y, CaptionKind kind = CaptionKind::OTHER,
                 int32_t number = 0, const Box& box = Box());
// Forgets the captions of one kind (a menu starts a new set of buttons).
void FORGET_CAPTIONS(CaptionKind kind);
// Waits for a child process (a companion program) while keeping the window alive: it is
// redrawn when uncovered, and a close request (the close button, Ctrl+Q) ends the child
// and returns false. When the child has ended on its own, its wait status is in `status`,
// the window comes to the front with the keyboard focus, and the result is true.
bool WAIT_FOR_CHILD(int32_t pid, int32_t& status);
void CLOSE();

}  // namespace WINDOW_SYSTEM
