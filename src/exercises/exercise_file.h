// The exercise file (".kex"): a task for a student, the circuit it starts from, what the
// student may not change, values drawn from the student's name, goals the program
// checks and questions it marks.
//
// Plain text, one statement a line, keywords in any case, "#" starts a comment (in
// EXERCISE and TEXT, which name lines as "line #2", only at the start of the line):
//   statement                                   meaning
//   EXERCISE title                              once, the first statement; at most 77 characters
//   TEXT line                                   a line of the task, at most 80 characters
//   CIRCUIT TEMPLATE n                          built-in circuit n: 1-13 of the entry page,
//                                               14-19 the "More circuit templates." page
//   CIRCUIT FILE name.kvx                       a circuit file in the exercise's folder
//   CIRCUIT BEGIN ... CIRCUIT END               the lines of a circuit file, as they stand
//   KEEP item [, item ...]                      FREQUENCY, GENERATOR, LOAD k, LINE n,
//                                               LINE n LENGTH, LINE n IMPEDANCE
//   VARY LOAD k R|X lo hi [OHMS]                a value drawn from the student's name,
//   VARY LINE n LENGTH lo hi [M]                rounded to 3 significant digits, lo <= hi
//   VARY LINE n IMPEDANCE lo hi [OHMS]          (a varied property is kept as well)
//   VARY FREQUENCY lo hi [MHZ]
//   GOAL quantity <=|>= value [unit] [FROM f1 TO f2 [MHZ|GHZ]]
//   ASK quantity WITHIN p [%]
//   SOLUTION SHOWN | SOLUTION HIDDEN            default hidden
// Quantities (port: a line's input or output end as the calculations page names it,
// "01i", "03o"):
//   VSWR ON LINE n             (|a| + |b|) / ||a| - |b|| of the line's waves
//   REFLECTION AT port         |reflection coefficient| against the port line's Z0
//   RETURN LOSS AT port        dB, 20 log10 |reflection| as the sweep graphs it (0 or below)
//   RESISTANCE AT port         ohm, of the impedance the port sees towards the loads
//   REACTANCE AT port          ohm
//   POWER TO LOAD k            W (or mW), as the power-flow report gives it
//   POWER FROM GENERATOR       W (or mW), at the generator's terminals
//   IMPEDANCE AT port          ohm, complex (questions only)
// A goal with FROM/TO holds at every one of 101 frequencies of the band; its worst value
// is the one reported.
//
// State: none. READ builds the circuit in the model's memory for a moment (templates
// and circuit files are read there) and puts the circuit in memory back before it
// returns; nothing here draws or shows a message: faults come back as texts, each
// naming its line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit.h"
#include "model/templates.h"
#include "smith/matching.h"

