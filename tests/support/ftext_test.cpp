#include "support/ftext.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/complex.h"
#include "support/farray.h"

namespace {

TEST(FText, PadsCutsAndComparesBlankPadded) {
  FText<8> t = "abc";
  EXPECT_EQ(t.view(), "abc     ");
  EXPECT_EQ(t.len_trim(), 3);
  EXPECT_TRUE(t == "abc");
  EXPECT_FALSE(t == "ABC");  // case-sensitive
  t = "abcdefghijk";
  EXPECT_EQ(t.view(), "abcdefgh");
  EXPECT_EQ(t.sub(2, 4), "bcd");
  t.set_sub(2, 4, "X");
  EXPECT_EQ(t.view(), "aX  efgh");
  EXPECT_EQ(FText<4>().len_trim(), 0);
  FText<3> shorter = FText<6>("wxyz");
  EXPECT_EQ(shorter.view(), "wxy");
}

TEST(FArray, IndexedFromOneAndStoredByColumns) {
  FArray2<int, 3, 2> a;
  a(2, 1) = 5;
  a(1, 2) = 7;
  EXPECT_EQ(a.data()[1], 5);  // (2,1) is the second element
  EXPECT_EQ(a.data()[3], 7);  // (1,2) starts the second column
  FArray<int, 4> v;
  v(4) = 9;
  EXPECT_EQ(v.data()[3], 9);
}

TEST(ComplexHelpers, QuotientAndMagnitudeInDouble) {
  // (1 + 2j) / (3 - 4j) = (-5 + 10j) / 25
  const cplx q = CDIV(cplx(1, 2), cplx(3, -4));
  EXPECT_FLOAT_EQ(q.real(), -0.2f);
  EXPECT_FLOAT_EQ(q.imag(), 0.4f);
  EXPECT_EQ(CABS(cplx(3, 4)), 5.0f);
  // Squares of 3e20 overflow single precision but not double.
  EXPECT_FLOAT_EQ(CABS(cplx(3e20f, 4e20f)), 5e20f);
}

// Against 50 ohms: 100 ohms reflects 1/3, 25 ohms -1/3, 50 + j50 ohms 0.2 + j0.4
// (j50 / (100 + j50)); and back. The open and the short circuit are the singular cases.
TEST(ComplexHelpers, ReflectionAndImpedanceEachWay) {
  struct Case {
    cplx z, gamma;
  };
  const Case cases[] = {{{100.0f, 0.0f}, {1.0f / 3.0f, 0.0f}},
                        {{25.0f, 0.0f}, {-1.0f / 3.0f, 0.0f}},
                        {{50.0f, 50.0f}, {0.2f, 0.4f}},
                        {{50.0f, 0.0f}, {0.0f, 0.0f}},
                        {{0.0f, 0.0f}, {-1.0f, 0.0f}}};
  for (const Case& c : cases) {
    const cplx g = REFLECTION_OF(c.z, 50.0f);
    EXPECT_NEAR(g.real(), c.gamma.real(), 1e-6f) << c.z;
    EXPECT_NEAR(g.imag(), c.gamma.imag(), 1e-6f) << c.z;
    EXPECT_EQ(REFLECTION_OF(c.z, cplx(50.0f, 0.0f)), g) << c.z;
    const cplx z = IMPEDANCE_OF(c.gamma, 50.0f);
    EXPECT_NEAR(z.real(), c.z.real(), 1e-4f) << c.z;
    EXPECT_NEAR(z.imag(), c.z.imag(), 1e-4f) << c.z;
  }
  // Y Z0 of 100 ohms is 0.5; the same map takes 0.5 back to the reflection 1/3.
  EXPECT_NEAR(NORMALISED_ADMITTANCE(cplx(1.0f / 3.0f, 0.0f)).real(), 0.5f, 1e-6f);
  EXPECT_NEAR(NORMALISED_ADMITTANCE(cplx(0.5f, 0.0f)).real(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(NORMALISED_IMPEDANCE(cplx(1.0f / 3.0f, 0.0f)).real(), 2.0f, 1e-6f);
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(REFLECTION_OF(cplx(infinity, 0.0f), 50.0f), cplx(1.0f, 0.0f));  // an open end
  EXPECT_TRUE(OPEN_REFLECTION(cplx(1.0f, 0.0f)));
  EXPECT_FALSE(OPEN_REFLECTION(cplx(1.0f, 1e-7f)));
  EXPECT_TRUE(SHORT_REFLECTION(cplx(-1.0f, 0.0f)));
  EXPECT_FALSE(SHORT_REFLECTION(cplx(1.0f, 0.0f)));
}

}  // namespace
