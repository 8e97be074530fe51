/*
 * Writes a text whole to the target's ".partial" file and renames it over the target only once
 * every byte and the close have succeeded; reads a whole file into a string in fixed-size blocks.
 */
#include "support/whole_file.h"

#include <cstdio>

namespace WHOLE_FILE {

bool WRITE(const std::string& path, std::string_view text) {
  const std::string partial = path + ".partial";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  // The rename is tried only when both the write and the close succeeded; any failed step removes
  // the partial file.
  if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

bool READ(const std::string& path, std::string& text) {
  text.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
  std::fclose(f);
  return true;
}

}  // namespace WHOLE_FILE