namespace EXERCISE_FILE {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_TITLE = 77;
inline constexpr int32_t MAX_TEXT = 80;
inline constexpr int32_t MAX_NAME = 40;  // a student's name, characters
// Points of a goal over a band.
inline constexpr int32_t BAND_POINTS = 101;
// Built-in circuits an exercise can name: 1-13, then 14-19 for templates 20-25.
inline constexpr int32_t TEMPLATE_COUNT = 19;

//----------------------------------------------------------------------------
// The statements
//----------------------------------------------------------------------------

enum class QUANTITY : int32_t {
  VSWR_ON_LINE,
  REFLECTION_AT,
  RETURN_LOSS_AT,
  RESISTANCE_AT,
  REACTANCE_AT,
  POWER_TO_LOAD,
  POWER_FROM_GENERATOR,
  IMPEDANCE_AT,  // complex; questions only
};

struct QUANTITY_REF {
  QUANTITY KIND = QUANTITY::VSWR_ON_LINE;
  int32_t NUMBER = 0;               // the line (VSWR) or the load (power)
  MATCHING_CLASS::MATCH_PORT PORT;  // the port of the AT quantities
};

struct GOAL {
  QUANTITY_REF WHAT;
  bool AT_MOST = true;  // "<=", else ">="
  float VALUE = 0.0f;   // in the quantity's own unit (W for powers)
  bool BAND = false;
  float FROM_MHZ = 0.0f, TO_MHZ = 0.0f;
  int32_t LINE = 0;  // in the file
};

struct QUESTION {
  QUANTITY_REF WHAT;
  float PERCENT = 0.0f;
  int32_t LINE = 0;
};

enum class KEPT : int32_t { FREQUENCY, GENERATOR, LOAD, LINE, LINE_LENGTH, LINE_IMPEDANCE };
struct KEPT_PROPERTY {
  KEPT KIND = KEPT::FREQUENCY;
  int32_t NUMBER = 0;  // the load or the line
  int32_t LINE = 0;    // in the file
};

enum class VARIED : int32_t { LOAD_R, LOAD_X, LINE_LENGTH, LINE_IMPEDANCE, FREQUENCY };
struct VARIED_PROPERTY {
  VARIED KIND = VARIED::FREQUENCY;
  int32_t NUMBER = 0;
  float LOW = 0.0f, HIGH = 0.0f;  // ohm, metres or MHz
  int32_t LINE = 0;
};

enum class SOURCE : int32_t { NONE, TEMPLATE, FILE, INLINE };

struct EXERCISE {
  std::string TITLE;
  std::vector<std::string> TEXT;
  SOURCE CIRCUIT_SOURCE = SOURCE::NONE;
  int32_t TEMPLATE = 0;        // 1..19 as the file names it
  std::string CIRCUIT_NAME;    // CIRCUIT FILE's name
  // The circuit as the exercise gives it (before the values drawn from a name), and what
  // goes with it for the pages: display settings, a template's sweep range and markers.
  std::shared_ptr<const TL_SOLVER_CLASS::CIRCUIT_VALUE> CIRCUIT;
  int32_t UNITSFREQ = 1, UNITSVOLTS = 1, ZY_MODE = 1, FLAGCOMP = 2;
  bool HAS_TEMPLATE_SETTINGS = false;
  TL_SOLVER_CLASS::TEMPLATE_SETTINGS SETTINGS;
  std::vector<KEPT_PROPERTY> KEPT;
  std::vector<VARIED_PROPERTY> VARIED;
  std::vector<GOAL> GOALS;
  std::vector<QUESTION> QUESTIONS;
  bool SOLUTION_SHOWN = false;
  // The exercise's text as read, a CIRCUIT FILE line replaced by that circuit's lines
  // between CIRCUIT BEGIN and CIRCUIT END: the same exercise, readable without its folder
  // (a link carries it).
  std::string SELF_CONTAINED;
};

//----------------------------------------------------------------------------
// The circuit in memory while an exercise is read or checked
//----------------------------------------------------------------------------

// Keeps the circuit in memory and its display settings for its lifetime; puts them back
// at its end and solves the circuit again (when it can be solved). Templates and
// circuit files are read, and circuits solved, in the model's memory meanwhile.
class MODEL_KEPT {
 public:
  MODEL_KEPT();
  ~MODEL_KEPT();
  MODEL_KEPT(const MODEL_KEPT&) = delete;
  MODEL_KEPT& operator=(const MODEL_KEPT&) = delete;

