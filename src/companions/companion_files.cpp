#include "companions/companion_files.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "menus/the_file_name.h"
#include "support/edit_formats.h"

namespace COMPANION_FILES {

bool READ_TEXT(const std::string& path, const std::string& what, std::string& text, std::string& error) {
  std::ifstream in(THE_FILE_NAME::RESOLVE_EXISTING(path), std::ios::binary);
  if (!in) {
    error = "The " + what + " " + path + " cannot be read.";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) {
    error = "The " + what + " " + path + " is empty.";
    return false;
  }
  return true;
}

bool NUMBERS(std::string_view text, float* v, int n) {
  if (EDIT_FORMATS::FREE_ITEM_COUNT(text) != n || !EDIT_FORMATS::READ_FREE(text, v, n)) return false;
  // The free-form reader also takes "inf" and "nan": neither is a number here.
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(v[k])) return false;
  }
  return true;
}

std::string TRIMMED(std::string_view text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace COMPANION_FILES
