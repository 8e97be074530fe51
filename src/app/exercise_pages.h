// The exercise pages: the list of exercises (the built-in ones and the ".kex" files of
// the folder), an exercise's task page with the student's name, the check of the
// student's circuit against the goals with the questions' form, and the saving of an
// answer. While an exercise runs, the main menu shows its title and two more actions,
// and the property forms refuse what the exercise keeps.
//
// State: the exercise in progress (none between exercises), the student's name and the
// answers typed so far. An exercise starts at "Start." and ends when the user chooses a
// new circuit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercises/exercise_file.h"

namespace EXERCISE_PAGES {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline bool IN_EXERCISE = false;
inline EXERCISE_FILE::EXERCISE CURRENT;
inline std::string STUDENT;                // as typed
inline std::vector<std::string> ANSWERS;   // per question, as typed ("" untyped)

//----------------------------------------------------------------------------
// Pages
//----------------------------------------------------------------------------

// The list of exercises and then the chosen one's task page; true when the student
// started one (the model then holds the student's circuit), false for "Back".
bool CHOOSE_AN_EXERCISE();
// An exercise file of the folder named to start with (a link opened in the browser): its
// task page, as if chosen from the list; true when the student started it, false when it
// cannot be read (said) or on "Back".
bool START_WITH_FILE(const std::string& NAME);
// The task page of the exercise in progress again; returns on "Back".
void SHOW_THE_TASK();
// "Check my answer.": the goals, the questions' form, saving; returns on "Back".
void CHECK_MY_ANSWER();
// The exercise in progress ends (its circuit stays in memory until the next is chosen).
void END_EXERCISE();

//----------------------------------------------------------------------------
// For the other pages
//----------------------------------------------------------------------------

// The one-line message of a form asked to change a property the exercise in progress
// keeps ("This exercise keeps the length of line #2."); empty when it may change.
std::string KEPT_REFUSAL(EXERCISE_FILE::KEPT KIND, int32_t NUMBER = 0);
// What the task page shows of the exercise's text: at most this many lines.
inline constexpr int32_t TASK_LINES = 15;

}  // namespace EXERCISE_PAGES
