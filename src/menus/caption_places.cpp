#include "menus/caption_places.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "screen/plot/tek613.h"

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

// The ink of a caption (its text's box) and, for a big button, its click area.
void ink_and_click(std::string_view text, int32_t size, bool button, float x, float y, float ink[4], float click[4]) {
  int32_t first = 0, last = 0;
  extent(text, first, last);
  const float lead = static_cast<float>(first) * static_cast<float>(size) * 45.0f / 7.0f;
  TEK613::TEXT_BOX(x + lead, y, size, std::max(last - first, 1), ink[0], ink[1], ink[2], ink[3]);
  click[0] = x;
  click[1] = y;
  click[2] = button ? x + static_cast<float>(std::max(last, 1)) * CHARACTER_WIDTH : x;
  click[3] = button ? y + CAPTION_HEIGHT : y;
}

}  // namespace

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

void BOX_OF(std::string_view text, int32_t size, bool button, float x, float y, float& x0, float& y0, float& x1,
            float& y1) {
  float ink[4], click[4];
  ink_and_click(text, size, button, x, y, ink, click);
  x0 = ink[0], y0 = ink[1], x1 = ink[2], y1 = ink[3];
  if (button) {
    x0 = std::min(x0, click[0]);
    y0 = std::min(y0, click[1]);
    x1 = std::max(x1, click[2]);
    y1 = std::max(y1, click[3]);
  }
}

void RESERVE(std::string_view text, int32_t size, bool button, float x, float y) {
  float ink[4], click[4];
  ink_and_click(text, size, button, x, y, ink, click);
  TEK613::CAPTURE_BOX(ink[0], ink[1], ink[2], ink[3]);
  if (button) TEK613::CAPTURE_BOX(click[0], click[1], click[2], click[3], true);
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
  if (strict) {
    // A place found keeps a margin all round.
    const float m = MARGIN;
    return textsOnly ? TEK613::BOX_CLEAR_OF_TEXTS(x0 - m, y0 - m, x1 + m, y1 + m)
                     : TEK613::BOX_IS_CLEAR(x0 - m, y0 - m, x1 + m, y1 + m);
  }
  // A place the page gives: its text may touch what is there but not overlap it, and
  // its click area may overlap another by less than a unit (the pages lay a row's
  // buttons 433 apart, an eighth of a unit less than seven characters' width).
  float ink[4], click[4];
  ink_and_click(text, size, button, x, y, ink, click);
  const float t = TOUCHING;
  const bool inkFree = textsOnly ? TEK613::BOX_CLEAR_OF_TEXTS(ink[0] + t, ink[1] + t, ink[2] - t, ink[3] - t)
                                 : TEK613::BOX_IS_CLEAR(ink[0] + t, ink[1] + t, ink[2] - t, ink[3] - t);
  const float c = CLICK_OVERLAP;
  return inkFree && (!button || TEK613::BOX_CLEAR_OF_CLICKS(click[0] + c, click[1] + c, click[2] - c, click[3] - c));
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

bool LAY_OUT_BLOCKS(const std::vector<std::vector<std::string>>& lists, const std::vector<float>& starts, float top,
                    int32_t rows, float xmax, PLACES& places) {
  places.assign(lists.size(), {});
  rows = std::max(rows, 1);
  float reached = -1.0e9f;  // where the lists so far end on the right, gap included
  bool fits = true;
  for (size_t l = 0; l < lists.size(); ++l) {
    float x = std::max(l < starts.size() ? starts[l] : reached, reached);
    for (size_t first = 0; first < lists[l].size(); first += static_cast<size_t>(rows)) {
      float widest = 0.0f;
      for (size_t k = first; k < std::min(lists[l].size(), first + static_cast<size_t>(rows)); ++k) {
        places[l].push_back({x, top - ROW_STEP * static_cast<float>(k - first)});
        widest = std::max(widest, static_cast<float>(lists[l][k].size()) * CHARACTER_WIDTH);
      }
      fits = fits && x + widest <= xmax;
      x += widest + BLOCK_GAP;
      reached = x;
    }
  }
  return fits;
}

void LAY_OUT_BLOCKS_WITHIN(const std::vector<std::vector<std::string>>& lists, const std::vector<float>& starts,
                           float top, int32_t rows, int32_t most, float xmin, float xmax, PLACES& places) {
  const std::vector<float> packed(starts.empty() ? 0 : 1, starts.empty() ? 0.0f : starts.front());
  const std::vector<float> leftmost = {xmin};
  for (int32_t r = std::max(rows, 1); r <= std::max(most, rows); ++r) {
    if (LAY_OUT_BLOCKS(lists, starts, top, r, xmax, places) || LAY_OUT_BLOCKS(lists, packed, top, r, xmax, places) ||
        LAY_OUT_BLOCKS(lists, leftmost, top, r, xmax, places)) {
      return;
    }
  }
}

namespace {

// One row of captions from first to last: each at its preferred x or a gap after the
// one before, pushed back left where the row would pass xmax. False when it does not
// fit between xmin and xmax.
bool lay_out_one_row(const std::vector<std::string>& texts, const std::vector<float>& preferred, size_t first,
                     size_t last, float y, float xmin, float xmax, std::vector<std::pair<float, float>>& places) {
  auto width = [&](size_t k) { return static_cast<float>(texts[k].size()) * CHARACTER_WIDTH; };
  std::vector<float> x(last - first);
  float reached = xmin;
  for (size_t k = first; k < last; ++k) {
    x[k - first] = std::max(k < preferred.size() ? preferred[k] : reached, reached);
    reached = x[k - first] + width(k) + BLOCK_GAP;
  }
  float limit = xmax;
  for (size_t k = last; k-- > first;) {
    x[k - first] = std::min(x[k - first], limit - width(k));
    limit = x[k - first] - BLOCK_GAP;
  }
  if (x.empty() || x.front() < xmin) return x.empty();
  for (size_t k = first; k < last; ++k) places.push_back({x[k - first], y});
  return true;
}

}  // namespace

void LAY_OUT_ROW(const std::vector<std::string>& texts, const std::vector<float>& preferred, float y, float xmin,
                 float xmax, std::vector<std::pair<float, float>>& places, int32_t& rows) {
  // As few rows as hold them, the captions shared out in order as evenly as can be.
  const size_t n = texts.size();
  for (rows = 1; rows <= static_cast<int32_t>(std::max<size_t>(n, 1)); ++rows) {
    places.clear();
    bool fits = true;
    for (int32_t r = 0; r < rows && fits; ++r) {
      const size_t first = n * static_cast<size_t>(r) / static_cast<size_t>(rows);
      const size_t last = n * static_cast<size_t>(r + 1) / static_cast<size_t>(rows);
      fits = lay_out_one_row(texts, preferred, first, last, y - ROW_STEP * static_cast<float>(r), xmin, xmax, places);
    }
    if (fits) return;
  }
  // Wider than the window even one to a row: each at the left.
  places.clear();
  rows = static_cast<int32_t>(n);
  for (size_t k = 0; k < n; ++k) places.push_back({xmin, y - ROW_STEP * static_cast<float>(k)});
}

}  // namespace CAPTION_PLACES
