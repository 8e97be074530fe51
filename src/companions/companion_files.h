// What the companion programs' file readers share: whole files read with clear
// messages, numbers in the fixed fields their writers use (or in free form), trimmed
// texts, and file text shown safely in a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace COMPANION_FILES {

// A fixed field: its first column (1-based) and width; a width of 0 runs to the end of
// the line.
struct Field {
  int32_t first, width;
};

// The whole text of a file; false with a message naming the file (and `what` it is)
// when it is missing, a folder, cannot be read, or holds nothing but blanks.
bool READ_TEXT(const std::string& path, const std::string& what, std::string& text, std::string& error);
// Exactly n finite numbers in free form (blanks or a comma between them); false otherwise.
bool NUMBERS(std::string_view text, float* v, int32_t n);
// n finite numbers, each alone in its fixed field (blanks around it), as a writer of
// fixed fields puts them, so that fields that touch ("-0.10679E+03-0.954E+01") still
// read; failing that, exactly n in free form, as a person may write them. False when
// neither reading gives n finite numbers.
bool FIELD_NUMBERS(std::string_view line, const Field* fields, float* v, int32_t n);
// The same for whole numbers.
bool FIELD_INTEGERS(std::string_view line, const Field* fields, int32_t* v, int32_t n);
// The text without leading and trailing blanks.
std::string TRIMMED(std::string_view text);
// Text from a file as a message can show it: at most `limit` characters, bytes that are
// not printable written as \xNN.
std::string SHOWN(std::string_view text, size_t limit = 40);

}  // namespace COMPANION_FILES
