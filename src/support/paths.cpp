/*
 * Finds a file on disk by its path, or else by a case-insensitive match of its name in the same
 * directory.
 */
#include "support/paths.h"

#include <filesystem>
#include <system_error>

namespace PATHS {

namespace {

// Letters A-Z in lower case; other bytes as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string RESOLVE_EXISTING(std::string_view path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p{std::string(path)};
  if (fs::exists(p, ec)) return std::string(path);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string wanted = lower(p.filename().string());
  // Only the file name's case is matched; the directory must exist as written, and any directory
  // error ends the search with the path unchanged.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted) {
      // The first match in directory order wins; a path without a directory part comes back as a
      // bare name.
      return p.has_parent_path() ? (folder / it->path().filename()).string() : it->path().filename().string();
    }
  }
  return std::string(path);
}

}  // namespace PATHS
