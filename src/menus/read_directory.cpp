#include "menus/read_directory.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "menus/std_menus.h"
#include "menus/the_file_name.h"

namespace READ_DIRECTORY {

namespace {

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

void GETFILELIST(const FText<3>& extension) {
  namespace fs = std::filesystem;
  FILE_COUNT = 0;
  const std::string suffix = "." + lower(std::string(extension.trimmed()));
  const std::string folder = THE_FILE_NAME::DIRECTORY.is_blank() ? "." : std::string(THE_FILE_NAME::DIRECTORY.trimmed());

  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() > suffix.size() && lower(name.substr(name.size() - suffix.size())) == suffix) names.push_back(name);
  }
  if (ec) {
    STD_MENUS::MESSAGE_LINE = "No files were found with extension " + std::string(extension.view());
    STD_MENUS::GIVEMESSAGE();
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (FILE_COUNT >= MAX_FILES) break;
    if (name.size() > 14) {
      STD_MENUS::MESSAGE_LINE = "File name found with more than 14 characters";
      STD_MENUS::GIVEMESSAGE();
    }
    ++FILE_COUNT;
    FILELIST(FILE_COUNT) = name;
  }
}

}  // namespace READ_DIRECTORY
