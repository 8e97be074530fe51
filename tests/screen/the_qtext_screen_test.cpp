// Text grid: geometry, cursor rules and what the writes put into the window.
#include "screen/window/the_qtext_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "screen/window/text_menus.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/the_qscreen.h"
#include "screen_fixture.h"

namespace TS = THE_QTEXT_SCREEN;
namespace WS = WINDOW_SYSTEM;

namespace {

constexpr uint32_t RED = 0xFF0000, WHITE = 0xFFFFFF, BLACK = 0x000000;

class TextScreen : public OffscreenPage {};

TEST_F(TextScreen, GeometryOfTwoWindowSizes) {
  // 1024 x 768: 658 / 25.5 gives rows of 25; 80 columns of 14 do not fit, so one shrink
  // (factor 0.99) gives font width 7, columns of 12 and a margin of 0.4 (1024 - 960).
  open("size 1024 768\n");
  EXPECT_EQ(TS::ROW_HEIGHT, 25);
  EXPECT_EQ(TS::FONT_WIDTH, 7);
  EXPECT_EQ(TS::COLUMN_WIDTH, 12);
  EXPECT_EQ(TS::LEFT_MARGIN, 25);
  EXPECT_EQ(TS::FONT_SPEC(), "t'Arial'h25w7");
  WS::CLOSE();
  // 1920 x 1080: rows of trunc(970 / 25.5) = 38, columns of 14, margin 0.4 (1920 - 1120).
  open("size 1920 1080\n");
  EXPECT_EQ(TS::ROW_HEIGHT, 38);
  EXPECT_EQ(TS::COLUMN_WIDTH, 14);
  EXPECT_EQ(TS::LEFT_MARGIN, 320);
  EXPECT_EQ(TS::FONT_SPEC(), "t'Arial'h38w8");
}

TEST_F(TextScreen, ClicksToCells) {
  open("size 1024 768\n");
  int32_t row = 0, column = 0;
  TS::PIXELS_TO_ROWCOL(TS::LEFT_MARGIN, 0, row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  TS::PIXELS_TO_ROWCOL(TS::LEFT_MARGIN + TS::COLUMN_WIDTH, TS::ROW_HEIGHT, row, column);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 2);
  // Just left of column 1, within one column width, still column 1.
  TS::PIXELS_TO_ROWCOL(TS::LEFT_MARGIN - TS::COLUMN_WIDTH + 1, 5, row, column);
  EXPECT_EQ(column, 1);
}

TEST_F(TextScreen, CursorAndTextRules) {
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(0, 5);
  EXPECT_EQ(TEXT_MENUS::CURSOR_ROW, 1);
  EXPECT_EQ(TEXT_MENUS::CURSOR_COLUMN, 5);
  TEXT_MENUS::CURPOS(26, 81);
  EXPECT_EQ(TEXT_MENUS::CURSOR_ROW, 1);
  EXPECT_EQ(TEXT_MENUS::CURSOR_COLUMN, 1);

  // Ten characters at column 75: six are written and the cursor stops at column 80.
  TEXT_MENUS::CURPOS(4, 75);
  TEXT_MENUS::TEXT("ABCDEFGHIJ", 10);
  EXPECT_EQ(TEXT_MENUS::CURSOR_COLUMN, 80);
  char c = 0;
  TS::REPORT_CHARACTER(4, 80, c);
  EXPECT_EQ(c, 'F');
  TS::REPORT_CHARACTER(4, 74, c);
  EXPECT_EQ(c, ' ');

  // An all-blank text writes one blank at the text position and nothing else.
  TS::QCURPOS(6, 10);
  TS::QNORMALTEXT("     ", 5);
  int32_t x0, y0, x1, y1;
  cell_box(6, 10, x0, y0, x1, y1);
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x1; ++x) ASSERT_EQ(WS::PIXEL(x, y), WHITE);
  }
  EXPECT_EQ(TS::COUNTCHARS("ab  ", 4), 2);
  EXPECT_EQ(TS::COUNTCHARS("ab", 0), 0);
}