 private:
  TL_SOLVER_CLASS::CIRCUIT_FOR_A_WHILE circuit_;
  int32_t settings_[4] = {};
};
// An empty model to build a circuit in: no lines, constant loads, blank titles.
void EMPTY_MODEL();
// Reads circuit-file text into the model, emptied first; false with the reason in one
// line. NAME is the name the reason gives the file.
bool READ_CIRCUIT_TEXT(const std::string& TEXT, const std::string& NAME, std::string& WHY);

//----------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------

// Reads an exercise from its text. FOLDER is where CIRCUIT FILE looks (empty: the
// working folder). False, with every fault found in FAULTS ("Line 7: ..."), when the
// exercise cannot be used; the circuit in memory is as it was either way.
bool READ(std::string_view TEXT, const std::string& FOLDER, EXERCISE& EX, std::vector<std::string>& FAULTS);
// The same from a file; a file that cannot be opened is one fault.
bool READ_FILE(const std::string& PATH, EXERCISE& EX, std::vector<std::string>& FAULTS);

//----------------------------------------------------------------------------
// Names and texts
//----------------------------------------------------------------------------

// "VSWR on line #1", "reflection at 03o", "power to load #2", ...
std::string QUANTITY_TEXT(const QUANTITY_REF& Q);
// The quantity's unit for a value text: "", "dB", "ohms", "W".
std::string UNIT_TEXT(QUANTITY KIND);
// "VSWR on line #1 <= 1.2", "... from 250 to 350 MHz".
std::string GOAL_TEXT(const GOAL& G);
// "the frequency", "load #2", "the length of line #3", ...
std::string KEPT_TEXT(const KEPT_PROPERTY& K);

//----------------------------------------------------------------------------
// Values drawn from a student's name
//----------------------------------------------------------------------------

// The name as it is drawn from: blanks at the ends off, inner runs of blanks one, ASCII
// letters in upper case ("  anna   Smith " and "ANNA SMITH" draw alike).
std::string NORMAL_NAME(std::string_view NAME);
// 64-bit FNV-1a of the bytes of TEXT: the same on every machine and every run.
uint64_t FNV1A(std::string_view TEXT);
// A fraction in [0, 1) for one varied property of one exercise and one name.
double NAME_FRACTION(std::string_view NAME, std::string_view EXERCISE_TITLE, std::string_view PROPERTY_KEY);
// LOW + FRACTION (HIGH - LOW), rounded to 3 significant digits and kept within the range.
float VALUE_IN_RANGE(double FRACTION, float LOW, float HIGH);
// "LOAD 1 R", "LINE 2 LENGTH", "FREQUENCY": what a varied property is drawn by.
std::string VARIED_KEY(const VARIED_PROPERTY& V);
// The value the name draws for the property.
float DRAWN_VALUE(const EXERCISE& EX, const VARIED_PROPERTY& V, std::string_view NAME);
// The exercise's circuit with the name's values in it.
void STUDENT_CIRCUIT(const EXERCISE& EX, std::string_view NAME, TL_SOLVER_CLASS::CIRCUIT_VALUE& OUT);
// The varied property's value in a circuit.
float PROPERTY_VALUE(const TL_SOLVER_CLASS::CIRCUIT_VALUE& C, const VARIED_PROPERTY& V);

//----------------------------------------------------------------------------
// What the exercise keeps (for the property forms)
//----------------------------------------------------------------------------

// True when the exercise keeps the property (kept or varied). LINE covers a line's
// length and impedance and its other values; LINE_LENGTH and LINE_IMPEDANCE one each.
bool KEEPS(const EXERCISE& EX, KEPT KIND, int32_t NUMBER);
// The one-line message of a form that refuses a kept property:
// "This exercise keeps the length of line #2."
std::string REFUSAL_TEXT(KEPT KIND, int32_t NUMBER);

//----------------------------------------------------------------------------
// Answers saved as circuit files
//----------------------------------------------------------------------------

// The comment lines an answer's circuit file carries (after its title records):
// "CM KORVEX EXERCISE: title", "CM STUDENT: name", "CM GOALS MET: k OF n".
std::vector<std::string> ANSWER_COMMENTS(const EXERCISE& EX, std::string_view NAME, int32_t MET, int32_t GOALS);
// The student's name from an answer file's text ("CM STUDENT: name"); empty when none.
std::string STUDENT_NAME_IN(std::string_view FILE_TEXT);

}  // namespace EXERCISE_FILE
