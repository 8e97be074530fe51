/*
 * Runs the exercise pages on two kinds of screen: a big-button list of the built-in exercises and
 * the folder's files, and 80-column text pages for the task and the check. CHOOSE_AN_EXERCISE or
 * START_WITH_FILE reads an exercise and hands it to task_page. On "Start." task_page calls start,
 * which loads the student's circuit and settings and fills the module state (CURRENT, STUDENT,
 * ANSWERS, IN_EXERCISE). CHECK_MY_ANSWER then loops: it solves, evaluates the circuit against
 * CURRENT, redraws the page and keeps what was typed in ANSWERS for the next pass. END_EXERCISE
 * clears that state; KEPT_REFUSAL and SHOW_THE_TASK act only while IN_EXERCISE is set.
 */
#include "app/exercise_pages.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/korvex.h"
#include "app/user_interface.h"
#include "exercises/built_in_exercises.h"
#include "exercises/exercise_check.h"
#include "graphs/markers.h"
#include "menus/big_button_menu.h"
#include "menus/companion_pages.h"
#include "menus/read_directory.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"
#include "support/texts.h"
#include "sweep/frequency_sweep.h"

namespace EXERCISE_PAGES {

namespace EXF = EXERCISE_FILE;
namespace EC = EXERCISE_CHECK;
namespace TB = TEXT_BUTTON_MENU;
namespace BB = BIG_BUTTON_MENU;
namespace FN = THE_FILE_NAME;
namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

// Entry lists are placed so that their last entry lands on this row at the lowest; see entries and
// the CHECK_MY_ANSWER placement.
constexpr int32_t LAST_ROW = 23;      // the text pages' last row for their entries
// An answer field spans columns 46 to 67, which leaves room before the mark at column 70.
constexpr int32_t ANSWER_COLUMN = 46;  // the questions' fields
constexpr int32_t ANSWER_WIDTH = 22;
// The mark ends at column 80: "not a value" is 11 characters, and line_at gives column 70 exactly
// 11.
constexpr int32_t MARK_COLUMN = 70;
constexpr int32_t NAME_COLUMN = 18;
// The list page: the built-in exercises down one column, the folder's files below
// them, FILE_ROWS to a column.
constexpr float LIST_X = -1200.0f, LIST_TOP = 990.0f, LIST_STEP = 100.0f, FILE_COLUMN = 1000.0f;
constexpr int32_t FILE_ROWS = 11;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

void line_at(int32_t row, int32_t column, std::string_view text) {
  TEXT_MENUS::CURPOS(row, column);
  // room is the number of columns left up to column 80. For example, column 70 gives 11 and column
  // 1 gives 80, so a longer text is cut at the right edge. A column past 81 is clamped to 0
  // characters instead of going negative.
  const int32_t room = 81 - column;
  TEXT_MENUS::TEXT(text.substr(0, static_cast<size_t>(std::max(room, 0))),
                   std::min(static_cast<int32_t>(text.size()), room));
}

// Row 1 the main title, row 3 the exercise's title.
void text_page(std::string_view title) {
  TEK613::TEKFLUSH(1);
  TEXT_MENUS::ERASE();
  TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
  line_at(3, 1, title);
}

// The pages' actions; a built-in exercise or a file carries its number in ACTION_INDEX.
enum PageAction : int32_t { START = 1, MARK_THEM, SHOW_ANSWERS, SAVE, BACK, BUILT_IN_EXERCISE, FILE_IN_FOLDER };

// Entries down from `row`, two rows apart when they fit above the page's foot; each does
// the action at its place.
void entries(int32_t row, const std::vector<std::string>& legends, const std::vector<int32_t>& actions) {
  TB::LEGEND_LIST list;
  TB::ACTION_LIST does;
  int32_t i = 1;
  for (const std::string& l : legends) list(i++) = l;
  i = 1;
  for (const int32_t a : actions) does(i++) = a;
  const int32_t n = static_cast<int32_t>(legends.size());
  // The spacing is 2 when the last entry still fits at LAST_ROW, else 1. For example, row 20 with
  // 2 entries ends at 22, so the spacing is 2; with 3 entries it would end at 24, so the entries
  // pack onto rows 20, 21 and 22.
  TB::CREATE_TEXT_LIST_MENU(row, row + 2 * (n - 1) <= LAST_ROW ? 2 : 1, 1, list, does);
}

// Waits for a click on one of the page's entries; its action.
int32_t entry_clicked() {
  // A click that lands on no entry (ACTION_AT gives 0) is ignored, and the wait goes on.
  for (;;) {
    int32_t row = 0, column = 0;
    THE_QMOUSE::QMOUSE_TEXT(row, column);
    const int32_t action = TB::ACTION_AT(row, column);
    if (action != 0) return action;
  }
}

void say(std::string_view first, std::string_view second) {
  STD_MENUS::STARTMESSAGE(first);
  STD_MENUS::WAITMESSAGE1(second);
}

// A field's text as typed: "(blank)" is how an empty field shows.
std::string typed_text(std::string_view field) {
  std::string t = TEXTS::TRIMMED(field, " ");
  // A field still starting with "(bl", such as the untouched "(blank)", counts as nothing typed.
  return t.rfind("(bl", 0) == 0 ? std::string() : t;
}

// The exercise as the student starts it: the circuit with the values the name draws,
// the exercise's display settings, and a sweep range that shows its bands.
void start(const EXF::EXERCISE& ex, const std::string& name) {
  TL::CIRCUIT_VALUE circuit;
  // The circuit's values come from the exercise and the student's name together, so the same name
  // always gets the same circuit from STUDENT_CIRCUIT.
  EXF::STUDENT_CIRCUIT(ex, name, circuit);
  // The solver's data is zeroed first, and only then is the new circuit put in as the solver's
  // circuit.
  TL::ZERO_TL_DATA();
  TL::CIRCUIT = circuit;
  GV::UNITSFREQ = ex.UNITSFREQ;
  GV::UNITSVOLTS = ex.UNITSVOLTS;
  GV::ZY_MODE = ex.ZY_MODE;
  GV::FLAGCOMP = ex.FLAGCOMP;
  namespace FS = FREQUENCY_SWEEP_CLASS;
  // Template settings go in before the band range below. When there are bands, the start and stop
  // computed there are the ones that stay.
  if (ex.HAS_TEMPLATE_SETTINGS) FS::TAKE_TEMPLATE_SETTINGS(ex.SETTINGS);
  float low = 0.0f, high = 0.0f;
  // Only band goals count: low is the lowest FROM_MHZ and high the highest TO_MHZ. low starts at 0
  // and is taken from the first band.
  for (const EXF::GOAL& g : ex.GOALS) {
    if (!g.BAND) continue;
    low = low == 0.0f ? g.FROM_MHZ : std::min(low, g.FROM_MHZ);
    high = std::max(high, g.TO_MHZ);
  }
  // With no band goals, high stays 0 and the sweep range is left as it was.
  if (high > low && low > 0.0f) {
    // The band with half its width on either side.
    const float half = 0.5f * (high - low);
    // Example: bands of 100 to 150 and 120 to 200 MHz give low 100, high 200 and half 50, so the
    // sweep runs from 50 to 250. For 10 to 100 MHz, low minus half would be -35, so the 0.5*low
    // floor gives a start of 5 instead.
    FS::SWEEP_START = std::max(low - half, 0.5f * low);
    FS::SWEEP_STOP = high + half;
  }
  CURRENT = ex;
  STUDENT = name;
  // ANSWERS gets one empty entry per question, so CHECK_MY_ANSWER can index it in step with
  // CURRENT.QUESTIONS.
  ANSWERS.assign(ex.QUESTIONS.size(), std::string());
  IN_EXERCISE = true;
  // "Find a match" is offered only in exercises that show their solution; END_EXERCISE turns it
  // back on.
  SMITH_CHART_CLASS::OFFER_FIND_A_MATCH = ex.SOLUTION_SHOWN;
}

//----------------------------------------------------------------------------
// The task page
//----------------------------------------------------------------------------

// The title, the text and the name: with "Start." and the name to type while `starting`
// (true returned at "Start."), else the name as it stands and "Back".
bool task_page(const EXF::EXERCISE& ex, bool starting) {
  // A new start begins with an empty name. A second look shows the stored STUDENT and has no field
  // to change it.
  std::string name = starting ? std::string() : STUDENT;
  for (;;) {
    text_page(ex.TITLE);
    const int32_t shown = std::min(static_cast<int32_t>(ex.TEXT.size()), TASK_LINES);
    for (int32_t i = 0; i < shown; ++i) line_at(5 + i, 1, ex.TEXT[static_cast<size_t>(i)]);
    // With the full 15 task lines, the text fills rows 5 to 19 and the name goes on row 21. The
    // entries then start at 23, so "Start." and "Back" take rows 23 and 24, one apart.
    const int32_t nameRow = 5 + shown + 1;
    line_at(nameRow, 1, "      Your name:");
    if (!starting) {
      line_at(nameRow, NAME_COLUMN, name);
      entries(nameRow + 2, {"      Back"}, {BACK});
      // The only entry is "Back", so any entry clicked returns.
      entry_clicked();
      return false;
    }
    entries(nameRow + 2, {"      Start.", "      Back"}, {START, BACK});
    std::string text = name;
    int32_t row = 0, column = 0, ivalue = 0;
    float rvalue = 0.0f;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, EXF::MAX_NAME, "A ", nameRow, NAME_COLUMN, ivalue, rvalue);
    // The typed name is kept before the action is checked, so it survives the redraw after a
    // refusal or a click elsewhere.
    name = typed_text(text);
    const int32_t action = TB::ACTION_AT(row, column);
    if (action == BACK) return false;
    if (action != START) continue;
    // A name whose normalised form is empty is refused, because the circuit's values are drawn
    // from it.
    if (EXF::NORMAL_NAME(name).empty()) {
      say("Please type your name first: your answer carries it, and the exercise's",
          "values are drawn from it.");
      continue;
    }
    start(ex, name);
    return true;
  }
}

