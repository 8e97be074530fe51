// The window system's reading of the window: the texts drawn and the captions to click,
// in the order a person reads them, as pages of the grid and graphics pages draw them.
#include "screen/window/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/the_qtext_screen.h"
#include "screen_fixture.h"

namespace WS = WINDOW_SYSTEM;
namespace TS = THE_QTEXT_SCREEN;

namespace {

constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF, BLACK = 0x000000;

class Reading : public OffscreenPage {
 protected:
  // The reading as lines of texts, a caption written as [text].
  static std::vector<std::vector<std::string>> lines() {
    std::vector<std::vector<std::string>> out;
    for (const auto& line : WS::READING()) {
      out.emplace_back();
      for (const WS::ReadItem& item : line) out.back().push_back(item.caption ? "[" + item.text + "]" : item.text);
    }
    return out;
  }
  static void write(int32_t row, int32_t column, const std::string& text, uint32_t ink = BLACK) {
    TEXT_MENUS::CURPOS(row, column);
    if (ink == RED) TEXT_MENUS::TEXT_RED(text, static_cast<int32_t>(text.size()));
    if (ink == BLUE) TEXT_MENUS::TEXT_BLUE(text, static_cast<int32_t>(text.size()));
    if (ink == BLACK) TEXT_MENUS::TEXT_BLACK(text, static_cast<int32_t>(text.size()));
  }
  // A caption of the grid over the cells of row, columns first..last, as the menus make them.
  static void grid_caption(const std::string& text, int32_t row, int32_t first, int32_t last, WS::CaptionKind kind,
                           int32_t number) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    TS::FIND_TEXT_COORDINATES(row, first, x0, y0);
    TS::FIND_TEXT_COORDINATES(row, last, x1, y1);
    WS::ADD_CAPTION(text, (x0 + x1) / 2, y0 + TS::ROW_HEIGHT / 2, kind, number,
                    {x0, y0, x1 + TS::COLUMN_WIDTH - 1, y0 + TS::ROW_HEIGHT - 1});
  }
};

TEST_F(Reading, TextPageReadsByRowsWithItsCaptions) {
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  // Written out of order, as menus do: the actions before the title.
  write(7, 1, "           Look for files on the disc.", RED);
  grid_caption("Look for files on the disc.", 7, 12, 38, WS::CaptionKind::TEXT_BUTTON, 1);
  write(9, 1, "           Exit from the program.", RED);
  grid_caption("Exit from the program.", 9, 12, 33, WS::CaptionKind::TEXT_BUTTON, 2);
  write(1, 1, "*** KORVEX ***");
  write(5, 1, "File Name:");
  write(5, 16, "mine.kvx", BLUE);
  grid_caption("mine.kvx", 5, 16, 23, WS::CaptionKind::FORM_FIELD, 1);
  // One blank joins words, two part them.
  write(3, 1, "Frequency in MHz  and more");
  const std::vector<std::vector<std::string>> expected = {
      {"*** KORVEX ***"},
      {"Frequency in MHz", "and more"},
      {"File Name:", "[mine.kvx]"},
      {"[Look for files on the disc.]"},
      {"[Exit from the program.]"},
  };
  EXPECT_EQ(lines(), expected);
  const auto reading = WS::READING();
  EXPECT_EQ(reading[2][1].color, BLUE);
  EXPECT_EQ(reading[2][1].kind, WS::CaptionKind::FORM_FIELD);
  EXPECT_EQ(reading[3][0].color, RED);
  EXPECT_EQ(reading[1][0].color, BLACK);
}

TEST_F(Reading, CellsWrittenAgainReadAsTheyShowNow) {
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  write(5, 16, "300.000", BLUE);
  grid_caption("300.000", 5, 16, 22, WS::CaptionKind::FORM_FIELD, 1);
  // The field typed in: rubbed out and written again in inverse, the caption not yet
  // made again.
  TS::QCURPOS(5, 16);
  TS::QERASETEXT(7);
  for (int32_t k = 0; k < 3; ++k) TS::WRITE_ONE_ICHAR(5, 16 + k, "450"[k]);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"[450]"}}));
  // Rubbed out and nothing else: the caption reads as it was made.
  TS::QCURPOS(5, 16);
  TS::QERASETEXT(7);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"[300.000]"}}));
  // Cells written in another ink part a text; "I" (drawn off its cell's left) is read
  // in its cell.
  write(8, 1, "In Out");
  write(8, 4, "O", RED);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"[300.000]"}, {"In", "O", "ut"}}));
}

