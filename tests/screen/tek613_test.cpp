// Plot layer, clipping, circles and drawing files. Expected records are written by
// hand from the record layouts.
#include "screen/plot/tek613.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../test_support.h"
#include "screen/plot/jkshell.h"
#include "screen/plot/shapes.h"
#include "screen/plot/the_qcharacters.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/plot/zoom_window.h"
#include "screen_fixture.h"

namespace WS = WINDOW_SYSTEM;

namespace {

class PlotLayer : public OffscreenPage {
 protected:
  void start_recording(const char* name) {
    TEK613::RECORDING = 1;
    TEK613::DRAWING_FILE = std::fopen(name, "w");
  }
  std::string stop_recording(const char* name) {
    std::fclose(TEK613::DRAWING_FILE);
    TEK613::DRAWING_FILE = nullptr;
    TEK613::RECORDING = 0;
    return read_whole_file(name);
  }
  // Ink (anything not white) within one pixel of the plot point (u, v).
  static bool inked_near(float u, float v) {
    int32_t x = 0, y = 0;
    THE_QGRAPHICS_SCREEN::QSCALE(u, v * TEK613::ASPECT, x, y);
    for (int32_t dy = -1; dy <= 1; ++dy) {
      for (int32_t dx = -1; dx <= 1; ++dx) {
        if (WS::PIXEL(x + dx, y + dy) != 0xFFFFFF) return true;
      }
    }
    return false;
  }
  ScratchDir dir_;
};

TEST_F(PlotLayer, SmallPictureRecordsAsLaidOut) {
  open("size 1920 1080\n");
  start_recording("pic.fnr");
  TEK613::TEKMODE(0);
  TEK613::LCBAR(4);
  TEK613::TEKPLOT(-100.0f, 50.0f);
  TEK613::TEKVECT(200.5f, -75.5f);   // rounds half away from zero: 201, -76
  TEK613::TEKVECT(200.7f, -75.8f);   // the same rounded point: no record
  TEK613::TEKCHAR(8, 0, "Hi", 2);
  SHAPES::CIRCLE(0.0f, 0.0f, 100.0f, 0.0f, 100.0f, 0.0f);  // full circle: end taken one unit lower
  TEK613::TEKFLUSH(1);
  const std::string expected =
      "CM\n"
      "CM \n"
      "CM\n"
      "SC BAR   4\n"
      "LI  -100    50   201   -76     0\n"
      "CH   201   -76  8 S 0 Hi\n"
      "CI     0     0   100     0   100    -1 \n"
      "CM\n"
      "CM\n";
  EXPECT_EQ(stop_recording("pic.fnr"), expected);
}

// A stroke far off the screen (a locus of a huge reflection coefficient) is recorded as
// its part within +-9999, which I5 holds; one that stays out there is not recorded.
TEST_F(PlotLayer, StrokesBeyondTheRecordsFieldsAreCut) {
  open("size 1920 1080\n");
  start_recording("far.fnr");
  TEK613::TEKPLOT(0.0f, 0.0f);
  TEK613::TEKVECT(20000.0f, 0.0f);      // cut at x = 9999
  TEK613::TEKVECT(20000.0f, -50000.0f); // wholly beyond: nothing
  TEK613::TEKVECT(1.0e30f, 1.0e30f);    // far, far away: nothing, and no overflow
  TEK613::TEKPLOT(-12000.0f, -12000.0f);
  TEK613::TEKVECT(12000.0f, 12000.0f);  // through the middle: both ends cut
  EXPECT_EQ(stop_recording("far.fnr"), "LI     0     0  9999     0     0\nLI -9999 -9999  9999  9999     0\n");
}

TEST_F(PlotLayer, TextEdgeCases) {
  open("size 1920 1080\n");
  start_recording("text.fnr");
  TEK613::TEKPLOT(0.0f, 0.0f);
  TEK613::TEKCHAR(10, 1, "abc", 0);  // nothing drawn, the record has no characters
  EXPECT_EQ(std::count(WS::FRAMEBUFFER.begin(), WS::FRAMEBUFFER.end(), 0xFFFFFFu),
            static_cast<long>(WS::FRAMEBUFFER.size()));
  EXPECT_EQ(stop_recording("text.fnr"), "CH     0     0 10 S 1 \n");

  // Direction 5 writes as direction 3: downward.
  for (int32_t d : {3, 5}) {
    TEK613::TEKPLOT(0.0f, 0.0f);
    TEK613::TEKCHAR(7, d, "AB", 2);
    float x = 0, y = 0;
    TEK613::TEKWHERE(x, y);
    EXPECT_NEAR(x, 0.0f, 1e-3f) << d;
    EXPECT_NEAR(y, -5.0f - 2.0f * 45.0f, 1e-3f) << d;  // start offset 7/1.4, two full advances of 45
  }

  // Characters outside the table advance by the full spacing without strokes.
  const std::vector<uint32_t> before = WS::FRAMEBUFFER;
  TEK613::TEKPLOT(500.0f, 500.0f);
  TEK613::TEKCHAR(14, 0, "[ ~", 3);
  EXPECT_TRUE(WS::FRAMEBUFFER == before);
  float x = 0, y = 0;
  TEK613::TEKWHERE(x, y);
  EXPECT_NEAR(x, 500.0f + 10.0f + 3.0f * 90.0f, 1e-3f);
  // Proportional spacing: "i" (narrowing 4) advances 90 - 4 * 10 units at size 14.
  TEK613::TEKPLOT(0.0f, 0.0f);
  TEK613::TEKCHAR(14, 0, "i", 1);
  TEK613::TEKWHERE(x, y);
  EXPECT_NEAR(x, 10.0f + 50.0f, 1e-3f);
}

TEST_F(PlotLayer, GlyphStrokesWhereTheTableSays) {
  // "L" is 09 00 60: at size 14 a unit is 10, so a stem from (0, 90) to (0, 0) and a
  // foot to (60, 0) from the character origin, 10 units right of the pen.
  open("size 1920 1080\n");
  TEK613::TEK_SET_ASPECT(1.0f);
  TEK613::TEKPLOT(-400.0f, 0.0f);
  TEK613::TEKCHAR(14, 0, "L", 1);
  EXPECT_TRUE(inked_near(-390.0f, 90.0f));
  EXPECT_TRUE(inked_near(-390.0f, 45.0f));
  EXPECT_TRUE(inked_near(-390.0f, 0.0f));
  EXPECT_TRUE(inked_near(-330.0f, 0.0f));
  EXPECT_FALSE(inked_near(-350.0f, 45.0f));
  // Turned a quarter anticlockwise (direction 1), the stem lies along -x from the origin
  // 10 units above the pen, and the foot runs upward.
  TEK613::TEKPLOT(400.0f, 0.0f);
  TEK613::TEKCHAR(14, 1, "L", 1);
  EXPECT_TRUE(inked_near(310.0f, 10.0f));
  EXPECT_TRUE(inked_near(400.0f, 10.0f));
  EXPECT_TRUE(inked_near(400.0f, 70.0f));
  EXPECT_FALSE(inked_near(460.0f, 10.0f));
}

TEST(Clipping, SegmentsAgainstTheStandardScreen) {
  const JKSHELL::ClipRect screen{-2350.0f, -1250.0f, 2350.0f, 1250.0f};
  struct Case {
    float x0, y0, x1, y1;
    bool drawn;
    float ex0, ey0, ex1, ey1;
  };
  const Case cases[] = {
      {0, 0, 3000, 0, true, 0, 0, 2350, 0},
      {-3000, 2000, 3000, 2000, false, 0, 0, 0, 0},          // wholly above
      {100, -2000, 100, 2000, true, 100, -1250, 100, 1250},   // vertical, both ends outside
      {100, 0, 100, 2000, true, 100, 0, 100, 1250},           // vertical, one end outside
      {-3000, 0, 3000, 0, true, -2350, 0, 2350, 0},           // horizontal through
      {0, 0, 3000, 3000, true, 0, 0, 1250, 1250},             // corner region: top edge
      {-3000, -1000, 0, 0, true, -2350, -2350.0f / 3.0f, 0, 0},
      {-3000, -2000, -2500, 3000, false, 0, 0, 0, 0},         // both left
      {-2000, -3000, 3000, 2000, true, -250, -1250, 2250, 1250},  // y = x - 1000 through two corners
      // An end that is no finite number draws nothing (and never stops the program).
      {0, 0, NAN, NAN, false, 0, 0, 0, 0},
      {NAN, 0, 0, 0, false, 0, 0, 0, 0},
      {0, 0, INFINITY, 100, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    float ex0, ey0, ex1, ey1;
    const bool drawn = JKSHELL::CLIP_SEGMENT(screen, c.x0, c.y0, c.x1, c.y1, ex0, ey0, ex1, ey1);
    ASSERT_EQ(drawn, c.drawn) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    if (!drawn) continue;
    EXPECT_NEAR(ex0, c.ex0, 0.01f);
    EXPECT_NEAR(ey0, c.ey0, 0.01f);
    EXPECT_NEAR(ex1, c.ex1, 0.01f);
    EXPECT_NEAR(ey1, c.ey1, 0.01f);
  }
}

TEST_F(PlotLayer, ClipperKeepsTheLastPointAndGraphWindowRecordsTheVisiblePart) {
  open("size 1920 1080\n");
  JKSHELL::JMOVE(-3000.0f, 2000.0f);
  JKSHELL::JDRAW(3000.0f, 2000.0f);
  EXPECT_EQ(JKSHELL::LAST_X, 3000.0f);
  EXPECT_EQ(JKSHELL::LAST_Y, 2000.0f);

  start_recording("graph.fnr");
  ZOOM_WINDOW::ZOOMCLIP(-1880.0f, -1248.0f, 1870.0f, 1245.0f);
  ZOOM_WINDOW::PLT(-2000.0f, 0.0f);
  ZOOM_WINDOW::VCT(0.0f, 0.0f);
  ZOOM_WINDOW::VCT(0.0f, 2000.0f);
  ZOOM_WINDOW::VCT(100.0f, 3000.0f);  // wholly outside: nothing
  EXPECT_EQ(stop_recording("graph.fnr"),
            "LI -1880     0     0     0     0\n"
            "LI     0     0     0  1245     0\n");
}

TEST_F(PlotLayer, Circles) {
  open("size 1920 1080\n");
  TEK613::TEK_SET_ASPECT(1.0f);
  SHAPES::CIRCLE(0.0f, 0.0f, 500.0f, 0.0f, 500.0f, 0.0f);
  for (float a = 0.0f; a < 6.28f; a += 0.3f) {
    EXPECT_TRUE(inked_near(500.0f * std::cos(a), 500.0f * std::sin(a))) << a;
  }
  WS::CLEAR();
  // A quarter turn anticlockwise from the start.
  SHAPES::CIRCLE(0.0f, 0.0f, 500.0f, 0.0f, 0.0f, 500.0f);
  EXPECT_TRUE(inked_near(353.55f, 353.55f));
  EXPECT_TRUE(inked_near(0.0f, 500.0f));
  EXPECT_FALSE(inked_near(-500.0f, 0.0f));
  EXPECT_FALSE(inked_near(0.0f, -500.0f));
  // Centre and start on the same rounded point: nothing at all.
  WS::CLEAR();
  const std::vector<uint32_t> blank = WS::FRAMEBUFFER;
  SHAPES::CIRCLE(10.2f, 10.2f, 10.4f, 9.6f, 0.0f, 0.0f);
  EXPECT_TRUE(WS::FRAMEBUFFER == blank);
  // Steps: 0.1 (R - 5) + 5 over R, at most 10 degrees.
  EXPECT_FLOAT_EQ(SHAPES::CIRCLE_STEP(5.0f), 0.17453294f);
  EXPECT_FLOAT_EQ(SHAPES::CIRCLE_STEP(100.0f), 0.145f);
  EXPECT_FLOAT_EQ(SHAPES::CIRCLE_STEP(1000.0f), 0.1045f);
}

TEST_F(PlotLayer, EveryGlyphInFourDirections) {
  // The picture to look at: every character at sizes 5, 8 and 14, in all four directions.
  open("size 1920 1080\n");
  TEK613::TEK_SET_ASPECT(1.0f);
  std::string all;
  for (int c = 33; c <= 126; ++c) all.push_back(static_cast<char>(c));
  const int32_t sizes[3] = {5, 8, 14};
  const float rows[3] = {1170.0f, 1000.0f, 760.0f};
  for (int32_t k = 0; k < 3; ++k) {
    TEK613::TEKPLOT(-2100.0f, rows[k]);
    TEK613::TEKCHAR(sizes[k], 0, all.substr(0, 47), 47);
    TEK613::TEKPLOT(-2100.0f, rows[k] - 12.0f * static_cast<float>(sizes[k]));
    TEK613::TEKCHAR(sizes[k], 0, all.substr(47), static_cast<int32_t>(all.size()) - 47);
  }
  TEK613::TEKPLOT(2100.0f, 300.0f);
  TEK613::TEKCHAR(14, 2, "Upside down, right to left: KORVEX 123", 38);
  TEK613::TEKPLOT(-2250.0f, -1200.0f);
  TEK613::TEKCHAR(14, 1, "Reading upward: ABC abc 0123", 28);
  TEK613::TEKPLOT(2250.0f, 600.0f);
  TEK613::TEKCHAR(14, 3, "Reading downward: xyz", 21);
  TEK613::TEKPLOT(-1800.0f, -300.0f);
  TEK613::TEKCHAR(14, 0, "Quarter-wave transformer. Z0 = 50 ohm, f = 300 MHz", 51);
  TEK613::TEKPLOT(-1800.0f, -450.0f);
  TEK613::TEKCHAR(8, 0, "The quick brown fox jumps over the lazy dog. (0.25 wavelength)", 62);
  const std::string shot = (dir_.path() / "glyphs.png").string();
  ASSERT_TRUE(WS::SAVE_PNG(shot));
  keep_shot(shot, "glyphs.png");
}

}  // namespace
