// Shared set-up of the file-reader fuzzers: messages discarded. The readers take the
// input bytes as text, show nothing and never end the program, so a stop here is a
// finding. What the fuzzers write (a circuit, a setup file) goes to the working
// directory: run them from a scratch directory (scripts/fuzz.sh).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "menus/std_menus.h"

inline void fuzz_start_up() {
  static const bool ready = [] {
    STD_MENUS::MESSAGE_STREAM = std::fopen("/dev/null", "w");
    return true;
  }();
  (void)ready;
}

inline std::string_view fuzz_text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
