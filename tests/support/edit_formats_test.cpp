// Edit formats, both directions. Expected fields are written out by hand from the
// rules of each notation.
#include "support/edit_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace EF = EDIT_FORMATS;

namespace {

struct OutputCase {
  const char* notation;
  std::string actual;
  std::string expected;
};

TEST(EditFormatsOutput, TableOfFields) {
  const OutputCase cases[] = {
      // Documented examples.
      {"E15.7 of 50", EF::E(50.0f, 15, 7), "  0.5000000E+02"},
      {"E15.7 of -45", EF::E(-45.0f, 15, 7), " -0.4500000E+02"},
      {"E15.7 of 1e9", EF::E(1.0e9f, 15, 7), "  0.1000000E+10"},
      {"F10.4 of 0.5", EF::F(0.5f, 10, 4), "    0.5000"},
      {"G15.4 of 123.456", EF::G(123.456f, 15, 4), "      123.5    "},
      {"I5 of 42", EF::I(42, 5), "   42"},
      // Integers that do not fit.
      {"I4 of 99999", EF::I(99999, 4), "****"},
      {"I1 of -1", EF::I(-1, 1), "*"},
      {"I1 of 10", EF::I(10, 1), "*"},
      {"I5 of -42", EF::I(-42, 5), "  -42"},
      {"I5.3 of 7", EF::I(7, 5, 3), "  007"},
      {"I3.0 of 0", EF::I(0, 3, 0), "   "},
      // Zero and the fixed/exponent choice of G.
      {"E15.7 of 0", EF::E(0.0f, 15, 7), "  0.0000000E+00"},
      {"G10.4 of 0", EF::G(0.0f, 10, 4), " 0.000    "},
      {"G10.4 of 0.05", EF::G(0.05f, 10, 4), "0.5000E-01"},
      {"G10.4 of 5", EF::G(5.0f, 10, 4), " 5.000    "},
      {"G10.4 of 0.5", EF::G(0.5f, 10, 4), "0.5000    "},
      {"G10.4 of 9999.6 rounds up to exponent form", EF::G(9999.6f, 10, 4), "0.1000E+05"},
      {"G10.4 of 0.099996 rounds up to fixed form", EF::G(0.099996f, 10, 4), "0.1000    "},
      {"G12.6 of 50", EF::G(50.0f, 12, 6), " 50.0000    "},
      {"G12.6 of 1e9", EF::G(1.0e9f, 12, 6), "0.100000E+10"},
      {"G10.4 of -123.456", EF::G(-123.456f, 10, 4), "-123.5    "},
      // Fixed point: rounding, the leading zero, a sign that rounds away.
      {"F8.3 of -2.5", EF::F(-2.5f, 8, 3), "  -2.500"},
      {"F3.2 of 0.5 has no room for the zero", EF::F(0.5f, 3, 2), ".50"},
      {"F4.2 of -0.5 drops the zero", EF::F(-0.5f, 4, 2), "-.50"},
      {"F5.1 of 1234.5 does not fit", EF::F(1234.5f, 5, 1), "*****"},
      {"F6.2 of -0.001 rounds to zero", EF::F(-0.001f, 6, 2), "  0.00"},
      {"F6.0 of 3", EF::F(3.0f, 6, 0), "    3."},
      {"F10.6 of 0.1 from the stored single value", EF::F(0.1f, 10, 6), "  0.100000"},
      {"F12.9 of 0.1 shows the stored digits", EF::F(0.1f, 12, 9), " 0.100000001"},
      // Exponent form in narrow fields.
      {"E10.4 of -0.05 drops the zero", EF::E(-0.05f, 10, 4), "-.5000E-01"},
      {"E8.4 of 1 does not fit", EF::E(1.0f, 8, 4), "********"},
      {"E12.4 of 1e-30", EF::E(1.0e-30f, 12, 4), "  0.1000E-29"},
      {"E12.4 of 9.99996 rounds up", EF::E(9.99996f, 12, 4), "  0.1000E+02"},
      // Texts.
      {"A8 of a short text", EF::A("abc", 8), "     abc"},
      {"A3 of a long text", EF::A("abcdef", 3), "abc"},
      {"5X", EF::X(5), "     "},
      // Values that are not numbers.
      {"F12.3 of infinity", EF::F(std::numeric_limits<float>::infinity(), 12, 3), "    Infinity"},
      {"E6.2 of -infinity", EF::E(-std::numeric_limits<float>::infinity(), 6, 2), "  -Inf"},
      {"G10.4 of NaN", EF::G(std::numeric_limits<float>::quiet_NaN(), 10, 4), "       NaN"},
  };
  for (const OutputCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.notation;
}

struct RealInputCase {
  const char* field;
  int d;
  bool ok;
  float expected;
};

TEST(EditFormatsInput, RealFields) {
  const RealInputCase cases[] = {
      {"  1.5E+02       ", 7, true, 150.0f},
      {"             150", 7, true, 0.0000150f},   // no point: last 7 digits are the fraction
      {"             50", 7, true, 0.0000050f},
      {"                ", 7, true, 0.0f},          // all blank reads as zero
      {"  0.5000000E+02", 7, true, 50.0f},
      {" -0.4500000E+02", 7, true, -45.0f},
      {"1.5D3", 4, true, 1500.0f},
      {"1.5-3", 4, true, 0.0015f},                  // sign directly followed by exponent digits
      {"1.5E-3", 4, true, 0.0015f},
      {"1e6", 0, true, 1.0e6f},
      {"-2.5", 4, true, -2.5f},
      {" 1 2 . 5 ", 2, true, 12.5f},               // blanks inside are ignored
      {"15E2", 1, true, 150.0f},                   // implied point also with an exponent
      {"abc", 4, false, 0.0f},
      {"1.5E", 4, false, 0.0f},
      {"1.2.3", 4, false, 0.0f},
      {"--1", 4, false, 0.0f},
      {".", 4, false, 0.0f},
      {"1E99", 4, false, 0.0f},                    // beyond single precision
  };
  for (const RealInputCase& c : cases) {
    float v = -777.0f;
    const bool ok = EF::READ_F(c.field, c.d, v);
    EXPECT_EQ(ok, c.ok) << '"' << c.field << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.expected) << '"' << c.field << '"';
    } else {
      EXPECT_EQ(v, -777.0f) << "a field that cannot be read leaves the value: \"" << c.field << '"';
    }
  }
}

