// Checking an exercise: a circuit (the student's, as a value) against the exercise's
// goals, its values for the questions, the marking of a typed answer, whether the kept
// properties stand as the exercise and the student's name give them, and the grading of
// a whole class's answer files (korvex --check).
//
// State: none kept between calls. EVALUATE solves the circuit it is given in the
// model's memory and puts the circuit in memory back, solved again, before it returns;
// nothing here draws or shows a message.
//
// How each quantity is found, from the solution at the circuit's frequency (or at each
// of the 101 frequencies of a goal's band, the worst value kept):
//   VSWR on line n        (|a| + |b|) / ||a| - |b||, a and b the line's two waves; 1e36 for
//                         a total reflection (as the sweep writes it)
//   at a port             TL_SOLVER_CLASS::LOOK_INTO_PORT: Z (open: infinite), and the
//                         reflection coefficient against the port line's Z0; return loss
//                         20 log10 |reflection|, -1000 for a matched port (minus infinity)
//   power to load k       Re(V conj(I)), V at the load's junction, I the arriving line's
//                         current less what the lines leaving the junction carry on
//   power from generator  Re(V conj(I)) at line 1's input (the generator's terminals)
// Powers are in watts of the r.m.s. voltages the program keeps (no factor 1/2).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/exercise_file.h"
#include "support/complex.h"

namespace EXERCISE_CHECK {

//----------------------------------------------------------------------------
// Results
//----------------------------------------------------------------------------

struct GOAL_RESULT {
  bool SOLVED = false;   // false: the circuit cannot be solved (at AT_MHZ); not met
  bool MET = false;
  float VALUE = 0.0f;    // reached; over a band the worst of the 101
  float AT_MHZ = 0.0f;   // where VALUE was reached
};

struct QUESTION_RESULT {
  bool SOLVED = false;
  cplx VALUE;  // the program's value; the real part for a real quantity
  float SCALE = 0.0f;  // what the tolerance is a percentage of
};

struct CHECK_RESULT {
  bool SOLVABLE = false;           // false: REASON says why no goal is met
  std::string REASON;
  std::vector<GOAL_RESULT> GOALS;  // in the exercise's order
  std::vector<QUESTION_RESULT> ANSWERS;
  int32_t MET = 0;
  bool ALL_MET = false;            // every goal met (true for an exercise without goals)
  std::vector<std::string> CHANGED;  // kept properties that differ ("the length of line #2")
};

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Every goal and question of the exercise on CIRCUIT, and the kept properties compared
// with the exercise's circuit as the student's NAME gives it. The circuit in memory is
// as it was on return.
CHECK_RESULT EVALUATE(const EXERCISE_FILE::EXERCISE& EX, const TL_SOLVER_CLASS::CIRCUIT_VALUE& CIRCUIT,
                      std::string_view NAME);
// The kept properties of CIRCUIT that differ from the exercise's circuit with the name's
// values (values compared to the 7 digits a circuit file keeps); a circuit whose lines,
// loads or junctions are not those of the exercise is one change, named first.
std::vector<std::string> KEPT_CHANGES(const EXERCISE_FILE::EXERCISE& EX, const TL_SOLVER_CLASS::CIRCUIT_VALUE& CIRCUIT,
                                      std::string_view NAME);

enum class MARK : int32_t { RIGHT, WRONG, UNREADABLE };
// A typed answer: a number ("1.85", "-20.5", "1.2E-3"), or for an impedance a complex
// value ("73+j42.5", "73 - j 42.5", "73,42.5" as resistance and reactance).
bool READ_ANSWER(std::string_view TYPED, bool COMPLEX, cplx& VALUE);
// RIGHT when the typed value lies within the question's percentage of the program's
// value (of |Z| for a resistance, reactance or impedance, so that a reactance near 0 can
// be answered), widened a little (1e-5, 1e-4 ohm, 1e-9 W) so that a value the program
// finds as nearly 0 is met by 0. Powers are typed in watts.
MARK MARK_ANSWER(const EXERCISE_FILE::QUESTION& Q, const QUESTION_RESULT& R, std::string_view TYPED);

// A value as the check shows it: 5 significant digits, "Infinity" for the infinite
// VSWR or impedance, "-Infinity" for the return loss of a matched port.
std::string VALUE_TEXT(EXERCISE_FILE::QUANTITY KIND, float VALUE);
// A goal's value reached, as the check shows it: VALUE_TEXT, over a band with the
// frequency where it was reached ("1.1523 at 330 MHz"), or why it cannot be solved.
std::string REACHED_TEXT(const EXERCISE_FILE::GOAL& G, const GOAL_RESULT& R);
// A complex impedance as "73.000+j42.500 ohms".
std::string IMPEDANCE_TEXT(cplx Z);

// Grades answer files against an exercise file: per file its name, the student's name
// from its comments, each goal with the value reached and met or not, the kept
// properties changed; then one line per file with its count of goals met. CSV: the same
// as comma-separated values, one row per file after a header line. Returns the exit
// status: 0 every goal of every file met (and nothing kept changed), 1 some not,
// 2 a file (or the exercise) that cannot be read, after the other files.
int32_t GRADE(const std::string& EXERCISE_PATH, const std::vector<std::string>& ANSWER_PATHS, bool CSV,
              std::string& OUT, std::string& ERR);
// korvex's command line: true when it asks for --check (then STATUS is the exit
// status and OUT, ERR what to print), false for a run in the window.
bool CHECK_COMMAND(int argc, const char* const* argv, int32_t& STATUS, std::string& OUT, std::string& ERR);

}  // namespace EXERCISE_CHECK
