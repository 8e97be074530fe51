// Whole-line reading of text files written on any system (LF or CRLF).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct TextFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TextFile = std::unique_ptr<std::FILE, TextFileCloser>;

// Next line without its terminator; false at the end of the file.
inline bool READ_LINE(std::FILE* f, std::string& line) {
  line.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::fgetc(f);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The lines of a text held in memory, each as READ_LINE reads it from a file.
struct TextLines {
  std::string_view rest;

  // Next line without its terminator; false at the end of the text.
  bool next(std::string& line) {
    line.clear();
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    line.assign(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
};