TEST_F(Reading, GraphicsPageReadsByLinesFromTheLeft) {
  open("size 1280 1024\n");
  TEK613::TEKMODE(0);
  TEK613::LCBAR(7);
  // The right-hand text first, then the one left of it on the same baseline, then a
  // smaller one a line lower, and a caption drawn as its stroke text.
  TEK613::TEKPLOT(500.0f, 800.0f);
  TEK613::TEKCHAR(10, 0, "300.000 MHz", 11);
  TEK613::TEKPLOT(-1500.0f, 800.0f);
  TEK613::TEKCHAR(10, 0, "Frequency", 9);
  TEK613::TEKPLOT(-1500.0f, 600.0f);
  TEK613::TEKCHAR(8, 0, "  Choose an action:", 19);
  TEK613::LCBAR(1);
  TEK613::TEKPLOT(-1500.0f, 400.0f);
  TEK613::TEKCHAR(10, 0, "Back", 4);
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  THE_QGRAPHICS_SCREEN::UVTOXY(TEK613::SCREEN_U(-1500.0f), TEK613::SCREEN_V(478.75f), x0, y0);
  THE_QGRAPHICS_SCREEN::UVTOXY(TEK613::SCREEN_U(-1252.5f), TEK613::SCREEN_V(400.0f), x1, y1);
  WS::ADD_CAPTION("Back", (x0 + x1) / 2, (y0 + y1) / 2, WS::CaptionKind::BIG_BUTTON, 1, {x0, y0, x1, y1});
  // Two blanks or more part a text: a value drawn into the gap reads between its parts.
  TEK613::LCBAR(7);
  TEK613::TEKPLOT(-1500.0f, 200.0f);
  TEK613::TEKCHAR(10, 0, "Units:      Use:", 16);
  TEK613::TEKPLOT(-1050.0f, 200.0f);
  TEK613::TEKCHAR(10, 0, "MHz", 3);
  // Upright text (a chart's side label) stands alone.
  TEK613::LCBAR(7);
  TEK613::TEKPLOT(1800.0f, -800.0f);
  TEK613::TEKCHAR(8, 1, "Towards Generator", 17);
  const std::vector<std::vector<std::string>> expected = {
      {"Frequency", "300.000 MHz"},
      {"Choose an action:"},
      {"[Back]"},
      {"Units:", "MHz", "Use:"},
      {"Towards Generator"},
  };
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(WS::READING()[2][0].color, RED);
}

TEST_F(Reading, GraphicsPageComesBackWithItsTexts) {
  open("size 1024 768\n");
  TEK613::TEKMODE(0);
  TEK613::TEKPLOT(-1500.0f, 800.0f);
  TEK613::TEKCHAR(10, 0, "Smith Chart", 11);
  TEK613::TEKFLUSH(1);  // a text page over it
  write(3, 1, "Line #1");
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"Line #1"}}));
  TEK613::TEKMODE(1);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"Smith Chart"}}));
  WS::CLEAR();
  EXPECT_TRUE(WS::READING().empty());
}

TEST_F(Reading, LongTypingKeepsOnlyWhatShows) {
  // Every key typed in a field draws its cells again; what they stood for goes.
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  for (int32_t k = 0; k < 20000; ++k) TS::WRITE_ONE_CHAR(5, 1 + k % 10, static_cast<char>('0' + k % 10));
  EXPECT_LE(WS::DRAWN_TEXTS.size(), 4096u + 10u);
  EXPECT_EQ(lines(), (std::vector<std::vector<std::string>>{{"0123456789"}}));
}

}  // namespace

TEST_F(Reading, APageTooLongToKeepIsScaledToANewSize) {
  // Past the steps a page keeps (half a million), a new size scales its picture and its
  // captions instead of drawing it again: 800 x 600 to 1600 x 1200 doubles every pixel.
  open("size 800 600\n");
  TEXT_MENUS::ERASE();
  WS::SET_COLOR(0, 0, 0);
  for (int32_t k = 0; k < (1 << 19) + 1; ++k) WS::PUT_PIXEL(700, 500);
  WS::RECTANGLE(true, 100, 100, 199, 149);
  WS::ADD_CAPTION("Back", 150, 125, WS::CaptionKind::OTHER, 0, {100, 100, 199, 149});
  WS::RESIZE(1600, 1200);
  ASSERT_EQ(WS::WIDTH, 1600);
  ASSERT_EQ(WS::HEIGHT, 1200);
  EXPECT_EQ(WS::PIXEL(200, 200), BLACK);
  EXPECT_EQ(WS::PIXEL(399, 299), BLACK);
  EXPECT_EQ(WS::PIXEL(400, 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(WS::PIXEL(199, 199) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(WS::PIXEL(1400, 1000), BLACK);
  ASSERT_EQ(WS::CAPTIONS.size(), 1u);
  EXPECT_EQ(WS::CAPTIONS[0].x, 300);
  EXPECT_EQ(WS::CAPTIONS[0].y, 250);
  EXPECT_EQ(WS::CAPTIONS[0].box.x0, 200);
  EXPECT_EQ(WS::CAPTIONS[0].box.y1, 298);
}

TEST_F(Reading, APageDrawnAgainReadsAtItsNewPlaces) {
  // A grid page given twice the width and height reads the same, its texts on the cells
  // of the new size.
  open("size 1024 768\n");
  TEXT_MENUS::ERASE();
  write(1, 1, "*** KORVEX ***");
  write(7, 1, "           Exit from the program.", RED);
  const auto before = lines();
  WS::RESIZE(2048, 1536);
  EXPECT_EQ(lines(), before);
  // The grid follows the window as at start-up: rows of (1536 - 110) / 25.5 pixels.
  EXPECT_EQ(TS::ROW_HEIGHT, static_cast<int32_t>((1536.0f - 110.0f) / 25.5f));
  int32_t x = 0, y = 0;
  TS::FIND_TEXT_COORDINATES(7, 12, x, y);
  bool found = false;
  for (const auto& line : WS::READING()) {
    for (const WS::ReadItem& item : line) {
      if (item.text != "Exit from the program.") continue;
      found = true;
      EXPECT_EQ(item.box.x0, x);
      EXPECT_EQ(item.box.y0, y);
      EXPECT_EQ(item.color, RED);
    }
  }
  EXPECT_TRUE(found);
}
