// Small helpers for plain texts (fixed-length texts have their own in ftext.h).
#pragma once

#include <string>
#include <string_view>

namespace TEXTS {

// The text without leading and trailing blanks.
inline std::string TRIMMED(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Whether the text holds nothing but blanks.
inline bool IS_BLANK(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace TEXTS
