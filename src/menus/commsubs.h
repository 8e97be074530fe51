// Small text utilities on fixed-length texts. A "length" argument limits an operation
// to the first length characters of the text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "support/ftext.h"

namespace COMMSUBS {

// Letters a..z to upper case in the first length characters.
template <int32_t N>
void UPCASE(FText<N>& text, int32_t length) {
  for (int32_t i = 1; i <= length && i <= N; ++i) {
    if (text(i) >= 'a' && text(i) <= 'z') text(i) = static_cast<char>(text(i) - 'a' + 'A');
  }
}

// Letters A..Z to lower case in the first length characters.
template <int32_t N>
void DNCASE(FText<N>& text, int32_t length) {
  for (int32_t i = 1; i <= length && i <= N; ++i) {
    if (text(i) >= 'A' && text(i) <= 'Z') text(i) = static_cast<char>(text(i) - 'A' + 'a');
  }
}

// Moves the first non-blank character to position 1; used := position of the last
// non-blank character afterwards (0 for an all-blank text).
template <int32_t N>
void LEFT_JUSTIFY(FText<N>& text, int32_t length, int32_t& used) {
  const int32_t n = length < N ? length : N;
  int32_t first = 1;
  while (first <= n && text(first) == ' ') ++first;
  if (first > n) {
    used = 0;
    return;
  }
  const int32_t shift = first - 1;
  for (int32_t i = 1; i <= n; ++i) text(i) = (i + shift <= n) ? text(i + shift) : ' ';
  used = n;
  while (used > 0 && text(used) == ' ') --used;
}

// Moves the text so that its last non-blank character stands at position length.
template <int32_t N>
void RIGHT_JUSTIFY(FText<N>& text, int32_t length) {
  const int32_t n = length < N ? length : N;
  int32_t last = n;
  while (last > 0 && text(last) == ' ') --last;
  if (last == 0 || last == n) return;
  const int32_t shift = n - last;
  for (int32_t i = n; i >= 1; --i) text(i) = (i - shift >= 1) ? text(i - shift) : ' ';
}

// Left-justifies a file name.
inline void NAMELEFT(FText<14>& name) {
  int32_t used = 0;
  LEFT_JUSTIFY(name, 14, used);
}

// One record: the text up to its last non-blank character within n; a blank text
// writes one blank.
void WRITE_STRING(std::string_view text, int32_t n, std::FILE* unit);

// Today's date as " 5-Dec-2026" (day in 2 characters, month, 4-digit year).
void RT11DATE(FText<11>& date);
// The same for a given calendar date.
FText<11> RT11DATE_OF(int32_t year, int32_t month, int32_t day);

}  // namespace COMMSUBS
