// Doing an exercise as a student does: the list on the entry page, the task page and
// the name, the main menu during the exercise, the forms that refuse what the exercise
// keeps, the check with its goals and marked answers, the answer saved and graded by
// korvex --check; and an exercise file with faults, said, the program going on.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "exercises/exercise_test_support.h"

namespace {

// A circuit file's text with the display settings recorded: MHz and metres, r.m.s.
// volts, impedances in ohms (the forms are typed in these).
std::string with_settings(std::string text) {
  text.insert(text.rfind("END OF FILE"), "UNITSFREQ:   1\nUNITSVOLTS:  1\nFLAGIMPED:   1\nFLAGCOMP:    1\n");
  return text;
}

// The quarter-wave exercise of these tests: line 2 a quarter wave at 300 MHz between
// the 50 ohm line 1 and a 100 ohm load, its impedance the student's to choose.
std::string exercise_text(const char* solution = "") {
  return "EXERCISE Match a 100 ohm load\n"
         "TEXT Give line #2 the impedance that matches the 100 ohm load to line #1.\n"
         "CIRCUIT BEGIN\n" +
         with_settings(quarter_wave_text(50.0, 0.25, 100.0)) +
         "CIRCUIT END\n"
         "KEEP FREQUENCY, GENERATOR, LOAD 1, LINE 1, LINE 2 LENGTH\n"
         "GOAL VSWR ON LINE 1 <= 1.02\n"
         "ASK IMPEDANCE AT 02i WITHIN 2 %\n"
         "ASK VSWR ON LINE 2 WITHIN 2 %\n" +
         solution;
}

// The first row read that holds `key`, from the row numbered `from` on.
std::string row_with(const std::string& output, const std::string& key, size_t from = 0) {
  const std::vector<std::string> rows = read_lines(output);
  for (size_t i = from; i < rows.size(); ++i) {
    if (rows[i].find(key) != std::string::npos) return rows[i];
  }
  return {};
}

// The number of the first row read that holds `key`, or the count of rows.
size_t row_number(const std::string& output, const std::string& key) {
  const std::vector<std::string> rows = read_lines(output);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].find(key) != std::string::npos) return i;
  }
  return rows.size();
}

// The first number after `key` in the first row read that holds it; NaN when none.
double number_after(const std::string& output, const std::string& key, size_t from = 0) {
  const std::string row = row_with(output, key, from);
  const size_t at = row.find(key);
  if (at == std::string::npos) return std::nan("");
  const std::string rest = row.substr(at + key.size());
  const size_t digit = rest.find_first_of("-0123456789");
  return digit == std::string::npos ? std::nan("") : std::stod(rest.substr(digit));
}

size_t count_of(const std::string& text, const std::string& key) {
  size_t n = 0;
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
  return n;
}

const std::string START =
    "size 1280 1024\n"
    "button Exercises.\nread\n"
    "button match.kex\nread\n"
    "button (blank)\ntype Anna Smith\nkey Enter\n"
    "button Start.\nread\n";

//----------------------------------------------------------------------------
// A whole exercise
//----------------------------------------------------------------------------