//----------------------------------------------------------------------------
// The list of exercises
//----------------------------------------------------------------------------

// A .kex file of the folder read; its faults said on a page of their own.
bool read_exercise_file(const FText<14>& name, EXF::EXERCISE& ex) {
  FText<80> path;
  FN::MAKE_LONG_NAME(path, FN::DIRECTORY, name);
  std::vector<std::string> faults;
  // READ_FILE fills ex on success; on failure it lists its reasons in faults, which are shown
  // below.
  if (EXF::READ_FILE(FN::RESOLVE_EXISTING(path.trimmed()), ex, faults)) return true;
  TEK613::TEKFLUSH(1);
  STD_MENUS::STARTMESSAGE("The exercise file " + std::string(name.trimmed()) + " cannot be used:");
  // As many faults as the page holds, the first ones.
  constexpr size_t MOST = 14;
  for (size_t i = 0; i < std::min(faults.size(), MOST); ++i) {
    STD_MENUS::ADD1MESSAGE("  " + faults[i]);
  }
  // Example: 20 faults show the first 14 and then "... and 6 more."
  STD_MENUS::WAITMESSAGE1(faults.size() > MOST
                                ? "... and " + std::to_string(faults.size() - MOST) + " more. Please choose another exercise."
                                : std::string("Please choose another exercise."));
  return false;
}

}  // namespace

