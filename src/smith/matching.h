// Finding a match: the values of one to three properties of the circuit in memory (the
// length or the characteristic impedance of chosen lines) at which a port sees a given
// impedance, found numerically on the circuit as it stands (any branched circuit, any
// loads, Touchstone ones included), and, where none exists, why.
//
// State: none kept between calls. A search changes the chosen properties in place
// while it works and puts the whole circuit back, solved again, before it returns; only
// USE_SOLUTION leaves the circuit changed. Nothing here draws, shows a message or stops
// the program: what cannot be done is returned as a reason.
//
// Request (MATCH_REQUEST):
//   PORT      a line's input or output end, named as the calculations page names ports
//             ("03i", "03o"); what it sees towards the loads is TL_SOLVER_CLASS::
//             LOOK_INTO_PORT after a solution of the circuit (single precision)
//   ZT        the impedance to match it to, ohm, finite with a resistance above 0;
//             |reflection| = |(Z - ZT) / (Z + ZT)|, 1 for an open port
//   FREE      one to three properties, each "length of line #n" (metres, range from 0
//             up) or "impedance of line #n" (ohm, range above 0), with a range
//             LOW < HIGH; a range whose ends are equal holds nothing to search and is
//             refused (a property that is not to change is left out of the request)
// Defaults (DEFAULT_REQUEST): the monitored port, else line 1's input; ZT the
// generator's resistance at line 1's input, else the port's line impedance; the lengths
// of the stubs that the port sees (the first three in line order), and for a circuit
// with one such stub, that stub and the line between it and the load (the line that
// arrives at the stub's junction when the load stands there); lengths 0 to half a
// wavelength, impedances 10 to 200 ohm.
//
// Result (MATCH_RESULT), by OUTCOME:
//   REFUSED      the request cannot be searched: WHY, the property it names
//                (PROPERTY_INDEX), REASON
//   UNSOLVABLE   the circuit cannot be solved anywhere in the ranges (REASON)
//   SOLVED       SOLUTIONS: every distinct solution in the ranges, shortest total
//                length of the free lengths first; each reaches |reflection| below
//                MATCHED_REFLECTION as the program computes it with the values stored,
//                refined towards SOLVED_REFLECTION, and each kept by the line form
//                (what it would refuse is left out and counted in UNUSABLE)
//   NO_SOLUTION  BEST: the least |reflection| reachable in the ranges and its values
// FORBIDDEN, when the two searched properties are the lengths of two stubs on the main
// path: the numbers that say whether the load lies where they cannot match it, and how
// far it would have to move (with either outcome: its border is the turned unit circle).
// With three properties the first keeps its present value (FIRST_FIXED) and the other
// two are searched. One property seldom reaches an exact match: then BEST is its answer.
// Values a length half a wavelength apart match alike; of such, the shorter is given
// (unless it is too short to be drawn), so a length range is searched over its first
// half wavelength.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace MATCHING_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_FREE = 3;
// A value with |reflection| below this matches; the search refines towards the second.
inline constexpr float MATCHED_REFLECTION = 1.0e-3f;
inline constexpr float SOLVED_REFLECTION = 1.0e-5f;
// Default ranges of an impedance, ohm.
inline constexpr float LOWEST_DEFAULT_OHMS = 10.0f;
inline constexpr float HIGHEST_DEFAULT_OHMS = 200.0f;
// A length range starting this many wavelengths out or farther cannot be resolved in
// single precision to a match.
inline constexpr float MAX_WAVELENGTHS = 1000.0f;
// The VSWR of a total reflection (as the sweep writes it).
inline constexpr float INFINITE_VSWR = 1.0e36f;

//----------------------------------------------------------------------------
// Request
//----------------------------------------------------------------------------

enum class PROPERTY : int32_t { LENGTH = 1, IMPEDANCE = 2 };

struct FREE_PROPERTY {
  PROPERTY KIND = PROPERTY::LENGTH;
  int32_t LINE = 0;
  float LOW = 0.0f;   // metres or ohms
  float HIGH = 0.0f;
};

struct MATCH_PORT {
  int32_t LINE = 1;
  bool OUTPUT = false;  // the line's output end, else its input
};

struct MATCH_REQUEST {
  MATCH_PORT PORT;
  cplx ZT = cplx(50.0f, 0.0f);  // ohm
  int32_t COUNT = 0;            // properties in FREE(1..COUNT)
  FArray<FREE_PROPERTY, MAX_FREE> FREE;
};

//----------------------------------------------------------------------------
// Result
//----------------------------------------------------------------------------

enum class MATCH_OUTCOME : int32_t { REFUSED, UNSOLVABLE, SOLVED, NO_SOLUTION };

enum class REFUSAL : int32_t {
  NONE,
  NO_PROPERTY,           // nothing may change
  TOO_MANY_PROPERTIES,   // more than three
  NO_SUCH_PORT,
  NO_SUCH_LINE,          // a property names a line the circuit lacks
  LISTED_TWICE,
  RANGE_NOT_FINITE,
  RANGE_REVERSED,
  RANGE_EMPTY,
  RANGE_NEGATIVE,        // a length below 0, an impedance not above 0
  RANGE_TOO_FAR,         // a length range beyond MAX_WAVELENGTHS
  TARGET_NOT_USABLE,     // ZT not finite, or no resistance above 0
  PORT_UNAFFECTED,       // the property stands where the port does not see it
  CIRCUIT_FAULT,         // the topology cannot be solved at all
};

struct MATCH_SOLUTION {
  FArray<float, MAX_FREE> VALUE;  // per property of the request, metres or ohms
  float REFLECTION = 1.0f;        // |reflection| at the port, against ZT
  float VSWR = INFINITE_VSWR;     // (1 + |reflection|) / (1 - |reflection|)
  float TOTAL_LENGTH = 0.0f;      // metres: the searched lengths added
};