TEST(ExercisePages, AWholeExerciseFromTheListToTheGradedAnswer) {
  ScratchDir dir;
  write_whole_file("match.kex", exercise_text());
  const ReplayResult r = run_replay(
      START +
      // The check as the circuit starts, then the edit the task asks: Z2 = sqrt(50 x 100).
      "button Check my answer.\nread\nbutton Back\n"
      "button Line #2\ncell 11 36\ntype 70.71068\nkey Enter\nbutton Continue...\n"
      "button Check my answer.\n"
      "nth 1 (blank)\ntype 50+j0\nkey Enter\n"
      "button (blank)\ntype 2\nkey Enter\n"
      "button Mark my answers.\nread\n"
      "button Save my answer.\nbutton korvex.kvx\n" +
      clear_field(14) +
      "type anna\nkey Enter\nbutton Save and continue...\nread\nbutton Back\n"
      // No "Find a match." while the exercise hides the solutions.
      "button Smith Chart Calculations.\nread\nbutton Back\n"
      // Leaving the exercise ends it.
      "button Choose a new circuit.\nbutton Quarter-wave transformer.\nread\n"
      "button Smith Chart Calculations.\nread\nbutton Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.output;
  const std::string& o = r.output;
  // The list: the folder's file with the built-in exercises.
  EXPECT_NE(row_with(o, "[match.kex]"), "") << o;
  EXPECT_NE(row_with(o, "[Single-stub matching]"), "") << o;
  // The task page: its title, its text, the name field and "Start.".
  EXPECT_NE(row_with(o, "Give line #2 the impedance that matches"), "") << o;
  EXPECT_NE(row_with(o, "Your name:"), "") << o;
  // The main menu: the title over the page, the two actions after the analyses.
  const std::string menu = row_with(o, "Exercise: Match a 100 ohm load");
  EXPECT_NE(menu, "") << o;
  std::string all;
  for (const std::string& row : read_lines(o)) all += row + "\n";
  const size_t sweep = all.find("[Plot a parameter as a function of the frequency.]");
  const size_t task = all.find("[The task.]"), check = all.find("[Check my answer.]");
  const size_t save = all.find("[Save the circuit to a data file.]");
  ASSERT_NE(sweep, std::string::npos) << all;
  EXPECT_TRUE(sweep < task && task < check && check < save) << all;
  // Before the edit: Z2 = 50 ohm turns 100 ohm into 50^2/100 = 25 ohm, VSWR 50/25 = 2.
  const size_t first = row_number(o, "Checking: Match a 100 ohm load");
  EXPECT_NEAR(number_after(o, "VSWR on line #1 <= 1.02:", first), 2.0, 2e-3) << o;
  EXPECT_NE(row_with(o, "not met", first), "") << o;
  EXPECT_NE(row_with(o, "0 of 1 goals met.", first), "") << o;
  // After it: Z2^2 / 100 = 50 ohm, matched; the answers 50+j0 right and 2 wrong
  // (line 2's VSWR is 100 / 70.71 = 1.414).
  const size_t marked = row_number(o, "50+j0");
  ASSERT_LT(marked, read_lines(o).size()) << o;
  EXPECT_NEAR(number_after(o, "VSWR on line #1 <= 1.02:", marked), 1.0, 2e-3) << o;
  EXPECT_NE(row_with(o, "All goals met.", marked), "") << o;
  const std::string impedance = row_with(o, "impedance at 02i", marked);
  EXPECT_NE(impedance.find("right"), std::string::npos) << impedance;
  const std::string vswr = row_with(o, "VSWR on line #2", marked);
  EXPECT_NE(vswr.find("wrong"), std::string::npos) << vswr;
  // Never the right value while the solutions are hidden.
  EXPECT_EQ(vswr.find("1.414"), std::string::npos) << vswr;
  EXPECT_EQ(row_with(o, "Show the answers."), "") << o;
  EXPECT_NE(row_with(o, "Your answer is saved as anna.kvx."), "") << o;
  // The calculations page twice, "Find a match." once: not in the exercise, after it.
  EXPECT_EQ(count_of(all, "Choose a port to monitor"), 2u) << all;
  EXPECT_EQ(count_of(all, "[Find a match.]"), 1u) << all;
  // After "Choose a new circuit." the main menu is the usual one again.
  const size_t usual = all.rfind("[Plot V(z) or I(z), and find the VSWR.]");
  EXPECT_EQ(all.find("[Check my answer.]", usual), std::string::npos) << all;

  // The answer file: the circuit with the comment records, graded as all goals met.
  const std::string saved = read_whole_file("anna.kvx");
  EXPECT_NE(saved.find("CM KORVEX EXERCISE: Match a 100 ohm load\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CM STUDENT: Anna Smith\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CM GOALS MET: 1 OF 1\n"), std::string::npos) << saved;
  const ReplayResult graded =
      run_process({KORVEX_PROGRAM, "--check", "match.kex", "anna.kvx"}, {"DISPLAY=", "WAYLAND_DISPLAY="}, 60.0);
  EXPECT_EQ(graded.status, 0) << graded.output << graded.errors;
  EXPECT_NE(graded.output.find("Student: Anna Smith"), std::string::npos) << graded.output;
  EXPECT_NE(graded.output.find("anna.kvx  Anna Smith  1 of 1"), std::string::npos) << graded.output;
  EXPECT_NE(graded.output.find("Kept properties: unchanged."), std::string::npos) << graded.output;
}

TEST(ExercisePages, ShownSolutionsOfferTheAnswersAndFindAMatch) {
  ScratchDir dir;
  write_whole_file("match.kex", exercise_text("SOLUTION SHOWN\n"));
  const ReplayResult r = run_replay(START +
                                    "button Check my answer.\nbutton Show the answers.\nread\nkey Enter\nbutton Back\n"
                                    "button Smith Chart Calculations.\nread\nbutton Back\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.output;
  // As the circuit starts: 50^2 / 100 = 25 ohm at 02i; line 2 matched, VSWR 100 / 50 = 2.
  EXPECT_NEAR(number_after(r.output, "impedance at 02i:"), 25.0, 0.01) << r.output;
  EXPECT_NEAR(number_after(r.output, "VSWR on line #2:"), 2.0, 2e-3) << r.output;
  EXPECT_NE(row_with(r.output, "[Find a match.]"), "") << r.output;
}

//----------------------------------------------------------------------------
// What the exercise keeps
//----------------------------------------------------------------------------

struct KeptCase {
  const char* label;  // the property's red label
  int row, column;    // the field edited
  const char* typed;
  const char* message;
  const char* caption;  // the field's caption on the form opened again
  const char* before;   // and the value it still shows
};

TEST(ExercisePages, AKeptPropertysFormRefusesAndKeepsTheValue) {
  const KeptCase cases[] = {
      {"Line #2", 9, 36, "0.3", "This exercise keeps the length of line #2.", "Transmission line length:", ".25"},
      {"Line #1", 11, 36, "75", "This exercise keeps the impedance of line #1.", "Characteristic impedance:", "50.0"},
      {"Load #1", 13, 36, "50", "This exercise keeps load #1.", "Resistance:", "100.0"},
      {"Generator", 9, 36, "75", "This exercise keeps the generator.", "Internal resistance:", "50.0"},
      {"Frequency", 7, 36, "400", "This exercise keeps the frequency.", "Frequency:", "300.0"},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    write_whole_file("match.kex", exercise_text());
    const ReplayResult r =
        run_replay(START + "button " + c.label + "\ncell " + std::to_string(c.row) + " " + std::to_string(c.column) +
                   "\ntype " + c.typed + "\nkey Enter\nbutton Continue...\nread\nkey Enter\n" + "button " + c.label +
                   "\nread\nbutton Continue...\n"
                   "button Check my answer.\nread\nbutton Back\nbutton Exit\n");
    ASSERT_EQ(r.status, 0) << r.errors << r.output;
    const size_t refused = row_number(r.output, c.message);
    ASSERT_LT(refused, read_lines(r.output).size()) << r.output;
    // The form again, with the old value; nothing kept is changed in the check.
    const std::string field = row_with(r.output, c.caption, refused);
    EXPECT_NE(field.find(c.before), std::string::npos) << field;
    EXPECT_EQ(row_with(r.output, "Changed, though the exercise keeps it"), "") << r.output;
    EXPECT_NE(row_with(r.output, "0 of 1 goals met."), "") << r.output;
  }
}

//----------------------------------------------------------------------------
// A faulty exercise file
//----------------------------------------------------------------------------

TEST(ExercisePages, AFaultyExerciseFileIsSaidAndTheProgramGoesOn) {
  ScratchDir dir;
  write_whole_file("bad.kex", "EXERCISE Broken\nCIRCUIT TEMPLATE 1\nFROBNICATE 3\nGOAL VSWR ON LINE 9 <= 2\n");
  write_whole_file("match.kex", exercise_text());
  const ReplayResult r = run_replay(
      "size 1280 1024\nbutton Exercises.\nbutton bad.kex\nread\nkey Enter\n"
      // The list again: the sound file still starts.
      "button match.kex\nbutton (blank)\ntype Bo\nkey Enter\nbutton Start.\nread\n"
      "button Choose a new circuit.\nbutton Exercises.\nbutton Back\n"
      "button Transmission line with generator and load.\nbutton Exit\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.output;
  EXPECT_NE(row_with(r.output, "The exercise file bad.kex cannot be used:"), "") << r.output;
  // Each fault with its line: an unknown keyword on line 3, a line the circuit lacks on 4.
  EXPECT_NE(row_with(r.output, "Line 3: "), "") << r.output;
  EXPECT_NE(row_with(r.output, "Line 4: "), "") << r.output;
  EXPECT_NE(row_with(r.output, "Exercise: Match a 100 ohm load"), "") << r.output;
}

}  // namespace
