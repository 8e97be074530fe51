// Smith chart geometry: angles, the length for a target angle, the dense grid, texts.
#include "menus/companion_pages.h"
#include "smith/smith_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "program_fixture.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/window_system.h"

namespace SC = SMITH_CHART_CLASS;
namespace TL = TL_SOLVER_CLASS;

namespace {

TEST(SmithChart, AnglesInDegrees) {
  const struct {
    float x, y, angle;
  } cases[] = {{0, 0, 0}, {-1, 0, 180}, {0, -1, -90}, {0, 2, 90}, {3, 0, 0}, {1, 1, 45}, {-1, -1, -135}};
  for (const auto& c : cases) {
    float a = 1.0e9f;
    SC::INVTAN(c.x, c.y, a);
    EXPECT_NEAR(a, c.angle, 1e-4) << c.x << "," << c.y;
  }
  const std::pair<float, float> principal[] = {{540, 180}, {-190, 170}, {90, 90}, {-720, 0}, {190, -170}, {-540, -180}};
  for (const auto& [a, b] : principal) {
    float got = 0.0f;
    SC::ANGLE_PRINCIPAL_VALUE(a, got);
    EXPECT_FLOAT_EQ(got, b) << a;
  }
  // Angles of lines many wavelengths long, where a step of 360 changes nothing: 3e10 is
  // 83333333 turns and 120 degrees, and as a float 30000001024: 64 degrees.
  float got = 0.0f;
  SC::ANGLE_PRINCIPAL_VALUE(3.0e10f, got);
  EXPECT_NEAR(got, 64.0f, 1e-3f);
  SC::ANGLE_PRINCIPAL_VALUE(-1.0e30f, got);
  EXPECT_LE(std::fabs(got), 180.0f);
}

// Line 1 of 1 m at 300 MHz, 3e8 m/s: a wavelength of 1 m, beta = 2 pi rad/m. Turning
// the input point by an angle d takes a length d / (2 beta) = d / 720 wavelengths.
TEST(SmithChart, LengthForATargetAngle) {
  load_module_template(1);
  TL::FREQ = 300.0f;
  TL::USPEED(1) = 3.0e8f;
  EXPECT_FALSE(TL::SOLVE());
  const struct {
    float old, load, target, length;
  } cases[] = {
      {0.10f, 60.0f, -30.0f, 90.0f / 720.0f},          // 0.125: clockwise by 90 degrees
      {0.80f, 60.0f, -30.0f, 90.0f / 720.0f + 0.5f},   // the candidate within a quarter wave of the old
      {0.10f, -30.0f, 60.0f, 0.5f - 90.0f / 720.0f},   // negative at first: half a wavelength on
      {0.40f, 60.0f, 60.0f, 0.5f},                     // the load angle itself: half a wavelength, not 0
      {1.30f, 60.0f, 60.0f, 1.5f},                     // ... or the multiple nearest the old length
  };
  for (const auto& c : cases) {
    TL::LENGTH(1) = c.old;
    SC::RESET_LINE_LENGTH(c.load, c.target, 1);
    EXPECT_NEAR(TL::LENGTH(1), c.length, 1e-5) << c.old << " " << c.load << " " << c.target;
  }
  // A line a million wavelengths long: the length stays within a quarter wave of it.
  TL::LENGTH(1) = 1.0e6f;
  SC::RESET_LINE_LENGTH(60.0f, -30.0f, 1);
  EXPECT_NEAR(TL::LENGTH(1), 1.0e6f, 0.25f + 0.125f);
}

TEST(SmithChart, DenseGridValues) {
  SC::GRID_VALUES values;
  int32_t count = 0;
  SC::DENSE_GRID_VALUES(1, values, count);
  ASSERT_EQ(count, 58);
  EXPECT_NEAR(values(1), 0.02f, 1e-6);
  EXPECT_NEAR(values(10), 0.2f, 1e-5);   // just below 0.2 in single precision: drawn
  EXPECT_NEAR(values(11), 0.24f, 1e-5);
  EXPECT_NEAR(values(58), 15.0f, 1e-5);
  for (int32_t k = 1; k <= count; ++k) {
    for (float absent : {0.5f, 1.0f, 2.0f, 4.0f, 8.0f}) EXPECT_NE(values(k), absent);
  }
  SC::DENSE_GRID_VALUES(2, values, count);
  ASSERT_EQ(count, 59);
  EXPECT_NEAR(values(20), 0.6f, 1e-5);   // 0.2 + 10 x 0.04, just below 0.6: drawn
}

// The reactance arcs on the impedance chart: none comes nearer the open-circuit point
// than the circle r = 0.9, and those above about 4.36 draw nothing at all.
TEST(SmithChart, DenseArcsStopShortOfTheOpenCircuit) {
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 1;
  SC::CHART_X0 = 450.0f;
  SC::CHART_RADIUS = 1050.0f;
  SC::GRID_VALUES values;
  int32_t count = 0;
  SC::DENSE_GRID_VALUES(2, values, count);
  int32_t silent = 0;
  for (int32_t k = 1; k <= count; ++k) {
    TEK613::START_CAPTURE();
    SC::XCIRCLE(values(k), 0);
    TEK613::STOP_CAPTURE();
    // (a^2 - 1) / (a^2 + 1) = 0.9 at a = sqrt(19) = 4.359
    if (values(k) > 4.36f) {
      EXPECT_EQ(TEK613::DRAWN_COUNT, 0) << values(k);
      ++silent;
    } else {
      EXPECT_GT(TEK613::DRAWN_COUNT, 0) << values(k);
    }
    for (int32_t d = 1; d <= TEK613::DRAWN_COUNT; ++d) {
      for (float x : {TEK613::DRAWN(d).x0, TEK613::DRAWN(d).x1}) EXPECT_LE((x - 450.0f) / 1050.0f, 0.9f + 1e-5f);
    }
  }
  EXPECT_EQ(silent, 14);  // 4.5 to 7.5 and 9 to 15, seven each
}

TEST(SmithChart, ComplexTexts) {
  EXPECT_EQ(SC::MAKE_COMPLEX_STRING(cplx(50.0f, -25.0f)), "50.000-j25.000");
  EXPECT_EQ(SC::MAKE_COMPLEX_STRING(cplx(-3.5f, 0.0f)), "-3.500+j0.000");
  EXPECT_EQ(SC::MAKE_COMPLEX_STRING(cplx(12345.0f, 20000.0f)), "0.1234500E+05+j0.2000000E+05");
  EXPECT_EQ(SC::MAKE_MAG_AND_ANGLE_STRING(cplx(0.0f, 0.5f)), "0.50000 angle    90.0 degrees.");
  EXPECT_EQ(SC::MAKE_MAG_AND_ANGLE_STRING(cplx(-1.0f, 0.0f)), "1.00000 angle   180.0 degrees.");
}

// A line 1e30 m long: its chart is drawn (the turns beyond the first are dropped at
// once, not one at a time).
TEST(SmithChart, AVeryLongLineIsDrawn) {
  OFFSCREEN_WINDOW::ScriptedWindow window("size 1024 768\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1024, 768, "KORVEX");
  QSYSTEM::QSYSTEM_INIT("KORVEX");
  load_module_template(10);
  TL::LENGTH(2) = 1.0e30f;
  EXPECT_FALSE(TL::SOLVE());
  TL::FIND_JUNCTION_IMPEDANCES();
  QSYSTEM::AUTOTEKMODE(0);
  float angle = 0.0f;
  SC::FILL_SMITH_CHART(2, angle);
  EXPECT_LE(std::fabs(angle), 180.0f);
  WINDOW_SYSTEM::CLOSE();
}

}  // namespace
