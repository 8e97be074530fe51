// Rectangular axes: tick spacing, decimals, label texts, curves with gaps and clipping.
#include "graphs/rectangular_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/plot/tek613.h"
#include "screen/plot/zoom_window.h"

namespace RP = RECTANGULAR_PLOT_CLASS;

namespace {

TEST(RectangularPlot, TickSpacingOverTheWholeTable) {
  struct Case {
    float range, delta;
    int32_t minor;
  };
  // Each row of the spacing table at its lower bound and just below the next, and the
  // default R / 5 with one minor tick outside 0.01..10000.
  const Case cases[] = {
      {10000.0f, 1000.0f, 4}, {5000.0f, 1000.0f, 4}, {4999.0f, 500.0f, 4}, {2000.0f, 500.0f, 4},
      {1999.0f, 200.0f, 3},   {1000.0f, 200.0f, 3},  {999.0f, 100.0f, 4},  {500.0f, 100.0f, 4},
      {499.0f, 50.0f, 4},     {200.0f, 50.0f, 4},    {199.0f, 20.0f, 3},   {100.0f, 20.0f, 3},
      {99.0f, 10.0f, 4},      {50.0f, 10.0f, 4},     {49.0f, 5.0f, 4},     {20.0f, 5.0f, 4},
      {19.0f, 2.0f, 3},       {10.0f, 2.0f, 3},      {9.0f, 1.0f, 4},      {5.0f, 1.0f, 4},
      {3.0f, 0.5f, 4},        {2.0f, 0.5f, 4},       {1.5f, 0.2f, 3},      {1.0f, 0.2f, 3},
      {0.7f, 0.1f, 4},        {0.5f, 0.1f, 4},       {0.3f, 0.05f, 4},     {0.2f, 0.05f, 4},
      {0.15f, 0.02f, 3},      {0.1f, 0.02f, 3},      {0.07f, 0.01f, 4},    {0.05f, 0.01f, 4},
      {0.03f, 0.005f, 4},     {0.02f, 0.005f, 4},    {0.015f, 0.002f, 3},  {0.01f, 0.002f, 3},
      {20000.0f, 4000.0f, 1}, {0.005f, 0.001f, 1},
  };
  for (const Case& c : cases) {
    float delta = 0.0f;
    int32_t minor = 0;
    RP::SETDELTA(0.0f, c.range, delta, minor);
    EXPECT_FLOAT_EQ(delta, c.delta) << c.range;
    EXPECT_EQ(minor, c.minor) << c.range;
    RP::SETDELTA(c.range, 0.0f, delta, minor);  // either order
    EXPECT_FLOAT_EQ(delta, c.delta) << c.range;
  }
}

TEST(RectangularPlot, DecimalsNeeded) {
  const std::pair<float, int32_t> cases[] = {{2.5f, 1}, {0.25f, 2}, {0.125f, 3}, {3.0f, 0}, {-0.5f, 1}, {0.0f, 0}};
  for (const auto& [x, n] : cases) {
    int32_t got = -1;
    RP::FNDN(x, got);
    EXPECT_EQ(got, n) << x;
  }
  int32_t n = -1;
  RP::FNDDIGITS(0.0f, 0.05f, n);
  EXPECT_EQ(n, 2);
}

TEST(RectangularPlot, LabelTextsAreCleanedUp) {
  const struct {
    float value;
    int32_t decimals;
    const char* text;
  } cases[] = {
      {0.0f, 2, "0"},           {150000.0f, 0, "0.15E+6"}, {0.0005f, 3, "0.5E-3"}, {0.5f, 1, "0.5"},
      {-0.5f, 1, "-0.5"},       {12.0f, 0, "12"},          {2.25f, 2, "2.25"},     {1.0e-7f, 0, "0"},
      {-250000.0f, 0, "-0.25E+6"},
  };
  for (const auto& c : cases) {
    FText<14> text;
    int32_t len = 0;
    RP::AXISSTRING(text, c.value, c.decimals, len);
    EXPECT_EQ(std::string(text.trimmed()), c.text) << c.value;
    EXPECT_EQ(len, static_cast<int32_t>(std::string(c.text).size())) << c.value;
  }
  FText<14> zero("0.");
  RP::FIX0(zero);
  EXPECT_EQ(std::string(zero.view()), " 0            ");
  FText<14> centred("12");
  int32_t odd = -1;
  RP::CENTRE(centred, 14, odd);
  EXPECT_EQ(std::string(centred.view()), "      12      ");
  EXPECT_EQ(odd, 0);
  centred = "125";
  RP::CENTRE(centred, 14, odd);
  EXPECT_EQ(std::string(centred.view()), "      125     ");  // 11 free: 5 + 1 to the left
  EXPECT_EQ(odd, 1);
}

// A frame of 1000 x 1000 plot units at the origin showing data 0..10 both ways.
void unit_frame() {
  RP::GRAPH_FRAME frame;
  frame.FRAME_XLO = 0.0f;
  frame.FRAME_XHI = 1000.0f;
  frame.FRAME_YLO = 0.0f;
  frame.FRAME_YHI = 1000.0f;
  frame.DATA_XMIN = 0.0f;
  frame.DATA_YMIN = 0.0f;
  frame.XSCALE = 100.0f;
  frame.YSCALE = 100.0f;
  RP::SET_FRAME(frame);
  ZOOM_WINDOW::ZOOMCLIP(-2000.0f, -2000.0f, 2000.0f, 2000.0f);
}

// The strokes drawn since the capture started, as text "x0,y0-x1,y1 ...".
std::string strokes() {
  std::string s;
  for (int32_t i = 1; i <= TEK613::DRAWN_COUNT; ++i) {
    const TEK613::DRAWN_ITEM& d = TEK613::DRAWN(i);
    if (d.box) continue;
    s += std::to_string(static_cast<int>(d.x0)) + "," + std::to_string(static_cast<int>(d.y0)) + "-" +
         std::to_string(static_cast<int>(d.x1)) + "," + std::to_string(static_cast<int>(d.y1)) + " ";
  }
  return s;
}

TEST(RectangularPlot, CurvesWithGapsAndSegmentsBeyondOneSide) {
  unit_frame();
  TEK613::START_CAPTURE();
  RP::RECST(1.0f, 1.0f);
  RP::RECLIN(2.0f, 2.0f, 0);
  RP::RECLIN(3.0f, RP::GAP, 0);  // a gap: nothing drawn
  RP::RECLIN(4.0f, 4.0f, 0);     // starts afresh after the gap
  RP::RECLIN(5.0f, 5.0f, 0);
  RP::RECLIN(-1.0f, 5.0f, 0);    // crosses the left edge: drawn, left to the clipping
  RP::RECLIN(-2.0f, 6.0f, 0);    // wholly left of the frame: not drawn
  RP::RECLIN(-3.0f, 20.0f, 0);   // both left (and above): not drawn
  TEK613::STOP_CAPTURE();
  EXPECT_EQ(strokes(), "100,100-200,200 400,400-500,500 500,500--100,500 ");
}

TEST(RectangularPlot, DashedSegmentsRestartTheirPattern) {
  unit_frame();
  TEK613::START_CAPTURE();
  RP::RECST(0.0f, 0.0f);
  RP::RECLIN(3.0f, 0.0f, 1);  // 300 units: dashes of 90 with gaps of 50, the last one cut
  RP::RECLIN(3.5f, 0.0f, 4);  // 50 units: dashes of 10 with gaps of 30
  TEK613::STOP_CAPTURE();
  EXPECT_EQ(strokes(), "0,0-90,0 140,0-230,0 280,0-300,0 300,0-310,0 340,0-350,0 ");
}

// A curve cut at the frame: a dip below the foot from (1, 5) through (2, -5) back to
// (3, 5) leaves the foot at x = 150 and comes back at x = 250 (halfway along each
// segment, a unit beyond the foot 0.1 further); each gets an arrow, a stroke straight
// down to the foot; a narrow dip gets one arrow for both; nothing shows below the foot.
TEST(RectangularPlot, ACurveCutAtTheFrameIsMarkedWhereItLeaves) {
  struct Case {
    float from, dip, to;
    std::vector<float> arrows;  // x of each arrow's tip on the foot
  };
  const std::vector<Case> cases = {
      {1.0f, 2.0f, 3.0f, {150.1f, 249.9f}},  // 100 apart: two arrows
      {1.0f, 1.2f, 1.4f, {110.02f}},         // 20 apart: one
  };
  for (const Case& c : cases) {
    unit_frame();
    ZOOM_WINDOW::ZOOMCLIP(0.0f, 0.0f, 1000.0f, 1000.0f);
    {
      const RP::CURVES curves({.MARK_EXITS = true});
      TEK613::START_CAPTURE();
      RP::RECST(c.from, 5.0f);
      RP::RECLIN(c.dip, -5.0f, 0);
      RP::RECLIN(c.to, 5.0f, 0);
      TEK613::STOP_CAPTURE();
    }
    std::vector<float> tips;
    for (int32_t i = 1; i <= TEK613::DRAWN_COUNT; ++i) {
      const TEK613::DRAWN_ITEM& d = TEK613::DRAWN(i);
      EXPECT_GE(std::min(d.y0, d.y1), 0.0f) << c.dip;
      if (d.x0 == d.x1) {
        EXPECT_EQ(std::min(d.y0, d.y1), 0.0f);  // the tip on the foot
        EXPECT_GT(std::max(d.y0, d.y1), 20.0f);  // and seen above it
        tips.push_back(d.x0);
      }
    }
    ASSERT_EQ(tips.size(), c.arrows.size()) << c.dip;
    for (size_t k = 0; k < tips.size(); ++k) EXPECT_NEAR(tips[k], c.arrows[k], 0.5f) << c.dip;  // to the unit
  }
}

// A curve's style holds while its CURVES lives, the one before it again after: a
// dip below the foot is marked inside the outer style, not after it ends.
TEST(RectangularPlot, CurveStylesNestAndEnd) {
  auto dip_strokes = [] {
    TEK613::START_CAPTURE();
    RP::RECST(1.0f, 5.0f);
    RP::RECLIN(2.0f, -5.0f, 0);
    RP::RECLIN(3.0f, 5.0f, 0);
    TEK613::STOP_CAPTURE();
    return TEK613::DRAWN_COUNT;
  };
  unit_frame();
  ZOOM_WINDOW::ZOOMCLIP(0.0f, 0.0f, 1000.0f, 1000.0f);
  const int32_t plain = dip_strokes();
  int32_t marked = 0, afterInner = 0;
  {
    const RP::CURVES outer({.MARK_EXITS = true});
    marked = dip_strokes();
    { const RP::CURVES inner({.DASHES_CONTINUE = true}); }
    afterInner = dip_strokes();
  }
  EXPECT_EQ(plain, 2);               // the two strokes of the dip, cut at the foot
  EXPECT_EQ(marked, plain + 2 * 3);  // and two arrows of three strokes each
  EXPECT_EQ(afterInner, marked);
  EXPECT_EQ(dip_strokes(), plain);
}

// A frame over a range gets the table's spacing and the decimals its ticks need:
// 0..3 ticks every 0.5 with 4 minor ticks (one decimal), 0..0.3 every 0.05 with 4
// (two decimals).
TEST(RectangularPlot, AFrameOverRangesTakesTheirTicks) {
  const RP::GRAPH_FRAME f = RP::AXES_FOR(0.0f, 3.0f, 0.0f, 0.3f);
  EXPECT_FLOAT_EQ(f.XDELTA, 0.5f);
  EXPECT_EQ(f.NXMINOR, 4);
  EXPECT_EQ(f.XDECIMALS, 1);
  EXPECT_FLOAT_EQ(f.YDELTA, 0.05f);
  EXPECT_EQ(f.NYMINOR, 4);
  EXPECT_EQ(f.YDECIMALS, 2);
  EXPECT_EQ(f.XORIGIN, 0.0f);
  EXPECT_EQ(f.YORIGIN, 0.0f);
}

TEST(RectangularPlot, ArrowPointsDownAtTheFrame) {
  unit_frame();
  TEK613::START_CAPTURE();
  RP::TEKARROW(500.0f, 2000.0f);  // above the frame: held at its top
  TEK613::STOP_CAPTURE();
  EXPECT_EQ(TEK613::DRAWN_COUNT, 7 + 7 + 5);
  EXPECT_EQ(TEK613::DRAWN(4).x0, 500.0f);
  EXPECT_EQ(TEK613::DRAWN(4).y0, 1150.0f);
  EXPECT_EQ(TEK613::DRAWN(4).y1, 1000.0f);
}

}  // namespace
