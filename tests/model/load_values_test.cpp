#include "model/load_values.h"

#include <gtest/gtest.h>

using namespace LOAD_VALUES;

namespace {

TEST(LoadValues, ConstantLoadGivesItsStoredValue) {
  INITIALIZE_LOADS();
  cplx z;
  FIND_SNP_LOAD_VALUE(123.0f, 3, z);
  EXPECT_EQ(z, cplx(50.0f, 0.0f));
  SET_SNP_LOAD_VALUE(3, cplx(73.0f, 42.5f));
  FIND_SNP_LOAD_VALUE(1.0e6f, 3, z);
  EXPECT_EQ(z, cplx(73.0f, 42.5f));
  EXPECT_TRUE(ZLOADVAR(3).SNP_FILE_NAME.is_blank());
  EXPECT_EQ(ZLOADVAR(3).R_REFERENCE, 50.0f);
}

TEST(LoadValues, TableIsInterpolatedInImpedanceAndHeldAtItsEnds) {
  INITIALIZE_LOADS();
  LOAD_RECORD& r = ZLOADVAR(2);
  r.CONSTANT_LOAD = false;
  r.SNP_COUNT = 3;
  r.FREQMHZ(1) = 100.0f;
  r.FREQMHZ(2) = 200.0f;
  r.FREQMHZ(3) = 300.0f;
  r.ZLOAD(1) = cplx(50.0f, 0.0f);
  r.ZLOAD(2) = cplx(100.0f, 10.0f);
  r.ZLOAD(3) = cplx(40.0f, -20.0f);
  struct Case {
    float f;
    cplx z;
  };
  const Case cases[] = {
      {50.0f, cplx(50.0f, 0.0f)},     // below the table: first point
      {100.0f, cplx(50.0f, 0.0f)},
      {150.0f, cplx(75.0f, 5.0f)},    // halfway between points 1 and 2
      {200.0f, cplx(100.0f, 10.0f)},
      {275.0f, cplx(55.0f, -12.5f)},  // three quarters from point 2 to 3
      {300.0f, cplx(40.0f, -20.0f)},
      {900.0f, cplx(40.0f, -20.0f)},  // above the table: last point
  };
  for (const Case& c : cases) {
    cplx z;
    FIND_SNP_LOAD_VALUE(c.f, 2, z);
    EXPECT_FLOAT_EQ(z.real(), c.z.real()) << c.f;
    EXPECT_FLOAT_EQ(z.imag(), c.z.imag()) << c.f;
  }
}

TEST(LoadValues, EmptyTableFallsBackToTheConstant) {
  INITIALIZE_LOADS();
  ZLOADVAR(1).CONSTANT_LOAD = false;
  ZLOADVAR(1).SNP_COUNT = 0;
  SET_SNP_LOAD_VALUE(1, cplx(25.0f, 5.0f));
  cplx z;
  FIND_SNP_LOAD_VALUE(100.0f, 1, z);
  EXPECT_EQ(z, cplx(25.0f, 5.0f));
}

}  // namespace