TEST(EditFormatsInput, IntegerAndTextFields) {
  int32_t v = 0;
  EXPECT_TRUE(EF::READ_I("   42", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(EF::READ_I(" - 7 ", v));
  EXPECT_EQ(v, -7);
  EXPECT_TRUE(EF::READ_I("     ", v));
  EXPECT_EQ(v, 0);
  v = 5;
  EXPECT_FALSE(EF::READ_I("  abc", v));
  EXPECT_FALSE(EF::READ_I("  1.5", v));
  EXPECT_FALSE(EF::READ_I("99999999999", v));
  EXPECT_EQ(v, 5);

  // A longer receiver gets the field left-justified; a shorter one its last characters.
  EXPECT_EQ(EF::READ_A("abc", 6), "abc   ");
  EXPECT_EQ(EF::READ_A("abcdef", 2), "ef");
}

TEST(EditFormatsInput, FreeForm) {
  float v[3] = {0, 0, 0};
  ASSERT_TRUE(EF::READ_FREE("  100 0.2 0.1  trailing words", v, 3));
  EXPECT_FLOAT_EQ(v[0], 100.0f);
  EXPECT_FLOAT_EQ(v[1], 0.2f);
  EXPECT_FLOAT_EQ(v[2], 0.1f);
  ASSERT_TRUE(EF::READ_FREE("1.5E+02,-3\t7", v, 3));
  EXPECT_FLOAT_EQ(v[0], 150.0f);
  EXPECT_FLOAT_EQ(v[1], -3.0f);  // no implied decimals in free form
  EXPECT_FLOAT_EQ(v[2], 7.0f);

  float w[2] = {1, 2};
  EXPECT_FALSE(EF::READ_FREE("5", w, 2));  // too few numbers
  EXPECT_FALSE(EF::READ_FREE("5 x", w, 2));
  EXPECT_EQ(w[0], 1.0f);
  EXPECT_EQ(w[1], 2.0f);

  int32_t n[2] = {0, 0};
  ASSERT_TRUE(EF::READ_FREE(" 12, -3", n, 2));
  EXPECT_EQ(n[0], 12);
  EXPECT_EQ(n[1], -3);
  EXPECT_FALSE(EF::READ_FREE("1.5 2", n, 2));
}

// Whatever a field writes, it reads back to the same single-precision value when it
// carries enough digits.
TEST(EditFormatsRoundTrip, ExponentFieldsReadBack) {
  const float values[] = {50.0f, -45.0f, 1.0e9f, 73.0f, 42.5f, 0.2498271f, 2.9979e8f, 1.0e-6f, 0.0f};
  for (float x : values) {
    float y = 0.0f;
    ASSERT_TRUE(EF::READ_F(EF::E(x, 15, 7), 7, y));
    EXPECT_NEAR(y, x, std::fabs(x) * 1e-7f) << x;
    ASSERT_TRUE(EF::READ_F(EF::G(x, 15, 7), 7, y));
    EXPECT_NEAR(y, x, std::fabs(x) * 1e-7f) << x;
  }
}

// Values that would fill a fixed field with asterisks give up decimals, then take the
// exponent form; messages show values without the blanks and zeros of their fields.
TEST(EditFormatsOutput, FittedAndShortForms) {
  const struct {
    float value;
    int32_t w, d;
    const char* fitted;
  } fits[] = {
      {0.125f, 12, 6, "    0.125000"},     // fits as it is
      {1.0e5f, 12, 6, "100000.00000"},      // one decimal fewer
      {1.0e7f, 12, 6, "10000000.000"},      // three fewer
      {-1.0e9f, 12, 6, "-1000000000."},    // none left
      {-1.0e10f, 12, 6, "-0.10000E+11"},    // not even that
      {1.0e30f, 12, 6, " 0.10000E+31"},     // the exponent form, E12.5
      {99999.5f, 10, 4, "99999.5000"},      // the marker read-out's widest
      {100000.0f, 10, 4, "100000.000"},
  };
  for (const auto& f : fits) EXPECT_EQ(EDIT_FORMATS::F_FIT(f.value, f.w, f.d), f.fitted) << f.value;
  const struct {
    float value;
    const char* shown;
  } shorts[] = {{150.0f, "150"}, {2.5f, "2.5"}, {0.0f, "0"}, {1.0e6f, "1000000"}, {1.0e-10f, "0.1000000E-09"},
                {-600.0f, "-600"}, {0.1234567f, "0.1234567"}};
  for (const auto& v : shorts) EXPECT_EQ(EDIT_FORMATS::G_SHORT(v.value, 7), v.shown) << v.value;
}

}  // namespace

