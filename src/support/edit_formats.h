// Edit formats: the fixed-width fields through which every number is shown, written
// and read. A field always has its width; a record is built left to right from fields
// and literal texts.
//   notation  output                                          input
//   Iw, Iw.m  integer right-justified, at least m digits      signed integer anywhere in the field
//   Fw.d      fixed point, d decimals                         real (rules below)
//   Ew.d      [-]0.dddE+ee, d significant digits              real
//   Gw.d      fixed with d significant digits in w-4 and 4    real
//             blanks for 0 and 0.1 <= |x| < 10^d, else Ew.d
//   Aw        shorter text right-justified, longer cut        last/first characters of the field
//   nX, TRn   n blanks                                        n characters skipped
// A number that does not fit fills its field with asterisks.
// Reals read: blanks ignored, an all-blank field is 0, with no decimal point the last d
// digits are the fraction, the exponent is E or D and an integer, or a bare sign and digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace EDIT_FORMATS {

// Iw (m < 0) or Iw.m.
std::string I(int32_t value, int32_t w, int32_t m = -1);
// Fw.d.
std::string F(float value, int32_t w, int32_t d);
// Ew.d.
std::string E(float value, int32_t w, int32_t d);
// Gw.d.
std::string G(float value, int32_t w, int32_t d);
// A value as a message shows it: Gw.d (w = d + 7) without blanks, and without the zeros
// that end its fixed form ("150", "2.5", "0.1000000E-09").
std::string G_SHORT(float value, int32_t d);
// Fw.d where the value fits; otherwise Fw with fewer decimals, then Ew: a large value is
// shown, not a field of asterisks.
std::string F_FIT(float value, int32_t w, int32_t d);
// Aw.
std::string A(std::string_view text, int32_t w);
// nX: n blanks.
std::string X(int32_t n);

// Reads an integer field (Iw). False when the field holds anything but a signed integer.
bool READ_I(std::string_view field, int32_t& value);
// Reads a real field (Fw.d, Ew.d, Gw.d). False on an input error; value is then unchanged.
bool READ_F(std::string_view field, int32_t d, float& value);
// Reads an Aw field into a receiving text of length n: a longer receiver gets the field
// left-justified and blank-padded, a shorter one the field's last n characters.
std::string READ_A(std::string_view field, int32_t n);

// Reads `count` reals in free form: separated by blanks (tabs count as blanks) or one
// comma; text after the last number needed is not looked at. False when fewer numbers
// stand in the text or one of them cannot be read; the values are then unchanged.
bool READ_FREE(std::string_view text, float* values, int32_t count);
// The same for integers.
bool READ_FREE(std::string_view text, int32_t* values, int32_t count);
// How many free-form items the text holds (numbers or not).
int32_t FREE_ITEM_COUNT(std::string_view text);

}  // namespace EDIT_FORMATS
