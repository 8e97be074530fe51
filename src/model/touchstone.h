// Touchstone files (S1P, S2P, S3P; S11 of port 1 is the load):
//   ! comment lines, blank lines
//   # [HZ|KHZ|MHZ|GHZ] [S] [MA|DB|RI] [R n]     option line; defaults GHZ S MA R 50
//   f a b [...]                                one record per frequency (S3P: three)
//   a frequency not above the previous one starts the two-port noise section: the end.
// The reader turns a file's text into its table, or into the message that says why the
// file cannot be used; it shows nothing and never ends the program. A load takes the
// table only when the whole file was read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/complex.h"

namespace TOUCHSTONE {

// A file's table as read: frequencies (MHz, ascending), S11 and the load impedance at
// each (ohm), and the reference resistance the file gives (ohm).
struct TABLE {
  float R_REFERENCE = 50.0f;
  std::vector<float> FREQMHZ;
  std::vector<cplx> S11;
  std::vector<cplx> ZLOAD;
};

// What reading a file gave: its table, or the message for the user (the load is then
// refused and keeps what it had).
struct READING {
  TABLE table;
  std::string message;
  bool ok = false;
};

// The port count a file name's extension gives: 1, 2 or 3; 0 for another kind of file.
int32_t PORTS_OF(std::string_view fileName);
// The text of a file of that many ports; fileName names it in the messages.
READING PARSE(std::string_view text, int32_t ports, const std::string& fileName);
// The file of that name (found whatever its case), opened and read.
READING READ(const std::string& fileName);

}  // namespace TOUCHSTONE
