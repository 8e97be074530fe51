// Big buttons: captions in the stroke font on the graphics page, each chosen by a click
// inside its rectangle (x-min, x-max, y-min, y-max in plot units; edges included); where
// rectangles overlap, the caption starting nearest to the left of the click.
// A caption is 61.875 plot units a character wide and 78.75 high; a trailing "$" marks
// the end of a caption that ends in blanks and is not drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menus/caption_places.h"
#include "support/farray.h"

namespace BIG_BUTTON_MENU {

inline constexpr int32_t MAX_BUTTONS = 50;
inline int32_t BUTTON_COUNT = 0;  // menus set it to 0 before they draw a new set
inline FArray<float, MAX_BUTTONS> XMIN, XMAX, YMIN, YMAX;
// What a page does with each button: its action and the line, load or other number it
// acts on, as the page's ENTRY calls gave them (0 for buttons made otherwise).
inline FArray<int32_t, MAX_BUTTONS> ACTION, ACTION_INDEX;
inline float LAST_X = 0.0f, LAST_Y = 0.0f;  // the previous click, kept between calls

void START_NEW_BUTTON_MENU();
// A button captioned by the message line, drawn at (x, y) in the colour.
void MAKE_BUTTON_IN_COLOR(float x, float y, int32_t color);
// A page's text at (x, y): size 8 unless given, colour 7.
void HEADING(float x, float y, std::string_view text, int32_t size = 8);
// A red button captioned text at (x, y) that does action (on index); returns its number.
int32_t ENTRY(float x, float y, std::string_view caption, int32_t action = 0, int32_t index = 0);
// ENTRY and HEADING where CAPTION_PLACES puts them: at (x, y) when it is free, else at
// the nearest free place in the order, within the area.
int32_t PLACED_ENTRY(float x, float y, std::string_view caption, CAPTION_PLACES::ORDER order, int32_t action = 0,
                     int32_t index = 0, const CAPTION_PLACES::AREA& area = CAPTION_PLACES::AREA());
void PLACED_HEADING(float x, float y, std::string_view text, int32_t size, CAPTION_PLACES::ORDER order,
                    const CAPTION_PLACES::AREA& area = CAPTION_PLACES::AREA());
// A page's caption about its schematic, planned before the schematic is drawn: its
// place is reserved first, then it is drawn where it is free (a button when action > 0
// or `button`).
struct PLANNED {
  std::string text;
  float x, y;
  CAPTION_PLACES::ORDER order;
  int32_t size = 10;
  bool button = false;
  int32_t action = 0, index = 0;
  CAPTION_PLACES::AREA area = CAPTION_PLACES::AREA();
};
using PLAN = std::vector<PLANNED>;
// Reserves every planned caption's place (CAPTION_PLACES::RESERVE).
void RESERVE(const PLAN& plan);
// Draws every planned caption in order: ENTRY or HEADING where CAPTION_PLACES puts it.
void DRAW(const PLAN& plan);
// Waits until a click falls inside a button; with a single button any click chooses it.
void GET_BUTTON_PRESS(int32_t& number);
// One left click: its position and the button hit, or 0.
void GET_BUTTON_OR_MOUSE(int32_t& number, float& x, float& y);
// One left or right click: the button hit, or -2 (left) / -1 (right) when none.
void GET2_BUTTON_OR_MOUSE(int32_t& code, float& x, float& y);
// The click itself, clamped to x -1650..1650, y -1250..1250, y without the aspect
// factor; remembered as the last click.
void GTPTBTN(float& x, float& y, int32_t& key);
void GTPTBTN2(float& x, float& y, int32_t& key);
// The button containing (x, y), or 0; of several, the one whose caption starts nearest
// to the left of the click.
int32_t BUTTON_AT(float x, float y);

}  // namespace BIG_BUTTON_MENU
