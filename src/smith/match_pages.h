// Finding a match, the pages: the form that says what to match and what may change,
// the page of the solutions (each with "Use it." and "Show the steps."), the answer
// where there is none (with the region two stubs cannot match, on the chart of the
// line between them), and the steps on the Smith chart of the port's line.
//
// State: the request of the form lives for one visit of the form; the circuit changes
// only by "Use it." (MATCHING_CLASS::USE_SOLUTION, as the line form would store it).
//
// The form (text screen):
//   row 5       port to match, a port name as the calculations page's buttons ("01i")
//   rows 7, 8   resistance and reactance to match to (conductance and susceptance, mS,
//               on the admittance setting), as the load form shows a load
//   rows 12-15  what may change: "length" or "impedance" (or "none"), the line's number,
//               the range (lengths in the length unit of the settings, impedances ohms)
//   rows 17, 19 "Find the solutions.", "Back"
//   rows 21-23  why the last input was not taken
#pragma once

#include <cstdint>

#include "smith/matching.h"

namespace MATCH_PAGES_CLASS {

// The form, from the defaults of the circuit in memory (MONITOR: the monitored port's
// index, 0 none), until "Back" or a solution used.
void FIND_A_MATCH_FORM(int32_t MONITOR);
// The solutions of a search, or why there are none; true when one was used.
bool SOLUTIONS_PAGE(const MATCHING_CLASS::MATCH_REQUEST& REQUEST, const MATCHING_CLASS::MATCH_RESULT& RESULT);
// The construction of one solution on the chart of the port's line, until a key.
void STEPS_PAGE(const MATCHING_CLASS::MATCH_REQUEST& REQUEST, const MATCHING_CLASS::MATCH_SOLUTION& SOLUTION,
                int32_t NUMBER);

}  // namespace MATCH_PAGES_CLASS
