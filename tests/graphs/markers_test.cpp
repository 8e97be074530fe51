// Markers on a curve of the graph store: reading the curve, keeping the markers valid,
// and the snap to a crossing.
#include "graphs/markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphs/rectangular_plot.h"
#include "menus/std_menus.h"

namespace RP = RECTANGULAR_PLOT_CLASS;
namespace MK = MARKERS_CLASS;

namespace {

// A sine over 0..10 in 1001 samples; the axes over its range.
void sine_curve() {
  RP::NPOINTS = 1001;
  for (int32_t k = 1; k <= RP::NPOINTS; ++k) {
    RP::XDATA(k) = 0.01f * static_cast<float>(k - 1);
    RP::DATA1(k) = std::sin(RP::XDATA(k));
  }
  RP::GRAPH_FRAME frame;
  frame.XAXLO = 0.0f;
  frame.XAXHI = 10.0f;
  frame.YAXLO = -1.0f;
  frame.YAXHI = 1.0f;
  RP::SET_FRAME(frame);
  MK::YTOL = std::fabs(frame.YAXHI - frame.YAXLO) * 0.001f;
}

TEST(Markers, CurveValuesBetweenAndBeyondTheSamples) {
  sine_curve();
  float y = 0.0f;
  MK::FIND_DATA(-5.0f, y);
  EXPECT_EQ(y, RP::DATA1(1));
  MK::FIND_DATA(10.0f, y);
  EXPECT_EQ(y, RP::DATA1(1001));  // the last sample
  MK::FIND_DATA(50.0f, y);
  EXPECT_EQ(y, RP::DATA1(1001));
  MK::FIND_DATA(0.015f, y);  // halfway between samples 2 and 3
  EXPECT_NEAR(y, (std::sin(0.01f) + std::sin(0.02f)) / 2.0f, 1e-6f);
  MK::FIND_DATA(1.0f, y);
  EXPECT_NEAR(y, std::sin(1.0f), 1e-5f);
}

TEST(Markers, MarkersAreKeptOrderedAndInsideTheData) {
  sine_curve();
  const struct {
    float x1, x2, want1, want2;
  } cases[] = {
      {-3.0f, 40.0f, 0.0f, 10.0f},  // outside the data: clamped to the first and last sample
      {7.0f, 2.0f, 2.0f, 7.0f},     // crossed: exchanged
      {0.0f, 0.0f, 0.0f, 10.0f},    // equal at the start: spread over the data
      {5.0f, 5.0f, 4.5f, 5.5f},     // equal elsewhere: 10 % apart either way
  };
  for (const auto& c : cases) {
    MK::XMARKER(1) = c.x1;
    MK::XMARKER(2) = c.x2;
    MK::CHECK_MARKERS();
    EXPECT_FLOAT_EQ(MK::XMARKER(1), c.want1) << c.x1 << " " << c.x2;
    EXPECT_FLOAT_EQ(MK::XMARKER(2), c.want2) << c.x1 << " " << c.x2;
  }
}

TEST(Markers, SnapFindsWhereTheCurveCrossesAValue) {
  sine_curve();
  // sin x = 0.5 at pi/6 and 5 pi/6. At 2.0 the curve falls toward 0.5: the search walks
  // right to 5 pi/6 = 2.618.
  float x = 2.0f;
  MK::FIND_SNAP_VALUE(x, 0.5f);
  EXPECT_NEAR(x, 5.0f * 3.14159265f / 6.0f, 0.01f);
  x = 0.2f;  // on the rising side: pi / 6 = 0.5236
  MK::FIND_SNAP_VALUE(x, 0.5f);
  EXPECT_NEAR(x, 3.14159265f / 6.0f, 0.01f);
  x = 3.0f;  // already there within the tolerance: stays
  MK::FIND_SNAP_VALUE(x, std::sin(3.0f));
  EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST(Markers, ASnapValueTheCurveNeverReachesLeavesTheMarker) {
  sine_curve();
  std::FILE* said = std::tmpfile();
  STD_MENUS::MESSAGE_STREAM = said;  // no window: the message goes to the stream
  float x = 2.0f;
  MK::FIND_SNAP_VALUE(x, 3.0f);
  STD_MENUS::MESSAGE_STREAM = stderr;
  EXPECT_FLOAT_EQ(x, 2.0f);
  std::rewind(said);
  char text[200] = {};
  std::string all;
  while (std::fgets(text, sizeof text, said) != nullptr) all += text;
  std::fclose(said);
  EXPECT_NE(all.find("ERROR: SNAP FAILS TO FIND YOUR VALUE..."), std::string::npos) << all;
}

}  // namespace