TEST_F(TextScreen, RedCaptionStaysInsideItsCells) {
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(7, 20);
  TEXT_MENUS::TEXT_RED("Quarter-wave transformer.", 25);
  int32_t ax, ay, bx, by, unused1, unused2;
  cell_box(7, 20, ax, ay, unused1, unused2);
  cell_box(7, 44, unused1, unused2, bx, by);
  int32_t inside = 0, outside = 0;
  for (int32_t y = 0; y < WS::HEIGHT; ++y) {
    for (int32_t x = 0; x < WS::WIDTH; ++x) {
      if (WS::PIXEL(x, y) != RED) continue;
      (x >= ax && x <= bx && y >= ay && y <= by) ? ++inside : ++outside;
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextScreen, EraseAndInverse) {
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(3, 1);
  TEXT_MENUS::TEXT("MMMM", 4);
  TS::QCURPOS(3, 1);
  TS::QERASETEXT(4);
  int32_t x0, y0, x1, y1;
  cell_box(3, 1, x0, y0, x1, y1);
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x0 + 4 * TS::COLUMN_WIDTH - 1; ++x) ASSERT_EQ(WS::PIXEL(x, y), WHITE) << x << "," << y;
  }

  // Inverse: a black cell with white glyph pixels.
  TS::WRITE_ONE_ICHAR(5, 5, 'W');
  cell_box(5, 5, x0, y0, x1, y1);
  int32_t black = 0, white = 0;
  const int32_t top = y0 + static_cast<int32_t>(0.1f * TS::ROW_HEIGHT);
  for (int32_t y = top; y <= y1; ++y) {
    for (int32_t x = x0; x <= x1; ++x) {
      const uint32_t p = WS::PIXEL(x, y);
      EXPECT_TRUE(p == BLACK || p == WHITE);
      (p == BLACK) ? ++black : ++white;
    }
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, white);

}

// The inked columns of cells first..last of a row (and a column either side), as runs
// of pixel x from the window's pixels: one run a letter.
std::vector<std::pair<int32_t, int32_t>> ink_runs(int32_t row, int32_t first, int32_t last) {
  int32_t x0, y0, x1, y1, unused;
  TS::FIND_TEXT_COORDINATES(row, first, x0, y0);
  TS::FIND_TEXT_COORDINATES(row, last, x1, unused);
  y1 = y0 + TS::ROW_HEIGHT - 1;
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (int32_t x = x0 - TS::COLUMN_WIDTH; x < x1 + 2 * TS::COLUMN_WIDTH; ++x) {
    bool inked = false;
    for (int32_t y = y0; y <= y1 && !inked; ++y) inked = WS::PIXEL(x, y) != WHITE;
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.push_back({x, x});
    }
  }
  return runs;
}

// The blank pixels between neighbouring runs.
std::vector<int32_t> gaps_of(const std::vector<std::pair<int32_t, int32_t>>& runs) {
  std::vector<int32_t> gaps;
  for (size_t k = 1; k < runs.size(); ++k) gaps.push_back(runs[k].first - runs[k - 1].second - 1);
  return gaps;
}

