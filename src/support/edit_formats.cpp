/*
 * Implements the fixed-width edit formats: I, F, E and G turn numbers into right-justified fields,
 * A and X build text fields, and the READ functions parse fields and free-form lines back into
 * values. Output goes through right_justify and fit_with_optional_zero, so a body still too wide
 * after dropping a leading "0" becomes w asterisks. G picks F or E from the decimal exponent that
 * significant_digits reports after rounding. Input strips blanks first, then parse_real rebuilds
 * the number as a "mantissa e exponent" string for strtof, and the free-form readers write into
 * the caller's array only after every item has parsed.
 */
#include "support/edit_formats.h"

#include <cassert>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace EDIT_FORMATS {

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

// A negative width gives an empty string instead of a huge size_t length.
std::string stars(int32_t w) { return std::string(static_cast<size_t>(w < 0 ? 0 : w), '*'); }

std::string right_justify(const std::string& s, int32_t w) {
  // For example, "12345" in a width of 4 gives "****".
  if (static_cast<int32_t>(s.size()) > w) return stars(w);
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Infinity and NaN are written as words, the longest that fits.
std::string non_finite(float value, int32_t w) {
  if (std::isnan(value)) return right_justify("NaN", w);
  const std::string sign = value < 0 ? "-" : "";
  const std::string longForm = sign + "Infinity";
  if (static_cast<int32_t>(longForm.size()) <= w) return right_justify(longForm, w);
  return right_justify(sign + "Inf", w);
}

// Digits of |value| rounded to n significant digits (exact decimal expansion of the
// stored single-precision value), and the decimal exponent e10 of the first digit.
void significant_digits(float value, int32_t n, std::string& digits, int32_t& e10) {
  char buf[64];
  // %.*e with n-1 decimals rounds to n significant digits: 123.456 with n=3 prints "1.23e+02",
  // giving digits "123" and e10 2. A carry moves the exponent: 9.96 with n=2 prints "1.0e+01", so
  // e10 is 1.
  std::snprintf(buf, sizeof buf, "%.*e", n - 1, std::fabs(static_cast<double>(value)));
  digits.clear();
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  e10 = static_cast<int32_t>(std::strtol(p + 1, nullptr, 10));
}

// The decimal point and any other non-digit are ignored, so "0.000" and "0." both count as zero.
bool all_zero_digits(const std::string& s) {
  for (char c : s) {
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

// A sign with the leading zero of "0.xxx" dropped when only that makes it fit.
std::string fit_with_optional_zero(bool negative, const std::string& body, int32_t w) {
  const std::string sign = negative ? "-" : "";
  const std::string whole = sign + body;
  if (static_cast<int32_t>(whole.size()) <= w) return right_justify(whole, w);
  // For example, -0.5 in F4.2: "-0.50" is 5 wide, so "-.50" is returned; a body without a leading
  // "0." gets asterisks.
  if (body.size() >= 2 && body[0] == '0' && body[1] == '.') return right_justify(sign + body.substr(1), w);
  return stars(w);
}

std::string without_blanks(std::string_view field) {
  std::string s;
  s.reserve(field.size());
  for (char c : field) {
    if (c != ' ') s.push_back(c);
  }
  return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters only, independent of locale.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Parses a real written without blanks. d is the implied number of decimals when no
// decimal point is written (0 in free form).
bool parse_real(const std::string& s, int32_t d, float& value) {
  // An all-blank field reaches here empty once without_blanks has run, and reads as 0.
  if (s.empty()) {
    value = 0.0f;
    return true;
  }
  size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  const std::string_view rest = std::string_view(s).substr(i);
  // The sign has already been consumed, so "-inf" gives negative infinity; for "NaN" the sign is
  // ignored.
  if (equals_ignoring_case(rest, "INF") || equals_ignoring_case(rest, "INFINITY")) {
    value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (equals_ignoring_case(rest, "NAN")) {
    value = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  std::string mantissa;
  bool point = false;
  int32_t digitCount = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      mantissa.push_back(c);
      ++digitCount;
    } else if (c == '.' && !point) {
      point = true;
      mantissa.push_back(c);
    } else {
      break;
    }
  }
  // A field of only a sign or a point, such as "+" or ".", is an error.
  if (digitCount == 0) return false;
  long exponent = 0;
  if (i < s.size()) {
    const char c = s[i];
    // The exponent may be introduced by E or D, or by a bare sign alone, as in "1.5-3" for 1.5e-3;
    // any other character after the mantissa fails.
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return false;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      expNegative = s[i] == '-';
      ++i;
    }
    // A letter or sign with no exponent digits after it fails.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) return false;
      // Digits past a magnitude of 100000 are still checked but no longer added, so a long
      // exponent cannot overflow; strtof then sees a huge exponent.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  // Without a written point the last d digits are the fraction.
  if (!point) exponent -= d;
  // Without a point the last d digits are the fraction: "12345" with d=2 gives exponent -2 and
  // 123.45, and "12345E1" with d=2 gives 1234.5. The rebuilt text leaves the decimal conversion to
  // strtof.
  std::string text = (negative ? "-" : "") + mantissa + "e" + std::to_string(exponent);
  errno = 0;
  const float v = std::strtof(text.c_str(), nullptr);
  // Overflow to infinity is an input error; an underflow result is accepted as it stands.
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

bool parse_integer(const std::string& s, int32_t& value) {
  if (s.empty()) {
    value = 0;
    return true;
  }
  // A sign, plus or minus, then digits only, within the range of int32_t.
  const bool plus = s[0] == '+';
  const char* first = s.data() + (plus ? 1 : 0);
  const char* last = s.data() + s.size();
  // from_chars takes a leading '-' but not '+', so '+' is skipped here, and "+-5" is refused
  // because it would otherwise read as -5.
  if (plus && first < last && *first == '-') return false;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  // Trailing characters or a value outside int32_t fail, leaving value unchanged.
  if (ec != std::errc() || end != last) return false;
  value = v;
  return true;
}

// Every separator in a run is skipped together, so "1,,2" holds two items and no empty item is
// produced.
bool is_free_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// Splits the next free-form item off text at position pos.
bool next_free_item(std::string_view text, size_t& pos, std::string& item) {
  while (pos < text.size() && is_free_separator(text[pos])) ++pos;
  if (pos >= text.size()) return false;
  const size_t start = pos;
  while (pos < text.size() && !is_free_separator(text[pos])) ++pos;
  item.assign(text.substr(start, pos - start));
  return true;
}

}  // namespace

//----------------------------------------------------------------------------
// Output
//----------------------------------------------------------------------------

std::string I(int32_t value, int32_t w, int32_t m) {
  // Widening to int64_t lets INT32_MIN be negated without overflow.
  const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  std::string digits = std::to_string(magnitude);
  // Iw.0 writes a zero value as an all-blank field.
  if (m == 0 && value == 0) digits.clear();
  // For example, I(7, 4, 3) gives " 007" and I(-7, 4, 3) gives "-007".
  if (m > 0 && static_cast<int32_t>(digits.size()) < m) digits.insert(0, static_cast<size_t>(m) - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  return right_justify(digits, w);
}

std::string F(float value, int32_t w, int32_t d) {
  assert(w > 0 && d >= 0 && "F format needs a width and decimals");
  if (!std::isfinite(value)) return non_finite(value, w);
  char buf[80];
  const double a = std::fabs(static_cast<double>(value));
  if (a >= 1e40) return stars(w);
  // The '#' flag keeps the point when d is 0, so 3.0 in F3.0 is "3.".
  std::snprintf(buf, sizeof buf, "%#.*f", d, a);
  const std::string body(buf);
  // A negative value that rounds to zero is written without its sign.
  const bool negative = value < 0 && !all_zero_digits(body);
  return fit_with_optional_zero(negative, body, w);
}

std::string G_SHORT(float value, int32_t d) {
  // For example, G_SHORT(2.5, 7) formats "2.500000" plus four blanks, and the trimming below
  // leaves "2.5"; 150 becomes "150.0000", then "150".
  std::string text = G(value, d + 7, d);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  // Only the fixed form loses trailing zeros; an E form such as "0.1000000E-09" keeps its mantissa
  // digits.
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

std::string F_FIT(float value, int32_t w, int32_t d) {
  // Decimals drop one at a time: 12345.678 in F8.3 needs 9 characters and fills with asterisks,
  // then F8.2 gives "12345.68".
  for (int32_t k = d; k >= 0; --k) {
    const std::string text = F(value, w, k);
    if (text.find('*') == std::string::npos) return text;
  }
  // E with w-7 digits (at most 7) leaves room for the sign, "0.", "E" and a two-digit exponent.
  return w >= 8 ? E(value, w, std::min(w - 7, 7)) : stars(w);
}

std::string E(float value, int32_t w, int32_t d) {
  assert(w > 0 && d >= 1 && "E format needs a width and at least one digit");
  if (!std::isfinite(value)) return non_finite(value, w);
  std::string digits;
  int32_t exponent = 0;
  if (value == 0.0f) {
    digits.assign(static_cast<size_t>(d), '0');
  } else {
    int32_t e10 = 0;
    significant_digits(value, d, digits, e10);
    // For example, 123.0 with d=3 gives digits "123", e10 2 and exponent 3: 0.123E+03.
    exponent = e10 + 1;  // 0.ddd form: the first digit stands after the point
  }
  const int32_t ae = exponent < 0 ? -exponent : exponent;
  // Appended piece by piece: the optimiser's overlap warning on a chain of + is false.
  std::string text = "0.";
  text += digits;
  if (ae <= 99) text += 'E';
  text += exponent < 0 ? '-' : '+';
  text += ae <= 99 ? I(ae, 2, 2) : I(ae, 3);
  // For example, -123.0 in E9.3 gives "-.123E+03", since "-0.123E+03" is 10 wide.
  return fit_with_optional_zero(value < 0, text, w);
}

std::string G(float value, int32_t w, int32_t d) {
  assert(w > 4 && d >= 1 && "G format needs room for its four trailing blanks");
  if (!std::isfinite(value)) return non_finite(value, w);
  // Zero uses F with d-1 decimals: G(0, 10, 3) is F(0, 6, 2), "  0.00", plus four blanks.
  if (value == 0.0f) return F(0.0f, w - 4, d - 1) + "    ";
  std::string digits;
  int32_t e10 = 0;
  significant_digits(value, d, digits, e10);
  // Fixed form for 0.1 <= |x| < 10^d after rounding to d significant digits.
  if (e10 >= -1 && e10 <= d - 1) return F(value, w - 4, d - 1 - e10) + "    ";
  return E(value, w, d);
}

std::string A(std::string_view text, int32_t w) {
  // A longer text keeps its first w characters: A("ABCDEF", 4) gives "ABCD".
  if (static_cast<int32_t>(text.size()) >= w) return std::string(text.substr(0, static_cast<size_t>(w)));
  return std::string(static_cast<size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string X(int32_t n) { return std::string(static_cast<size_t>(n < 0 ? 0 : n), ' '); }

//----------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------

bool READ_I(std::string_view field, int32_t& value) { return parse_integer(without_blanks(field), value); }

bool READ_F(std::string_view field, int32_t d, float& value) { return parse_real(without_blanks(field), d, value); }

std::string READ_A(std::string_view field, int32_t n) {
  const size_t w = field.size();
  // For example, READ_A("AB", 4) gives "AB  " and READ_A("ABCDE", 3) gives "CDE".
  if (static_cast<size_t>(n) >= w) return std::string(field) + std::string(static_cast<size_t>(n) - w, ' ');
  return std::string(field.substr(w - static_cast<size_t>(n)));
}

bool READ_FREE(std::string_view text, float* values, int32_t count) {
  // Values are staged locally so that a failure part-way leaves the caller's array untouched.
  float read[64];
  assert(count <= 64 && "free-form read of too many values");
  size_t pos = 0;
  std::string item;
  for (int32_t k = 0; k < count; ++k) {
    if (!next_free_item(text, pos, item)) return false;
    // Items are read with d=0, so a number written without a point is a whole number.
    if (!parse_real(item, 0, read[k])) return false;
  }
  for (int32_t k = 0; k < count; ++k) values[k] = read[k];
  return true;
}

bool READ_FREE(std::string_view text, int32_t* values, int32_t count) {
  int32_t read[64];
  assert(count <= 64 && "free-form read of too many values");
  size_t pos = 0;
  std::string item;
  for (int32_t k = 0; k < count; ++k) {
    if (!next_free_item(text, pos, item)) return false;
    if (!parse_integer(item, read[k])) return false;
  }
  for (int32_t k = 0; k < count; ++k) values[k] = read[k];
  return true;
}

// Items count whether or not they are numbers: "1, x 3" gives 3.
int32_t FREE_ITEM_COUNT(std::string_view text) {
  size_t pos = 0;
  std::string item;
  int32_t n = 0;
  while (next_free_item(text, pos, item)) ++n;
  return n;
}

}  // namespace EDIT_FORMATS
