/*
 * Checks that MAGPH returns magnitude and phase in degrees for points on each axis, in each
 * quadrant and at the origin, where the phase is expected to be zero.
 */
#include "model/global_variables.h"

#include <gtest/gtest.h>

namespace {

TEST(Magph, MagnitudeAndPhaseInDegrees) {
  struct Case {
    cplx z;
    float mag, phase;
  };
  const Case cases[] = {
      {cplx(3, 4), 5.0f, 53.130102f},
      {cplx(-1, 0), 1.0f, 180.0f},  // the negative real axis is 180, not -180
      {cplx(0, 2), 2.0f, 90.0f},
      {cplx(0, -2), 2.0f, -90.0f},
      {cplx(2, 0), 2.0f, 0.0f},
      {cplx(0, 0), 0.0f, 0.0f},
      {cplx(-1, -1), 1.4142135f, -135.0f},
  };
  for (const Case& c : cases) {
    // Both outputs start at -1, so a MAGPH that skipped writing either one would fail the
    // comparison.
    float mag = -1, phase = -1;
    GLOBAL_VARIABLES_CLASS::MAGPH(c.z, mag, phase);
    EXPECT_FLOAT_EQ(mag, c.mag) << c.z;
    EXPECT_NEAR(phase, c.phase, 2e-5f) << c.z;
  }
}

}  // namespace
