/*
 * Holds the reading steps that the companion file readers share. READ_TEXT loads a whole file, or
 * gives a message naming it. Numbers are taken either column by column from fixed fields or,
 * failing that, in free form from the first field's column on; either way a non-finite value makes
 * the read fail. SHOWN turns file text into something a message can print.
 */
#include "companions/companion_files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/paths.h"
#include "support/edit_formats.h"
#include "support/texts.h"

namespace COMPANION_FILES {

namespace {

// The text of one fixed field, or "" when the line ends before it.
std::string_view field_text(std::string_view line, const Field& f) {
  // Column 1 is index 0. A field that starts at or past the end of the line reads as empty, so a
  // short line fails the item count. A width past the end is clamped: field 16, width 15 on a
  // 20-character line gives 5 characters.
  const size_t first = static_cast<size_t>(f.first - 1);
  if (f.first < 1 || first >= line.size()) return {};
  return f.width > 0 ? line.substr(first, static_cast<size_t>(f.width)) : line.substr(first);
}

// Reads each field as one item in free form; false when a field holds none or several.
template <typename T>
bool fixed_fields(std::string_view line, const Field* fields, T* v, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const std::string_view text = field_text(line, fields[k]);
    // Exactly one item per field, which splits touching values such as "-0.10679E+03-0.954E+01" by
    // their columns.
    if (EDIT_FORMATS::FREE_ITEM_COUNT(text) != 1 || !EDIT_FORMATS::READ_FREE(text, v + k, 1)) return false;
  }
  return true;
}

bool all_finite(const float* v, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    if (!std::isfinite(v[k])) return false;
  }
  return true;
}

}  // namespace

bool READ_TEXT(const std::string& path, const std::string& what, std::string& text, std::string& error) {
  const std::string resolved = PATHS::RESOLVE_EXISTING(path);
  std::error_code ec;
  if (std::filesystem::is_directory(resolved, ec)) {
    error = "The " + what + " " + path + " is a folder, not a file.";
    return false;
  }
  // Binary mode keeps any "\r"; the readers strip it line by line.
  std::ifstream in(resolved, std::ios::binary);
  if (!in) {
    error = "The " + what + " " + path + " cannot be read.";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  // A file holding only blanks, tabs, CR and LF counts as empty.
  if (TEXTS::IS_BLANK(text, " \r\n\t")) {
    error = "The " + what + " " + path + " is empty.";
    return false;
  }
  return true;
}

bool NUMBERS(std::string_view text, float* v, int32_t n) {
  // The count must match: "1 2" fails when one number is wanted.
  if (EDIT_FORMATS::FREE_ITEM_COUNT(text) != n || !EDIT_FORMATS::READ_FREE(text, v, n)) return false;
  // The free-form reader also takes "inf" and "nan": neither is a number here.
  return all_finite(v, n);
}

bool FIELD_NUMBERS(std::string_view line, const Field* fields, float* v, int32_t n) {
  if (fixed_fields(line, fields, v, n) && all_finite(v, n)) return true;
  // Free form takes what stands from the first field on.
  return NUMBERS(field_text(line, {fields[0].first, 0}), v, n);
}

bool FIELD_INTEGERS(std::string_view line, const Field* fields, int32_t* v, int32_t n) {
  // No finiteness check is made on this path.
  if (fixed_fields(line, fields, v, n)) return true;
  const std::string_view rest = field_text(line, {fields[0].first, 0});
  return EDIT_FORMATS::FREE_ITEM_COUNT(rest) == n && EDIT_FORMATS::READ_FREE(rest, v, n);
}

std::string TRIMMED(std::string_view text) { return TEXTS::TRIMMED(text); }

std::string SHOWN(std::string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Printable ASCII is kept; anything else, such as a tab, becomes "\x09".
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  // When the text was cut at `limit` (40 by default), "..." marks the cut.
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace COMPANION_FILES
