/*
 * Holds eight exercise files as text compiled into the program and gives them out by number, 1 to
 * COUNT(). TEXT and FILE_NAME look up the same table entry, so for one N they describe one
 * exercise. READ hands that text to EXERCISE_FILE::READ. The table is constant and there is no
 * other state, so the calls need no order. Each text is a raw string literal delimited by KEX, so
 * its quotes and line breaks stand as written; it begins with its EXERCISE line and ends with a
 * newline.
 */
#include "exercises/built_in_exercises.h"

#include <array>

namespace BUILT_IN_EXERCISES {

namespace {

// One table entry: the file name under which the exercise is known, and the full exercise text.
// Both are string views into string literals, so they refer to static storage and stay valid for
// the whole run; TEXT and FILE_NAME can therefore return them without copying. Every one of the
// eight texts has KEEP lines. Four name their circuit with CIRCUIT TEMPLATE, and four carry a
// whole circuit file, ending in END OF FILE, between CIRCUIT BEGIN and CIRCUIT END. Four have VARY
// lines, three have ASK lines, six have GOAL lines and three have SOLUTION SHOWN.
struct BuiltIn {
  std::string_view file;
  std::string_view text;
};

// The exercise files, as a teacher would write them.
constexpr std::array<BuiltIn, 8> EXERCISES{{
    {"vswr.kex", R"KEX(EXERCISE VSWR and the voltage maximum and minimum
TEXT A 50 ohm line two wavelengths long (at 2 GHz) ends in a resistive load
TEXT whose value is your own: read it from "Load #1" after you start.
TEXT Work out by hand, then type your answers:
TEXT  - the VSWR on the line, and the magnitude of the reflection coefficient
TEXT    at the load (port 01o);
TEXT  - the impedance at the line's input (port 01i). The line is a whole number
TEXT    of half waves long, so the input is a voltage maximum when the load is
TEXT    above 50 ohms: there the impedance is Z0 times the VSWR, and a quarter
TEXT    wave away, at a voltage minimum, Z0 divided by the VSWR;
TEXT  - the power the load takes (the generator gives 1 V r.m.s. behind 50 ohms).
TEXT Check your numbers with "Plot V(z) or I(z), and find the VSWR." and with
TEXT "Find voltages, currents, and power." before you answer.
CIRCUIT TEMPLATE 1
KEEP FREQUENCY, GENERATOR, LINE 1
VARY LOAD 1 R 100 400 OHMS
ASK VSWR ON LINE 1 WITHIN 2 %
ASK REFLECTION AT 01o WITHIN 2 %
ASK IMPEDANCE AT 01i WITHIN 2 %
ASK POWER TO LOAD 1 WITHIN 2 %
SOLUTION SHOWN
)KEX"},
    {"quarter.kex", R"KEX(EXERCISE A quarter-wave transformer for a 100 ohm load
TEXT Line #2 is a quarter wave long at 300 MHz and joins the 50 ohm line #1 to a
TEXT 100 ohm load. Choose the characteristic impedance of line #2 so that the
TEXT generator's line is matched at 300 MHz: the VSWR on line #1 at most 1.02.
TEXT Then look at the frequency response ("Plot a parameter as a function of the
TEXT frequency.", VSWR at port #1): the match must also hold to a VSWR of 1.2
TEXT from 270 to 330 MHz. Why does it get worse away from 300 MHz?
CIRCUIT BEGIN
CM Quarter-wave transformer for a 100 ohm load.
CM
CM
FREQUENCY:    3.000000E+02 MHZ.
GENERATOR:    1.000000E+00 VOLTS, INTERNAL RESISTANCE    5.000000E+01 OHMS.
NUMBER OF TRANSMISSION LINES:     2
LINE     IMPEDANCE      SPEED           LENGTH           TYPE
    1   5.000000E+01   3.000000E+08   5.000000E-01      LINE
    2   5.000000E+01   3.000000E+08   2.500000E-01      LINE
NUMBER OF LOADS:     1
LOAD     RESISTANCE    REACTANCE SnP FILE NAME
  1     1.000000E+02   0.000000E+00
NUMBER OF JUNCTIONS:     3
  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD
   1    0          1          0          0
   2    1          2          0          0
   3    2          0          0          1
UNITSFREQ:   1
UNITSVOLTS:  1
FLAGIMPED:   1
FLAGCOMP:    2
END OF FILE
CIRCUIT END
KEEP FREQUENCY, GENERATOR, LOAD 1, LINE 1, LINE 2 LENGTH
GOAL VSWR ON LINE 1 <= 1.02
GOAL VSWR ON LINE 1 <= 1.2 FROM 270 TO 330 MHZ
ASK IMPEDANCE AT 02i WITHIN 2 %
)KEX"},
    {"stub1.kex", R"KEX(EXERCISE Single-stub matching
TEXT The load at the end of line #2 is your own: read it from "Load #1". The
TEXT shorted stub (line #3) stands across the junction where line #1 meets
TEXT line #2. Choose the length of line #2 (from the stub to the load) and the
TEXT length of the stub so that line #1 is matched at 300 MHz: its VSWR at most
TEXT 1.05. Use the Smith chart: move along line #2 until the admittance's real
TEXT part is 20 millisiemens, then cancel the susceptance with the stub.
TEXT Keep each length below half a wavelength (1 m here).
CIRCUIT TEMPLATE 10
KEEP FREQUENCY, GENERATOR, LOAD 2, LINE 1, LINE 2 IMPEDANCE, LINE 3 IMPEDANCE
VARY LOAD 1 R 25 100 OHMS
VARY LOAD 1 X -50 50 OHMS
GOAL VSWR ON LINE 1 <= 1.05
GOAL REFLECTION AT 01i <= 0.025
)KEX"},
    {"stub2.kex", R"KEX(EXERCISE Double-stub matching
TEXT Match your own load ("Load #1") to the 50 ohm line #1 at 300 MHz with the
TEXT two shorted stubs, line #3 and line #5, an eighth of a wave apart: the VSWR
TEXT on line #1 at most 1.05.
TEXT For some loads no stub lengths can do it: the load, seen through line #4,
TEXT lies in the forbidden region (a conductance above 40 millisiemens at the
TEXT stub of line #5). "Find a match." tells you when that is so. Then make
TEXT line #4 longer, by no more than a quarter wave (0.25 m), until the
TEXT conductance there is below 40 millisiemens, and match with the stubs.
CIRCUIT TEMPLATE 12
KEEP FREQUENCY, GENERATOR, LOAD 2, LOAD 3, LINE 1, LINE 2
KEEP LINE 3 IMPEDANCE, LINE 4 IMPEDANCE, LINE 5 IMPEDANCE
VARY LOAD 1 R 15 90 OHMS
VARY LOAD 1 X -40 40 OHMS
GOAL VSWR ON LINE 1 <= 1.05
SOLUTION SHOWN
)KEX"},
    {"split.kex", R"KEX(EXERCISE Power division between two loads
TEXT Line #1 branches into line #2, to load #1, and line #3, to load #2 (whose
TEXT resistance is your own). All lines are 50 ohms; the generator gives 1 V
TEXT r.m.s. behind 50 ohms at 300 MHz. Find by hand, with the impedances each
TEXT branch presents at the junction, how the power divides:
TEXT  - the power the generator delivers into line #1,
TEXT  - the power load #1 takes, and the power load #2 takes (in watts).
TEXT The lines lose nothing, so the two loads' powers add up to the first.
CIRCUIT TEMPLATE 8
KEEP FREQUENCY, GENERATOR, LOAD 1, LOAD 2, LINE 1, LINE 2, LINE 3
VARY LOAD 2 R 50 150 OHMS
ASK POWER FROM GENERATOR WITHIN 2 %
ASK POWER TO LOAD 1 WITHIN 2 %
ASK POWER TO LOAD 2 WITHIN 2 %
SOLUTION SHOWN
)KEX"},
    {"band1.kex", R"KEX(EXERCISE The bandwidth of a one-step transformer
TEXT A 200 ohm load is to be matched to the 50 ohm line #1 with one quarter-wave
TEXT section, line #2, designed for 300 MHz. Choose its impedance and length so
TEXT that the VSWR on line #1 stays at most 1.2 from 280 to 320 MHz.
TEXT Sweep the VSWR at port #1 to see the band, and note how wide it is:
TEXT the next exercise does better with two sections.
CIRCUIT BEGIN
CM One-step transformer for a 200 ohm load.
CM
CM
FREQUENCY:    3.000000E+02 MHZ.
GENERATOR:    1.000000E+00 VOLTS, INTERNAL RESISTANCE    5.000000E+01 OHMS.
NUMBER OF TRANSMISSION LINES:     2
LINE     IMPEDANCE      SPEED           LENGTH           TYPE
    1   5.000000E+01   3.000000E+08   5.000000E-01      LINE
    2   5.000000E+01   3.000000E+08   2.500000E-01      LINE
NUMBER OF LOADS:     1
LOAD     RESISTANCE    REACTANCE SnP FILE NAME
  1     2.000000E+02   0.000000E+00
NUMBER OF JUNCTIONS:     3
  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD
   1    0          1          0          0
   2    1          2          0          0
   3    2          0          0          1
UNITSFREQ:   1
UNITSVOLTS:  1
FLAGIMPED:   1
FLAGCOMP:    2
END OF FILE
CIRCUIT END
KEEP FREQUENCY, GENERATOR, LOAD 1, LINE 1
GOAL VSWR ON LINE 1 <= 1.2 FROM 280 TO 320 MHZ
)KEX"},
    {"band2.kex", R"KEX(EXERCISE The bandwidth of a two-step transformer
TEXT The same 200 ohm load, now with two quarter-wave sections (lines #2 and #3,
TEXT a quarter wave each at 300 MHz). Choose their impedances so that the VSWR
TEXT on line #1 stays at most 1.2 from 240 to 360 MHz, a band no single section
TEXT can reach. A binomial (maximally flat) design will do: line #2 of 50 ohms
TEXT times 4^(1/4), line #3 of 50 ohms times 4^(3/4).
CIRCUIT BEGIN
CM Two-step transformer for a 200 ohm load.
CM
CM
FREQUENCY:    3.000000E+02 MHZ.
GENERATOR:    1.000000E+00 VOLTS, INTERNAL RESISTANCE    5.000000E+01 OHMS.
NUMBER OF TRANSMISSION LINES:     3
LINE     IMPEDANCE      SPEED           LENGTH           TYPE
    1   5.000000E+01   3.000000E+08   5.000000E-01      LINE
    2   5.000000E+01   3.000000E+08   2.500000E-01      LINE
    3   5.000000E+01   3.000000E+08   2.500000E-01      LINE
NUMBER OF LOADS:     1
LOAD     RESISTANCE    REACTANCE SnP FILE NAME
  1     2.000000E+02   0.000000E+00
NUMBER OF JUNCTIONS:     4
  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD
   1    0          1          0          0
   2    1          2          0          0
   3    2          3          0          0
   4    3          0          0          1
UNITSFREQ:   1
UNITSVOLTS:  1
FLAGIMPED:   1
FLAGCOMP:    2
END OF FILE
CIRCUIT END
KEEP FREQUENCY, GENERATOR, LOAD 1, LINE 1, LINE 2 LENGTH, LINE 3 LENGTH
GOAL VSWR ON LINE 1 <= 1.2 FROM 240 TO 360 MHZ
)KEX"},
    {"filter.kex", R"KEX(EXERCISE Tuning a bandpass filter
TEXT The three shorted stubs of this N=3 bandpass filter (lines #2, #4 and #6)
TEXT were cut too short, and the filter passes nothing near 2 GHz. Make them the
TEXT right length so that the return loss at the input (port 01i) is -10 dB or
TEXT lower all through the passband, from 1.9 to 2.1 GHz. Sweep the return loss
TEXT at port #1 to see it. What length do shorted stubs need to pass a band?
CIRCUIT BEGIN
CM N=3 bandpass filter with its stubs cut too short.
CM
CM
FREQUENCY:    2.000000E+03 MHZ.
GENERATOR:    1.000000E+00 VOLTS, INTERNAL RESISTANCE    5.000000E+01 OHMS.
NUMBER OF TRANSMISSION LINES:     7
LINE     IMPEDANCE      SPEED           LENGTH           TYPE
    1   5.000000E+01   3.000000E+08   7.500000E-02      LINE
    2   3.690000E+00   3.000000E+08   3.300000E-02      STUB
    3   5.000000E+01   3.000000E+08   3.750000E-02      LINE
    4   5.371000E+00   3.000000E+08   3.300000E-02      STUB
    5   5.000000E+01   3.000000E+08   3.750000E-02      LINE
    6   3.690000E+00   3.000000E+08   3.300000E-02      STUB
    7   5.000000E+01   3.000000E+08   7.500000E-02      LINE
NUMBER OF LOADS:     4
LOAD     RESISTANCE    REACTANCE SnP FILE NAME
  1     5.000000E+01   0.000000E+00
  2     0.000000E+00   0.000000E+00
  3     0.000000E+00   0.000000E+00
  4     0.000000E+00   0.000000E+00
NUMBER OF JUNCTIONS:     8
  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD
   1    0          1          0          0
   2    1          3          2          0
   3    3          5          4          0
   4    5          7          6          0
   5    7          0          0          1
   6    2          0          0          2
   7    4          0          0          3
   8    6          0          0          4
UNITSFREQ:   2
UNITSVOLTS:  1
FLAGIMPED:   1
FLAGCOMP:    2
END OF FILE
CIRCUIT END
KEEP FREQUENCY, GENERATOR, LOAD 1, LOAD 2, LOAD 3, LOAD 4, LINE 1, LINE 3, LINE 5, LINE 7
KEEP LINE 2 IMPEDANCE, LINE 4 IMPEDANCE, LINE 6 IMPEDANCE
GOAL RETURN LOSS AT 01i <= -10 dB FROM 1900 TO 2100 MHZ
)KEX"},
}};

}  // namespace

// The table's size, 8, as an int32_t; valid exercise numbers run from 1 to this value. Adding an
// entry means raising the 8 in the array's type, and COUNT follows it with no other change. With
// fewer initialisers than that size, the remaining entries would hold empty views.
int32_t COUNT() { return static_cast<int32_t>(EXERCISES.size()); }

// The text of exercise N, counted from 1: N = 1 gives the vswr.kex text (index 0) and N = 8 gives
// the filter.kex text. The bounds test comes first, so an N of 0, a negative N or an N above
// COUNT() never indexes the array and gives an empty view instead. The view points into static
// storage, so callers may keep it.
std::string_view TEXT(int32_t N) { return N >= 1 && N <= COUNT() ? EXERCISES[static_cast<size_t>(N - 1)].text : std::string_view(); }

// The file name of exercise N, under the same 1-based rule and bounds test as TEXT: 1 gives
// "vswr.kex", 8 gives "filter.kex", and an out-of-range N gives an empty view.
std::string_view FILE_NAME(int32_t N) {
  return N >= 1 && N <= COUNT() ? EXERCISES[static_cast<size_t>(N - 1)].file : std::string_view();
}

// Reads exercise N with EXERCISE_FILE::READ, passing its text and an empty string as the name, and
// returns that function's result; EX and FAULTS are filled by that call. For an out-of-range N,
// the text handed over is the empty view from TEXT.
bool READ(int32_t N, EXERCISE_FILE::EXERCISE& EX, std::vector<std::string>& FAULTS) {
  return EXERCISE_FILE::READ(TEXT(N), std::string(), EX, FAULTS);
}

}  // namespace BUILT_IN_EXERCISES
