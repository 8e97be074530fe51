// Circuit file and setup file.
//
// Circuit file (".kvx"), written by SAVE_PROBLEM, read back by keyword:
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
// Setup file "KORVEX.SET", written at exit and read at start-up:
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
// still read back the written values.
#pragma once

#include <cstdint>

#include "support/ftext.h"

namespace SETUP_FILE_CLASS {

// Why the last SAVE_PROBLEM wrote nothing, as a message line; blank after a save.
inline FText<80> SAVE_FAULT;

// Writes the circuit to the current circuit-file name ("KORVEX.KVX" when blank) in the
// current directory. False, with any earlier file of that name left as it was and the
// reason in SAVE_FAULT, when the file cannot be written whole or the circuit holds a
// value that is not a finite number (a number column never holds anything else).
bool SAVE_PROBLEM();
// Reads the current circuit-file name into the model. OK is false, with a message and
// the model as it was, when there is no name, no such file, or the file cannot be read.
void READ_PROBLEM(bool& OK);
// Writes the setup file from the current settings.
void WRITE_SETUP_FILE();
// Reads the setup file, if there is one; values found override the defaults.
void READ_SETUP_FILE();
// The Save File Menu: the user types or chooses the name to save under; FILE_NAME holds
// it (flag 1: with the default extension).
void GET_KVX_SAVE_FILE_NAME(int32_t flag);

}  // namespace SETUP_FILE_CLASS