// Two stubs at two junctions of the main path, one line between them: at the junction
// of the stub nearer the load, the load side's conductance g (everything beyond the
// junction but that stub), normalised to the line between, can be matched only up to
// 1 / (G_NEEDED sin^2(beta d)), G_NEEDED being the conductance the junction of the
// other stub must see (1 where that is the line's own impedance).
struct FORBIDDEN_REGION {
  bool KNOWN = false;          // the two properties are such stubs
  int32_t FAR_STUB = 0;        // the stub nearer the port
  int32_t NEAR_STUB = 0;       // the stub nearer the load
  int32_t JUNCTION = 0;        // NEAR_STUB's junction
  int32_t BETWEEN = 0;         // the line between the two stubs
  float D = 0.0f;              // its length, metres
  float G = 0.0f;              // load side's conductance at JUNCTION, normalised
  cplx Y = cplx(0.0f, 0.0f);   // and its admittance, normalised (not finite: a short)
  float G_NEEDED = 1.0f;       // conductance needed at FAR_STUB's junction, normalised
  float G_LIMIT = 0.0f;        // 1 / (G_NEEDED sin^2(beta d))
  bool INSIDE = false;         // G above G_LIMIT: no stub lengths can match
  int32_t LOAD_SIDE_LINE = 0;  // the line from JUNCTION towards the load; 0: the load
                               // stands at JUNCTION (EXTRA_LENGTH is then that of a line
                               // like BETWEEN put before it)
  float EXTRA_LENGTH = -1.0f;  // metres more that bring G to G_LIMIT; below 0: none
                               // within half a wavelength
};

struct MATCH_RESULT {
  MATCH_OUTCOME OUTCOME = MATCH_OUTCOME::REFUSED;
  REFUSAL WHY = REFUSAL::NONE;
  int32_t PROPERTY_INDEX = 0;  // the property a refusal names (1..3), 0 none
  std::string REASON;          // a refusal or an unsolvable circuit, in one sentence
  bool FIRST_FIXED = false;    // three properties: the first kept at its present value
  bool UNCHANGING = false;     // |reflection| the same over all the ranges: they do not
                               // change how well the port is matched
  std::vector<MATCH_SOLUTION> SOLUTIONS;
  MATCH_SOLUTION BEST;         // NO_SOLUTION: the least reflection reachable
  FORBIDDEN_REGION FORBIDDEN;  // two stubs searched
  int32_t UNUSABLE = 0;        // matches left out that the line form would refuse (a line
                               // too short to be drawn, a circuit it cannot solve)
  int32_t SKIPPED = 0;         // values at which the circuit could not be solved
  int32_t EVALUATIONS = 0;     // solutions of the circuit the search made
};

// The path of the port's reflection coefficient (against a reference the caller gives)
// as one property goes from its old value to its new one, the properties before it
// already at their new values. A point where the circuit cannot be solved is NaN.
struct MATCH_STEP {
  int32_t PROPERTY_INDEX = 0;  // 1..3 in the request
  float FROM = 0.0f, TO = 0.0f;
  std::vector<cplx> GAMMA;
};

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// The request the form starts with. MONITOR: the monitored port's index (2i - 1 the
// input, 2i the output of line i; 0 none), as SMITH_CHART_CLASS::MONITOR_PORT.
MATCH_REQUEST DEFAULT_REQUEST(int32_t MONITOR);
// A property of line n with its default range at the circuit's frequency.
FREE_PROPERTY DEFAULT_PROPERTY(PROPERTY KIND, int32_t n);
// REFUSED with its reason, or true when the request can be searched on this circuit.
bool CHECK_REQUEST(const MATCH_REQUEST& REQUEST, MATCH_RESULT& RESULT);
// Every solution of the request in its ranges. The circuit is as it was on return.
MATCH_RESULT FIND_A_MATCH(const MATCH_REQUEST& REQUEST);
// Stores a solution's values as the line form would and solves the circuit again;
// false, with the reason and the circuit unchanged, when a value cannot be kept there.
bool USE_SOLUTION(const MATCH_REQUEST& REQUEST, const MATCH_SOLUTION& SOLUTION, std::string& REASON);
// The steps from the present values to the solution's, POINTS points each, for every
// property that changes, in the request's order; none for a request CHECK_REQUEST
// refuses. The circuit is as it was on return.
std::vector<MATCH_STEP> STEPS_TO(const MATCH_REQUEST& REQUEST, const MATCH_SOLUTION& SOLUTION, cplx ZREF,
                                 int32_t POINTS);

// The VSWR of a reflection of magnitude RHO; INFINITE_VSWR for a total one.
inline float VSWR_OF(float RHO) { return RHO < 1.0f ? (1.0f + RHO) / (1.0f - RHO) : INFINITE_VSWR; }
// |reflection| at the port against ZT from the last solution of the circuit.
float REFLECTION_AT_PORT(const MATCH_PORT& PORT, cplx ZT);
// The port's name ("03i"), and a name read back; false for a name that is none.
FText<3> PORT_NAME(const MATCH_PORT& PORT);
bool READ_PORT_NAME(const FText<3>& NAME, MATCH_PORT& PORT);
// "length of line #2", "impedance of line #2".
std::string PROPERTY_NAME(const FREE_PROPERTY& P);
// A value of the property in the units the settings show: "0.152 m", "70.711 ohms".
std::string VALUE_TEXT(PROPERTY KIND, float VALUE);
// The property's value in the circuit now.
float PRESENT_VALUE(const FREE_PROPERTY& P);

}  // namespace MATCHING_CLASS
