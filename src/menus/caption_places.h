// Where a page's captions stand. Every caption that a page writes beside its drawing (a
// red button, a blue value, a black text) goes to the place the page gives it when that
// place is free; when it is not, to the nearest free place in the page's reading order.
// "Free" is read from what the page has drawn so far (the plot layer captures every
// stroke and text box of the page): inside the window, a button also within a click's
// reach, and clear of every stroke and text by a margin. A caption placed is drawn at
// once, so the next one keeps clear of it too.
//   order     where a caption goes when its place is taken
//   NEAREST   the free place nearest to it (a junction's or a line's label)
//   DOWN      the rows below it, then the next column to the right (an entry of a column)
//   ACROSS    further along its row, then the next row down from the row's start (an
//             entry of a row)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CAPTION_PLACES {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

enum class ORDER : int32_t { NEAREST, DOWN, ACROSS };

inline constexpr float MARGIN = 8.0f;         // kept free around a caption
inline constexpr float TOUCHING = 0.5f;       // texts this close touch, they do not overlap
inline constexpr float CLICK_OVERLAP = 1.0f;  // click areas overlapping less are not on each other
inline constexpr float ROW_STEP = 100.0f;     // the pages' rows
inline constexpr float NEAR_STEP = 25.0f;     // the grid of nearest places
inline constexpr float NEAR_REACH = 1200.0f;  // how far a label looks for its place
inline constexpr float BLOCK_GAP = 60.0f;     // between the columns of a block, or a row's captions

// Where a caption's pen may stand, plot units; by default the whole window.
struct AREA {
  float xmin = -1.0e9f, ymin = -1.0e9f, xmax = 1.0e9f, ymax = 1.0e9f;
};

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// The box a caption of `text` at character size `size` takes with its pen at (x, y):
// its text, and for a big button its click area too.
void BOX_OF(std::string_view text, int32_t size, bool button, float x, float y, float& x0, float& y0, float& x1,
            float& y1);
// Whether that caption would stand free at (x, y). `strict` asks a button to lie all
// within a click's reach (a place the page gives may reach beyond it on the right, as
// long as a click reaches its first character).
bool IS_FREE(std::string_view text, int32_t size, bool button, float x, float y, bool strict = true,
             bool textsOnly = false);
// Keeps the caption's box as taken, without drawing it: a page reserves the places of
// its captions before it draws the schematic into the room they leave.
void RESERVE(std::string_view text, int32_t size, bool button, float x, float y);
// Moves (x, y) to where the caption stands: the place given when it is free, else the
// nearest free place in the order, within the area. False, with (x, y) as given, when no
// place is free. `textsOnly` asks only to keep clear of texts (a label on a chart's grid).
bool PLACE(std::string_view text, int32_t size, bool button, ORDER order, float& x, float& y, const AREA& area = AREA(),
           bool textsOnly = false);

// Where each caption of a block stands: pen positions, list by list.
using PLACES = std::vector<std::vector<std::pair<float, float>>>;
// Lists of big buttons laid out as blocks in reading order: each list down a column of
// `rows` rows from `top` (ROW_STEP apart), then on to the next column to the right. A
// list starts at its own x, or a gap after the list before it when that reaches further;
// a column is as wide as its widest caption's click area. False when a column would end
// beyond `xmax` (where a click no longer reaches all of it); every caption has its place
// either way.
bool LAY_OUT_BLOCKS(const std::vector<std::vector<std::string>>& lists, const std::vector<float>& starts, float top,
                    int32_t rows, float xmax, PLACES& places);
// LAY_OUT_BLOCKS with `rows` rows at the given starts; failing that, each list right after
// the one before; failing that, from `xmin` on; failing those, with one row more at a
// time up to `most`.
void LAY_OUT_BLOCKS_WITHIN(const std::vector<std::vector<std::string>>& lists, const std::vector<float>& starts,
                           float top, int32_t rows, int32_t most, float xmin, float xmax, PLACES& places);
// Big buttons in one row in their order, each at its preferred x, or a gap after the one
// before, or as far left as the row needs to end by `xmax`; when they do not fit between
// `xmin` and `xmax`, in as few rows as hold them (ROW_STEP apart), shared out in order.
// Out: the places and the number of rows taken.
void LAY_OUT_ROW(const std::vector<std::string>& texts, const std::vector<float>& preferred, float y, float xmin,
                 float xmax, std::vector<std::pair<float, float>>& places, int32_t& rows);

}  // namespace CAPTION_PLACES