bool CHOOSE_AN_EXERCISE() {
  for (;;) {
    // The folder is listed again on each pass, so the indices of FILE_IN_FOLDER entries match
    // FILELIST when a choice is made.
    READ_DIRECTORY::GETFILELIST("kex");
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    BB::HEADING(-1750.0f, 1100.0f, STD_MENUS::MAINTITLE.trimmed());
    BB::HEADING(-1650.0f, LIST_TOP, "Choose an exercise:");
    const int32_t builtIn = BUILT_IN_EXERCISES::COUNT();
    for (int32_t k = 1; k <= builtIn; ++k) {
      EXF::EXERCISE ex;
      std::vector<std::string> faults;
      // Each built-in exercise is read here only for its title; its faults are not shown.
      BUILT_IN_EXERCISES::READ(k, ex, faults);
      BB::ENTRY(LIST_X, LIST_TOP - LIST_STEP * static_cast<float>(k), ex.TITLE, BUILT_IN_EXERCISE, k);
    }
    // Files start below the built-in entries and a 20-unit gap. For example, with 3 built-in
    // exercises, filesTop is 990 - 400 - 20 = 570.
    const float filesTop = LIST_TOP - LIST_STEP * static_cast<float>(builtIn + 1) - 20.0f;
    const int32_t files = READ_DIRECTORY::FILE_COUNT;
    BB::HEADING(-1650.0f, filesTop, files > 0 ? "Exercise files (.kex) in this folder:"
                                              : "There are no exercise files (.kex) in this folder.");
    BB::ENTRY(1450.0f, -1100.0f, "Back", BACK);
    for (int32_t k = 1; k <= files; ++k) {
      // Files fill columns of 11. For example, file 12 opens the second column at row 0, at x =
      // -200 and y = 470 when filesTop is 570.
      const int32_t column = (k - 1) / FILE_ROWS, row = (k - 1) % FILE_ROWS;
      BB::PLACED_ENTRY(LIST_X + FILE_COLUMN * static_cast<float>(column),
                       filesTop - LIST_STEP * static_cast<float>(row + 1), READ_DIRECTORY::FILELIST(k).trimmed(),
                       CAPTION_PLACES::ORDER::DOWN, FILE_IN_FOLDER, k);
    }
    THE_QMOUSE::SET_MOUSE_MESSAGE("Choose an exercise with the mouse, in ");
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
    const int32_t action = BB::ACTION(e), index = BB::ACTION_INDEX(e);
    if (action == BACK) return false;
    EXF::EXERCISE ex;
    if (action == BUILT_IN_EXERCISE) {
      std::vector<std::string> faults;
      // The chosen built-in exercise is read again in full. On failure the list simply comes back.
      if (!BUILT_IN_EXERCISES::READ(index, ex, faults)) continue;
    } else if (action == FILE_IN_FOLDER) {
      if (!read_exercise_file(READ_DIRECTORY::FILELIST(index), ex)) continue;
    } else {
      continue;
    }
    // "Back" on the task page returns to the list, not to the caller.
    if (task_page(ex, true)) return true;
  }
}

