// Small helpers for plain texts (fixed-length texts have their own in ftext.h).
#pragma once

#include <string>
#include <string_view>

namespace TEXTS {

// The text without leading and trailing blanks (or the characters given as blanks).
inline std::string TRIMMED(std::string_view text, std::string_view blanks = " ") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// The text without its leading blanks.
inline std::string LEFT_TRIMMED(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Whether the text holds nothing but blanks (or the characters given as blanks).
inline bool IS_BLANK(std::string_view text, std::string_view blanks = " ") {
  return text.find_first_not_of(blanks) == std::string_view::npos;
}

}  // namespace TEXTS
