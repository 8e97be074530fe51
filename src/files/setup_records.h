// The setup file "KORVEX.SET": the settings of a run, written at its end and read at the
// start of the next.
//   line  content                                      value columns (read)
//   1     full path of the circuit file, 80 characters 1-80
//   2     "ASPECT    " E15.7                           11-25
//   3     "SMITH     " I5 ZY_MODE, I5 GRID_DENSITY     11-15, 16-20
//   4     "SWEEP1   " I5 port, range first, last, param 11-15, 16-20, 21-25, 26-30
//   5     "SWEEP2   " E15.7 start, stop, I10 count     11-25, 26-40, 41-50
//   6     "TL       " I5 FROM_LINE, TO_LINE            10-14, 15-19
//   7     "MARKERS   " E15.7 X1, Y1, X2, Y2            11-25, 26-40, 41-55, 56-70
//   8     "SNAP      " E15.7                           11-25
//   9     "FNRFILE", only while recording
//   10-12 "UNITSFREQ: ", "UNITSVOLTS:", "FLAGCOMP:  " I3   12-14
// SWEEP1 and SWEEP2 are read one column to the right of where they are written; since
// blanks in a field are ignored and every written field starts with a blank, they
// still read back the written values. The reader takes the records in any order; what
// a value means and whether it can be used is for the program to judge.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ftext.h"

namespace SETUP_RECORDS {

// Every setting the file holds, as written.
struct SETUP {
  FText<80> circuit;  // the circuit file's full path
  float aspect = 1.03f;
  int32_t zyMode = 1, gridDensity = 2;
  int32_t sweepPort = 1, rangeFirst = 1, rangeLast = 2, sweepParameter = 4;
  float sweepStart = 0.0f, sweepStop = 0.0f;
  int32_t sweepCount = 2001;
  int32_t fromLine = 1, toLine = 1;
  std::array<float, 4> markers{};  // X1, Y1, X2, Y2
  float snap = 0.0f;
  bool recording = false;
  int32_t unitsFreq = 1, unitsVolts = 2, flagComp = 1;
};

// The kinds of record after the first line.
enum class KEY { ASPECT, SMITH, SWEEP1, SWEEP2, TL, MARKERS, SNAP, FNRFILE, UNITSFREQ, UNITSVOLTS, FLAGCOMP };

// One record read whole: its reals and integers in the order of the table (SWEEP2: the
// start and stop in reals, the count in ints[0]).
struct RECORD {
  KEY key;
  std::array<float, 4> reals{};
  std::array<int32_t, 4> ints{};
};

// Writes the settings to path, whole or not at all; false when it cannot.
bool WRITE(const std::string& path, const SETUP& setup);
// Reads the text of the file: its first line, and every later record whose values can
// all be read, in the file's order (a record read again later comes again). False when
// the text is empty.
bool PARSE(std::string_view text, FText<80>& first, std::vector<RECORD>& records);
// The same from the file at path; false too when there is no file.
bool READ(const std::string& path, FText<80>& first, std::vector<RECORD>& records);

}  // namespace SETUP_RECORDS