bool START_WITH_FILE(const std::string& NAME) {
  EXF::EXERCISE ex;
  // The task page opens only when the file could be read; a failed read has already shown its
  // faults.
  return read_exercise_file(FText<14>(NAME), ex) && task_page(ex, true);
}

void SHOW_THE_TASK() {
  if (IN_EXERCISE) task_page(CURRENT, false);
}

void END_EXERCISE() {
  IN_EXERCISE = false;
  CURRENT = EXF::EXERCISE();
  STUDENT.clear();
  ANSWERS.clear();
  SMITH_CHART_CLASS::OFFER_FIND_A_MATCH = true;
}

std::string KEPT_REFUSAL(EXF::KEPT KIND, int32_t NUMBER) {
  // Outside an exercise, or for a property it does not keep, there is no refusal.
  if (!IN_EXERCISE || !EXF::KEEPS(CURRENT, KIND, NUMBER)) return {};
  return EXF::REFUSAL_TEXT(KIND, NUMBER);
}

//----------------------------------------------------------------------------
// Checking
//----------------------------------------------------------------------------

namespace {

// A question's caption: the quantity, its unit, the tolerance.
std::string question_caption(const EXF::QUESTION& q) {
  const std::string unit = EXF::UNIT_TEXT(q.WHAT.KIND);
  // The unit and its comma are left out when UNIT_TEXT is empty. The tolerance is printed with 3
  // significant digits.
  return "  " + EXF::QUANTITY_TEXT(q.WHAT) + (unit.empty() ? std::string() : ", " + unit) + " (within " +
         EDIT_FORMATS::G_SHORT(q.PERCENT, 3) + " %):";
}

// The program's value of a question, as the answers page shows it.
std::string answer_text(const EXF::QUESTION& q, const EC::QUESTION_RESULT& r) {
  if (!r.SOLVED) return "cannot be solved";
  // Only an impedance is shown as a complex value; every other quantity shows the real part alone.
  if (q.WHAT.KIND == EXF::QUANTITY::IMPEDANCE_AT) return EC::IMPEDANCE_TEXT(r.VALUE);
  return EC::VALUE_TEXT(q.WHAT.KIND, r.VALUE.real());
}

void show_the_answers(const EC::CHECK_RESULT& result) {
  STD_MENUS::STARTMESSAGE("The answers, as KORVEX finds them for your circuit:");
  STD_MENUS::ADD1MESSAGE(" ");
  // result.ANSWERS is indexed by the same position as CURRENT.QUESTIONS.
  for (size_t i = 0; i < CURRENT.QUESTIONS.size(); ++i) {
    const EXF::QUESTION& q = CURRENT.QUESTIONS[i];
    STD_MENUS::ADD1MESSAGE("  " + EXF::QUANTITY_TEXT(q.WHAT) + ": " + answer_text(q, result.ANSWERS[i]));
  }
  STD_MENUS::WAITMESSAGE1(" ");
}

}  // namespace

