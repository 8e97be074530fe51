#include "companions/companion_files.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "menus/the_file_name.h"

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
  std::string s(text);
  for (char& c : s) {
    if (c == ',' || c == '\t') c = ' ';
  }
  const char* p = s.c_str();
  for (int k = 0; k < n; ++k) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(p, &end);
    // strtod also reads "nan", "inf" and hexadecimal: none of them is a number here.
    if (end == p || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > 3.0e38) return false;
    for (const char* q = p; q < end; ++q) {
      if (*q == 'x' || *q == 'X' || *q == 'n' || *q == 'N' || *q == 'i' || *q == 'I') return false;
    }
    v[k] = static_cast<float>(value);
    p = end;
  }
  while (*p == ' ') ++p;
  return *p == '\0';
}

std::string TRIMMED(std::string_view text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace COMPANION_FILES
