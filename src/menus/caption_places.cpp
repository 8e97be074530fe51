#include "menus/caption_places.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "screen/tek613.h"

namespace CAPTION_PLACES {

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

constexpr float CHARACTER_WIDTH = 61.875f;  // a big button's click area, a character
constexpr float CAPTION_HEIGHT = 78.75f;

// Characters up to the last that is not a blank; leading blanks before the first.
void extent(std::string_view text, int32_t& first, int32_t& last) {
  const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  first = a == std::string_view::npos ? 0 : static_cast<int32_t>(a);
  last = b == std::string_view::npos ? 0 : static_cast<int32_t>(b) + 1;
}

float window_top() { return TEK613::WINDOW_TOP(); }

bool inside(const AREA& a, float x, float y) { return x >= a.xmin && x <= a.xmax && y >= a.ymin && y <= a.ymax; }

}  // namespace

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

void BOX_OF(std::string_view text, int32_t size, bool button, float x, float y, float& x0, float& y0, float& x1,
            float& y1) {
  int32_t first = 0, last = 0;
  extent(text, first, last);
  const float lead = static_cast<float>(first) * static_cast<float>(size) * 45.0f / 7.0f;
  TEK613::TEXT_BOX(x + lead, y, size, std::max(last - first, 1), x0, y0, x1, y1);
  if (button) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x + static_cast<float>(std::max(last, 1)) * CHARACTER_WIDTH);
    y1 = std::max(y1, y + CAPTION_HEIGHT);
  }
}

void RESERVE(std::string_view text, int32_t size, bool button, float x, float y) {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  BOX_OF(text, size, button, x, y, x0, y0, x1, y1);
  TEK613::CAPTURE_BOX(x0, y0, x1, y1);
}

bool IS_FREE(std::string_view text, int32_t size, bool button, float x, float y, bool strict, bool textsOnly) {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  BOX_OF(text, size, button, x, y, x0, y0, x1, y1);
  const float top = window_top();
  if (x0 < TEK613::PLOT_XMIN || x1 > TEK613::PLOT_XMAX || y0 < -top || y1 > top) return false;
  if (button) {
    // A click is taken within CLICK_XMIN..CLICK_XMAX: all of a button there, or at least
    // its first character where the page gives the place.
    int32_t first = 0, last = 0;
    extent(text, first, last);
    const float right = x + static_cast<float>(std::max(last, 1)) * CHARACTER_WIDTH;
    const bool reached = strict ? x >= TEK613::CLICK_XMIN && right <= TEK613::CLICK_XMAX
                                : x + CHARACTER_WIDTH <= TEK613::CLICK_XMAX && right - CHARACTER_WIDTH >= TEK613::CLICK_XMIN;
    if (!reached) return false;
  }
  // A place the page gives need only not overlap by a pixel (a caption's strokes reach a
  // few units past its click area, onto the next one in its row); a place found keeps a
  // margin.
  const float m = strict ? MARGIN : -GIVEN_TOLERANCE;
  return textsOnly ? TEK613::BOX_CLEAR_OF_TEXTS(x0 - m, y0 - m, x1 + m, y1 + m)
                   : TEK613::BOX_IS_CLEAR(x0 - m, y0 - m, x1 + m, y1 + m);
}

namespace {

// The search of PLACE within one area: true with (x, y) at the place found.
bool search(std::string_view text, int32_t size, bool button, ORDER order, float& x, float& y, const AREA& area,
            bool textsOnly) {
  auto take = [&](float cx, float cy) {
    if (!inside(area, cx, cy) || !IS_FREE(text, size, button, cx, cy, true, textsOnly)) return false;
    x = cx;
    y = cy;
    return true;
  };
  const float top = window_top();
  const float left = std::max(area.xmin, TEK613::PLOT_XMIN), right = std::min(area.xmax, TEK613::PLOT_XMAX);
  const float bottom = std::max(area.ymin, -top), high = std::min(area.ymax, top);
  float bx0 = 0.0f, by0 = 0.0f, bx1 = 0.0f, by1 = 0.0f;
  BOX_OF(text, size, button, 0.0f, 0.0f, bx0, by0, bx1, by1);
  const float width = bx1 - bx0;
  switch (order) {
    case ORDER::NEAREST: {
      // On a grid about the place given, nearest first, a step up or down counting as
      // two along the row: a label slides along its row before it leaves it.
      static const std::vector<std::pair<int32_t, int32_t>> offsets = [] {
        const int32_t reach = static_cast<int32_t>(NEAR_REACH / NEAR_STEP);
        std::vector<std::pair<int32_t, int32_t>> o;
        for (int32_t i = -reach; i <= reach; ++i) {
          for (int32_t j = -reach; j <= reach; ++j) {
            if (i != 0 || j != 0) o.push_back({i, j});
          }
        }
        const auto cost = [](const std::pair<int32_t, int32_t>& p) { return p.first * p.first + 4 * p.second * p.second; };
        std::stable_sort(o.begin(), o.end(), [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
        return o;
      }();
      for (const auto& [i, j] : offsets) {
        if (take(x + NEAR_STEP * static_cast<float>(i), y + NEAR_STEP * static_cast<float>(j))) return true;
      }
      return false;
    }
    case ORDER::DOWN: {
      // Down its column, then columns to the right, then to the left, each from its row.
      const float column = width + 2.0f * MARGIN + NEAR_STEP;
      const float x0 = x, y0 = y;
      for (int32_t side : {1, -1}) {
        for (int32_t c = side == 1 ? 0 : 1;; ++c) {
          const float cx = x0 + static_cast<float>(side * c) * column;
          if (cx < left || cx > right) break;
          for (float cy = c == 0 ? y0 - ROW_STEP : y0; cy >= bottom; cy -= ROW_STEP) {
            if (take(cx, cy)) return true;
          }
        }
      }
      return false;
    }
    case ORDER::ACROSS: {
      // Along its row, then the rows below from the area's left edge, then the rows above.
      const float along = 2.0f * NEAR_STEP;
      const float x0 = x, y0 = y;
      for (float cx = x0 + along; cx <= right; cx += along) {
        if (take(cx, y0)) return true;
      }
      for (float cy = y0 - ROW_STEP; cy >= bottom; cy -= ROW_STEP) {
        for (float cx = left; cx <= right; cx += along) {
          if (take(cx, cy)) return true;
        }
      }
      for (float cy = y0 + ROW_STEP; cy <= high; cy += ROW_STEP) {
        for (float cx = left; cx <= right; cx += along) {
          if (take(cx, cy)) return true;
        }
      }
      return false;
    }
  }
  return false;
}

}  // namespace

bool PLACE(std::string_view text, int32_t size, bool button, ORDER order, float& x, float& y, const AREA& area,
           bool textsOnly) {
  if (IS_FREE(text, size, button, x, y, false, textsOnly)) return true;
  // Within the area the page gives, failing that anywhere on the window.
  return search(text, size, button, order, x, y, area, textsOnly) ||
         search(text, size, button, order, x, y, AREA(), textsOnly);
}

}  // namespace CAPTION_PLACES
