// The circuit file (".kvx"): the circuit in memory written out, and read back by keyword.
//   record                       columns   content
//   CM title                     4-80      TITLE(1..3) (records 1-3)
//   FREQUENCY:                   12-26     FREQ, MHz, E15.7
//   GENERATOR:                   12-26     VGEN, volts r.m.s., E15.7; 55-69 RGEN, ohm
//   NUMBER OF TRANSMISSION LINES: 31-35    NLINES, I5
//   LINE header, then rows       I5, 3E15.7, "      LINE"/"      STUB"
//   NUMBER OF LOADS:             18-22     NLOADS, I5
//   LOAD header, then rows       I3, 2X, 2E15.7 (re, im), 2X, A20 Touchstone name
//   NUMBER OF JUNCTIONS:         22-26     NJXN, I5
//   "  JXN" header, then rows    I4, I5, I11, I11, I11: j, left, right 1, right 2, load
//   UNITSFREQ:/UNITSVOLTS:/FLAGIMPED:/FLAGCOMP:   12-14   I3 each
//   END OF FILE
// Lines starting "CM" are comments. The reader takes reals from one column before the
// written field (11-26, 54-69) with seven implied decimals.
//
// What the user is to read comes back as message pages: pages apart at a form feed,
// a page's two lines apart at a newline (STD_MENUS::SHOW_PAGES shows them).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace CIRCUIT_FILE {

// Writes the circuit in memory to path, whole or not at all. False, with any earlier
// file there left as it was and the reason in fault, when the file cannot be written or
// the circuit holds a value that is not a finite number (a number column never holds
// anything else).
// COMMENTS, lines of their own that begin "CM " (an exercise's answer names the
// student), stand after the title records, where the reader passes over them.
bool WRITE(const std::string& path, std::string& fault, const std::vector<std::string>& comments = {});
// Reads the text of a circuit file, shown to the user as name, into the model. False, with
// the model as it was and the reason in pages, when a value cannot be read, the
// circuit's lines do not join up (or, when drawable is given, it says the schematic
// cannot be laid out), its frequency is not above 0 or it cannot be solved there, a
// count is beyond the program's dimensions or a Touchstone load cannot be read.
bool READ(std::string_view text, std::string_view name, std::string& pages, bool (*drawable)() = nullptr);

}  // namespace CIRCUIT_FILE
