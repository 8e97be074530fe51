// Shared set-up of the file-reader fuzzers: messages discarded and the orderly exit
// turned into an exception the harness catches. The fuzzers write their input files
// into the working directory: run them from a scratch directory (scripts/fuzz.sh).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "menus/std_menus.h"
#include "support/program_stop.h"

struct OrderlyExit {};

inline void fuzz_start_up() {
  static const bool ready = [] {
    STD_MENUS::MESSAGE_STREAM = std::fopen("/dev/null", "w");
    PROGRAM_STOP::INSTALL([](PROGRAM_STOP::Kind, std::string_view) { throw OrderlyExit{}; });
    return true;
  }();
  (void)ready;
}

inline void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}