// A proportional typeface on equal cells: each word's letters stand at even gaps (a
// narrow "t" or "i" leaves no hole in "Rotation"), the words clearly apart, in black,
// red and blue alike, at every window size; a letter alone stands in the middle of its
// cell. The banner and the line are the rotation form's.
TEST_F(TextScreen, WordsReadAsWordsAtEveryWindowSize) {
  for (const char* size : {"size 1280 1024\n", "size 1920 1080\n", "size 1024 768\n"}) {
    SCOPED_TRACE(size);
    open(size);
    TEXT_MENUS::ERASE();
    TEXT_MENUS::CURPOS(3, 1);
    TEXT_MENUS::TEXT("******** Rotation Menu ******* Rotation Menu ******* Rotation Menu *******", 80);
    for (const int32_t column : {10, 32, 54}) {
      const auto runs = ink_runs(3, column, column + 7);
      ASSERT_EQ(runs.size(), 8u) << "column " << column;
      const auto gaps = gaps_of(runs);
      EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 2)
          << "column " << column;
    }
    // Red and blue: a caption and a value.
    TEXT_MENUS::CURPOS(5, 12);
    TEXT_MENUS::TEXT_RED("Continue...", 11);
    TEXT_MENUS::CURPOS(7, 12);
    TEXT_MENUS::TEXT_BLUE("-24.53", 6);
    for (const auto& [row, n] : {std::pair{5, 11}, std::pair{7, 6}}) {
      const auto runs = ink_runs(row, 12, 12 + n - 1);
      ASSERT_EQ(runs.size(), static_cast<size_t>(n)) << "row " << row;
      const auto gaps = gaps_of(runs);
      EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 2)
          << "row " << row;
    }
    // Between words a blank cell and more: every gap between two words is wider than
    // every gap within one.
    TEXT_MENUS::CURPOS(9, 1);
    TEXT_MENUS::TEXT("           Rotate the length of line: ", 80);
    const auto gaps = gaps_of(ink_runs(9, 12, 37));
    const std::vector<size_t> between = {5, 8, 14, 16};  // after "Rotate", "the", "length", "of"
    int32_t widestWithin = 0, narrowestBetween = 1 << 20;
    for (size_t k = 0; k < gaps.size(); ++k) {
      if (std::find(between.begin(), between.end(), k) != between.end()) {
        narrowestBetween = std::min(narrowestBetween, gaps[k]);
      } else {
        widestWithin = std::max(widestWithin, gaps[k]);
      }
    }
    ASSERT_EQ(gaps.size(), 21u);
    EXPECT_GT(narrowestBetween, widestWithin + TS::COLUMN_WIDTH / 2);
    // Letters alone, narrow and wide, in the middle of their cells.
    int32_t column = 40;
    for (const char c : {'I', 'i', 'l', 'W', 'm', '.'}) {
      TS::WRITE_ONE_CHAR(12, column, c);
      const auto runs = ink_runs(12, column, column);
      ASSERT_FALSE(runs.empty()) << c;
      int32_t x0, y0;
      TS::FIND_TEXT_COORDINATES(12, column, x0, y0);
      const double middle = (runs.front().first + runs.back().second) / 2.0, cell = x0 + (TS::COLUMN_WIDTH - 1) / 2.0;
      EXPECT_LE(std::abs(middle - cell), 1.0) << c;
      column += 3;
    }
    WS::CLOSE();
  }
}

// The cursor's repaint of a cell (a caption's first letter, the cell after a text) puts
// the letter back where it stands and leaves its neighbours whole: the row looks as
// before, in black where the cursor went.
TEST_F(TextScreen, TheCursorLeavesAWordAsItStands) {
  open("size 1280 1024\n");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(4, 10);
  TEXT_MENUS::TEXT_RED("Rotation", 8);
  const auto before = ink_runs(4, 10, 17);
  TEXT_MENUS::CURPOS(4, 10);
  TEXT_MENUS::CURPOS(4, 11);
  TEXT_MENUS::CURPOS(4, 18);
  EXPECT_EQ(ink_runs(4, 10, 17), before);
}

void write_below_the_grid() {
  open_scripted_window("");
  TS::WRITE_ONE_CHAR(26, 1, 'x');
}

void red_text_past_the_row() {
  open_scripted_window("");
  TEXT_MENUS::CURPOS(2, 78);
  TEXT_MENUS::TEXT_RED("abcd", 4);
}

// A hundred characters from column 1: eighty are laid out and written, the next is fatal.
void long_red_text() {
  open_scripted_window("");
  TEXT_MENUS::CURPOS(2, 1);
  TEXT_MENUS::TEXT_RED(std::string(100, 'w'), 100);
}

void inverse_left_of_the_grid() {
  open_scripted_window("");
  TS::WRITE_ONE_ICHAR(1, 0, 'x');
}

void cursor_below_the_grid() {
  open_scripted_window("");
  TEXT_MENUS::CURPS2(30, 5);
}

// A page that writes outside the grid: its message on standard error (and in the
// window), nothing written there, the program goes on; a build with asserts stops at it.
TEST(TextScreenFaults, WritesOutsideTheGridAreSaidAndLeftOut) {
  const struct {
    void (*write)();
    const char* message;
  } cases[] = {
      {write_below_the_grid, "Fatal error: WRITE ONE CHAR IROW=        26"},
      {red_text_past_the_row, "Fatal error: WRITE ONE CHAR_C ICOL=        81"},
      {long_red_text, "Fatal error: WRITE ONE CHAR_C ICOL=        81"},
      {inverse_left_of_the_grid, "Fatal error: col number out of range. ICOL=         0"},
      {cursor_below_the_grid, "ERROR: QORV_CURPOS with Cursor:         30         5"},
  };
  for (const auto& c : cases) {
#ifdef NDEBUG
    ::testing::internal::CaptureStderr();
    c.write();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.message), std::string::npos) << c.message << ": " << said;
    WINDOW_SYSTEM::CLOSE();
#else
    EXPECT_DEATH(c.write(), c.message);
#endif
  }
}

}  // namespace