void CHECK_MY_ANSWER() {
  // Does nothing when no exercise is in progress.
  if (!IN_EXERCISE) return;
  std::string note;  // a line for the page's foot: where the answer went
  for (;;) {
    // The circuit is solved again on each pass, so what the student changed between checks is
    // evaluated. A circuit that cannot be solved ends the program here.
    KORVEX::SOLVE_OR_STOP();
    const EC::CHECK_RESULT result = EC::EVALUATE(CURRENT, TL::CIRCUIT, STUDENT);
    text_page("Checking: " + CURRENT.TITLE);
    // The page grows downward from row 5: an unsolvable reason, then goals, changed properties,
    // questions, the goals' tally and the note, each block followed by a blank row.
    int32_t row = 5;
    const int32_t goals = static_cast<int32_t>(CURRENT.GOALS.size());
    const int32_t questions = static_cast<int32_t>(CURRENT.QUESTIONS.size());
    if (!result.SOLVABLE) line_at(row++, 1, result.REASON);
    if (goals > 0) {
      line_at(row++, 1, "Goals:");
      for (int32_t i = 0; i < goals; ++i) {
        const EXF::GOAL& g = CURRENT.GOALS[static_cast<size_t>(i)];
        const EC::GOAL_RESULT& r = result.GOALS[static_cast<size_t>(i)];
        line_at(row++, 1, "  " + EXF::GOAL_TEXT(g) + ": " + EC::REACHED_TEXT(g, r) + ", " + (r.MET ? "met" : "not met"));
      }
      ++row;
    }
    if (!result.CHANGED.empty()) {
      std::string changed = "Changed, though the exercise keeps it:";
      for (size_t i = 0; i < result.CHANGED.size(); ++i) changed += (i == 0 ? " " : ", ") + result.CHANGED[i];
      line_at(row, 1, changed + ".");
      row += 2;
    }
    // The questions' form: one field per question, marked once typed.
    std::vector<int32_t> frow, fcol, flen, fpos, fmt, ival;
    std::vector<float> rval;
    std::string flddat;
    if (questions > 0) {
      line_at(row++, 1, std::any_of(CURRENT.QUESTIONS.begin(), CURRENT.QUESTIONS.end(),
                                            [](const EXF::QUESTION& q) {
                                              return q.WHAT.KIND == EXF::QUANTITY::IMPEDANCE_AT;
                                            })
                            ? "Your answers (click a value, type, Enter; an impedance as 73+j42.5):"
                            : "Your answers (click a value, type, Enter):");
      for (int32_t i = 0; i < questions; ++i) {
        const EXF::QUESTION& q = CURRENT.QUESTIONS[static_cast<size_t>(i)];
        const std::string& typed = ANSWERS[static_cast<size_t>(i)];
        line_at(row, 1, question_caption(q));
        // Only answers typed on an earlier pass are marked, against this pass's result. "Mark my
        // answers." therefore has no handler of its own: the loop comes back round and marks what
        // the form stored.
        if (!typed.empty()) {
          const EC::MARK mark = EC::MARK_ANSWER(q, result.ANSWERS[static_cast<size_t>(i)], typed);
          line_at(row, MARK_COLUMN,
                  mark == EC::MARK::RIGHT ? "right" : mark == EC::MARK::WRONG ? "wrong" : "not a value");
        }
        frow.push_back(row);
        fcol.push_back(ANSWER_COLUMN);
        flen.push_back(ANSWER_WIDTH);
        // fpos is the 1-based offset of each field within flddat, taken before the field is
        // appended. The read-back below cuts ANSWER_WIDTH characters at fpos - 1.
        fpos.push_back(static_cast<int32_t>(flddat.size()) + 1);
        fmt.push_back(1);
        ival.push_back(0);
        rval.push_back(0.0f);
        flddat += EDIT_FORMATS::A(typed.empty() ? std::string("(blank)") : typed, ANSWER_WIDTH);
        ++row;
      }
      ++row;
    }
    if (goals > 0) {
      line_at(row, 1, result.ALL_MET ? "All goals met."
                                     : std::to_string(result.MET) + " of " + std::to_string(goals) + " goals met.");
      row += 2;
    }
    if (!note.empty()) {
      line_at(row, 1, note);
      row += 2;
    }
    std::vector<std::string> legends;
    std::vector<int32_t> actions;
    if (questions > 0) {
      legends.push_back("      Mark my answers.");
      actions.push_back(MARK_THEM);
      if (CURRENT.SOLUTION_SHOWN) {
        legends.push_back("      Show the answers.");
        actions.push_back(SHOW_ANSWERS);
      }
    }
    legends.push_back("      Save my answer.");
    actions.push_back(SAVE);
    legends.push_back("      Back");
    actions.push_back(BACK);
    // The entries are lifted so that the last one stays on LAST_ROW. For example, 4 entries start
    // no lower than row 20 and, packed one apart, end on row 23.
    entries(std::min(row, LAST_ROW + 1 - static_cast<int32_t>(legends.size())), legends, actions);
    int32_t clickRow = 0, clickColumn = 0;
    if (questions > 0) {
      // The array is value-initialised to false, so every field can be edited.
      std::unique_ptr<bool[]> prot(new bool[static_cast<size_t>(questions)]());
      const FText<2> codes[1] = {FText<2>("A ")};
      THE_QMOUSE::SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE();
      TB::MANY_FIELDS_TEXT_MENU(clickRow, clickColumn, questions, flddat, static_cast<int32_t>(flddat.size()),
                                frow.data(), fcol.data(), flen.data(), fpos.data(), prot.get(), fmt.data(), codes, 1,
                                ival.data(), rval.data());
      // Every field is stored back after each click, "Back" included, so typed answers last until
      // the exercise ends.
      for (int32_t i = 0; i < questions; ++i) {
        ANSWERS[static_cast<size_t>(i)] =
            typed_text(flddat.substr(static_cast<size_t>(fpos[static_cast<size_t>(i)] - 1), ANSWER_WIDTH));
      }
    } else {
      THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
      // Without questions there is no form, just a click; one that hits no entry gives action 0
      // and the page is drawn again.
      THE_QMOUSE::QMOUSE_TEXT(clickRow, clickColumn);
    }
    const int32_t action = TB::ACTION_AT(clickRow, clickColumn);
    // The note shows for one redraw only, the one right after a save.
    note.clear();
    if (action == BACK) return;
    if (action == SHOW_ANSWERS) show_the_answers(result);
    if (action == SAVE) {
      const std::vector<std::string> comments =
          EXF::ANSWER_COMMENTS(CURRENT, STUDENT, result.MET, static_cast<int32_t>(CURRENT.GOALS.size()));
      USER_INTERFACE_CLASS::SAVE_MENU(comments);
      // The note names whatever FILE_NAME the save menu left.
      note = "Your answer is saved as " + std::string(FN::FILE_NAME.trimmed()) + ".";
    }
  }
}

}  // namespace EXERCISE_PAGES
