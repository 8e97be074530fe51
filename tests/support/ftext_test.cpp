#include "support/ftext.h"

#include <gtest/gtest.h>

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

}  // namespace
