// Plot coordinate layer: every picture is drawn here in plot units (x -2350..2350,
// y -1250..1250, y up), with the aspect factor on every vertical coordinate, and is
// recorded into the open drawing file while recording is on.
// Drawing-file records (coordinates in plot units before the aspect factor, rounded
// half away from zero; "I5 " is an integer in 5 columns and one blank):
//   LI  "LI " x1 y1 x2 y2 (I5 ) "    0"     a line from the last recorded point
//   CH  "CH " x y (I5 ) size I2 " S " dir I1 " " text
//   SC  "SC BAR  " colour I2
//   CI  "CI " six integers (I5 )             a circle: centre, start, end
//   CM  page start "CM", "CM ", "CM"; page end "CM", "CM"
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "screen/window/the_qscreen.h"
#include "support/farray.h"

namespace TEK613 {

inline int32_t RECORDING = 0;       // 1 while drawings are recorded into the drawing file
inline float ASPECT = 1.0f;  // factor on every vertical coordinate; the display settings set it
inline float LAST_X = 0.0f, LAST_Y = 0.0f;  // last recorded point
inline std::FILE* DRAWING_FILE = nullptr;   // the open drawing file, if any
inline bool DRAWING_FILE_HELD = false;      // the file is the caller's: new pages keep it

// The standard screen in plot units, and the part of it a click can reach.
inline constexpr float PLOT_XMIN = THE_QSCREEN::STD_UMIN, PLOT_XMAX = THE_QSCREEN::STD_UMAX;
inline constexpr float PLOT_YMIN = THE_QSCREEN::STD_VMIN, PLOT_YMAX = THE_QSCREEN::STD_VMAX;
inline constexpr float CLICK_XMIN = -1650.0f, CLICK_XMAX = 1650.0f;
// The pages are laid out for a window this high above its middle, in plot units (the
// default aspect factor's). At a taller factor the whole picture is drawn smaller, the
// same in both directions, so that every page stays whole on the screen.
inline constexpr float PAGE_TOP = PLOT_YMAX / 1.03f;
// The picture's scale on the screen: 1, or less at a factor above the default.
float SCREEN_SCALE();
// A point of the plot in the screen's units, and back.
float SCREEN_U(float x);
float SCREEN_V(float y);
float PLOT_X_AT(float u);
float PLOT_Y_AT(float v);
// The window's edges in plot units: the top (the bottom is its negative), the right
// edge (the left its negative), and the right end of a click's reach.
float WINDOW_TOP();
float WINDOW_RIGHT();
float CLICK_RIGHT();

// What a page has drawn so far, while capturing is on: every stroke, and the box of
// every text and circle, in plot units before the aspect factor. A page places its
// captions clear of them. Nothing is allocated: the table has a fixed size, and what
// does not fit is counted but not kept.
struct DRAWN_ITEM {
  float x0, y0, x1, y1;
  bool box;           // false: a stroke from (x0, y0) to (x1, y1)
  bool click = false;  // a box that is a button's click area, not ink
};
inline constexpr int32_t MAX_DRAWN = 20000;
inline FArray<DRAWN_ITEM, MAX_DRAWN> DRAWN;
inline int32_t DRAWN_COUNT = 0;
// The kept items in blocks of DRAWN_BLOCK, each with the box that holds them all (a block
// begun again after the count was taken back keeps its old box too: larger, never too
// small), so that a question about a small box passes over the blocks far from it; and
// the last few items that met a box asked about, asked first (a caption's search asks
// about many boxes side by side, and what blocked one place mostly blocks the next).
struct DRAWN_EXTENT {
  float x0, y0, x1, y1;
};
inline constexpr int32_t DRAWN_BLOCK = 16;
inline std::array<DRAWN_EXTENT, MAX_DRAWN / DRAWN_BLOCK + 1> DRAWN_BLOCKS;
inline std::array<int32_t, 8> DRAWN_RECENT{};
inline size_t DRAWN_RECENT_NEXT = 0;
// Whether any of the first `upTo` kept items near the box passes `meets`.
template <class Meets>
bool ANY_DRAWN_MEETS(float x0, float y0, float x1, float y1, int32_t upTo, Meets meets) {
  const int32_t last = std::min({upTo, DRAWN_COUNT, MAX_DRAWN});
  for (const int32_t i : DRAWN_RECENT) {
    if (i >= 1 && i <= last && meets(DRAWN(i))) return true;
  }
  for (int32_t first = 1; first <= last; first += DRAWN_BLOCK) {
    const DRAWN_EXTENT& b = DRAWN_BLOCKS[static_cast<size_t>((first - 1) / DRAWN_BLOCK)];
    if (b.x0 > x1 || b.x1 < x0 || b.y0 > y1 || b.y1 < y0) continue;
    for (int32_t i = first, end = std::min(first + DRAWN_BLOCK - 1, last); i <= end; ++i) {
      if (!meets(DRAWN(i))) continue;
      DRAWN_RECENT[DRAWN_RECENT_NEXT] = i;
      DRAWN_RECENT_NEXT = (DRAWN_RECENT_NEXT + 1) % DRAWN_RECENT.size();
      return true;
    }
  }
  return false;
}
inline bool CAPTURING = false;
// While on, nothing is drawn or recorded: the pen moves and what would be drawn is only
// captured (a page tries out a drawing's size before it draws it).
inline bool DRY_RUN = false;

void TEKPLOT(float x, float y);
void TEKVECT(float x, float y);
// The first n characters of text in the stroke font from the pen: size s, direction
// 0 right, 1 up, 2 left (upside down), anything else down.
void TEKCHAR(int32_t size, int32_t direction, std::string_view text, int32_t n);
// A stroke from (x0, y0) to (x1, y1): TEKPLOT, then TEKVECT.
void SEGMENT(float x0, float y0, float x1, float y1);
// The first n characters of text at (x, y) (TEKPLOT, then TEKCHAR), or all of it.
void TEXT_AT(float x, float y, int32_t size, std::string_view text, int32_t n, int32_t direction = 0);
void TEXT_AT(float x, float y, int32_t size, std::string_view text);
// The pen position in plot units.
void TEKWHERE(float& x, float& y);
void LCBAR(int32_t index);
void LCMODE(int32_t mode);  // no effect
// Enters the graphics page: 0 a fresh page, 1 the saved page back.
void TEKMODE(int32_t mode);
// Leaves the graphics page (0: after a key); the picture is saved.
void TEKFLUSH(int32_t i);
// Ends the plot layer: closes the drawing file and the window.
void TEKDONE();
void TEK_SET_ASPECT(float value);
// A page that draws passing marks over itself (markers, read-outs): KEEP_PAGE keeps its
// image and how far its drawing file has come; PUT_PAGE_BACK restores both, so that the
// marks leave the drawing file as they leave the screen (from the spare copy of the
// image when `spare`, after the page was left for a text screen).
void KEEP_PAGE();
void PUT_PAGE_BACK(bool spare = false);

// Capturing on, with nothing kept yet; off again.
void START_CAPTURE();
void STOP_CAPTURE();
// Keeps a box (a button's click area when `click`), or a stroke, while capturing (the
// circle keeps its arc's strokes).
void CAPTURE_BOX(float x0, float y0, float x1, float y1, bool click = false);
void CAPTURE_STROKE(float x0, float y0, float x1, float y1);
// True when the box touches no text captured (strokes are not looked at).
bool BOX_CLEAR_OF_TEXTS(float x0, float y0, float x1, float y1);
// True when what was captured after the first `earlier` items stands within the window
// and keeps `margin` clear of the boxes among items from+1..earlier (a page's captions).
bool LATER_CLEAR_OF_EARLIER(int32_t from, int32_t earlier, float margin);
// The box a text of n characters at size s takes from (x, y) in the direction (0 right,
// 1 up, 2 left, anything else down).
void TEXT_BOX(float x, float y, int32_t size, int32_t n, float& x0, float& y0, float& x1, float& y1,
              int32_t direction = 0);
// The box of a horizontal text's glyph cells as they are drawn from the pen at (x, y),
// each glyph advancing 9 units less its narrowing: tighter than TEXT_BOX, which gives
// every glyph 9. Leading and trailing blanks take no room.
void INK_BOX(float x, float y, int32_t size, std::string_view text, float& x0, float& y0, float& x1, float& y1);
// True when the box (x0..x1, y0..y1) touches nothing captured.
bool BOX_IS_CLEAR(float x0, float y0, float x1, float y1);
// True when the box touches no captured click area.
bool BOX_CLEAR_OF_CLICKS(float x0, float y0, float x1, float y1);

// Writes one record to the drawing file while recording (used by the circle too).
void RECORD(std::string_view record);
// Half away from zero, as the drawing file rounds.
int32_t NEAREST(float v);

}  // namespace TEK613
