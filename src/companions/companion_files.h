// What the companion programs' file readers share: whole files read with clear
// messages, free-form numbers, trimmed texts.
#pragma once

#include <string>
#include <string_view>

namespace COMPANION_FILES {

// The whole text of a file; false with a message naming the file (and `what` it is)
// when it is missing, cannot be read, or holds nothing but blanks.
bool READ_TEXT(const std::string& path, const std::string& what, std::string& text, std::string& error);
// Exactly n finite numbers in free form (blanks or a comma between them); false otherwise.
bool NUMBERS(std::string_view text, float* v, int n);
// The text without leading and trailing blanks.
std::string TRIMMED(std::string_view text);

}  // namespace COMPANION_FILES
