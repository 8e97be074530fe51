// korvex --check on a folder of a class's answers: the text, the CSV and the exit
// status, with no display (the run has none).
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "exercises/exercise_test_support.h"

namespace {

// The quarter-wave exercise: line 2 between 50 ohm and 100 ohm, its impedance free.
const std::string EXERCISE_TEXT =
    "EXERCISE Quarter-wave transformer\n"
    "TEXT Match the 100 ohm load.\n"
    "CIRCUIT FILE start.kvx\n"
    "KEEP FREQUENCY, GENERATOR, LOAD 1, LINE 1, LINE 2 LENGTH\n"
    "GOAL VSWR ON LINE 1 <= 1.02\n"
    "GOAL VSWR ON LINE 1 <= 1.2 FROM 270 TO 330 MHz\n";

std::string answer(double z2, double load, const char* student) {
  return quarter_wave_text(z2, 0.25, load,
                           std::string("CM KORVEX EXERCISE: Quarter-wave transformer\nCM STUDENT: ") + student +
                               "\nCM GOALS MET: 2 OF 2\n");
}

struct ClassFolder {
  ScratchDir dir;
  ClassFolder() {
    write_whole_file("start.kvx", quarter_wave_text(50.0, 0.25, 100.0));
    write_whole_file("task.kex", EXERCISE_TEXT);
    write_whole_file("good.kvx", answer(70.71068, 100.0, "Anna Smith"));
    write_whole_file("poor.kvx", answer(60.0, 100.0, "Bob Jones"));
    // Matched, but by changing the load the task keeps: 50 ohm needs no transformer.
    write_whole_file("cheat.kvx", answer(50.0, 50.0, "Carl Berg"));
    write_whole_file("broken.kvx", "CM x\nCM\nCM\nNUMBER OF TRANSMISSION LINES:   two\n");
  }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ReplayResult check(const std::vector<std::string>& args) {
  std::vector<std::string> all = {KORVEX_PROGRAM, "--check"};
  all.insert(all.end(), args.begin(), args.end());
  return run_process(all, {"DISPLAY=", "WAYLAND_DISPLAY="}, 60.0);
}

TEST(Grading, TextOfAClassWithEveryKindOfAnswer) {
  ClassFolder folder;
  const ReplayResult r = check({"task.kex", "good.kvx", "poor.kvx", "cheat.kvx", "broken.kvx"});
  EXPECT_EQ(r.status, 2) << r.errors;  // a file that cannot be read
  const std::string& t = r.output;
  EXPECT_NE(t.find("Exercise: Quarter-wave transformer\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\ngood.kvx\n  Student: Anna Smith\n  VSWR on line #1 <= 1.02: 1"), std::string::npos) << t;
  EXPECT_NE(t.find("\npoor.kvx\n  Student: Bob Jones\n"), std::string::npos) << t;
  // 60 ohm into 100 ohm through a quarter wave: 36 ohm at the junction, VSWR 50/36.
  EXPECT_NE(t.find("VSWR on line #1 <= 1.02: 1.3889, not met"), std::string::npos) << t;
  EXPECT_NE(t.find("Kept properties changed: load #1."), std::string::npos) << t;
  EXPECT_NE(t.find("\nbroken.kvx\n  cannot be read: "), std::string::npos) << t;
  EXPECT_NE(t.find("\nGoals met:\n  good.kvx  Anna Smith  2 of 2\n  poor.kvx  Bob Jones  0 of 2\n"
                   "  cheat.kvx  Carl Berg  2 of 2, kept property changed\n  broken.kvx  cannot be read\n"),
            std::string::npos)
      << t;
}

TEST(Grading, ExitStatusByTheWorstFile) {
  ClassFolder folder;
  EXPECT_EQ(check({"task.kex", "good.kvx"}).status, 0);
  EXPECT_EQ(check({"task.kex", "good.kvx", "poor.kvx"}).status, 1);
  EXPECT_EQ(check({"task.kex", "cheat.kvx"}).status, 1);
  EXPECT_EQ(check({"task.kex", "broken.kvx", "good.kvx"}).status, 2);
  EXPECT_EQ(check({"task.kex", "missing.kvx"}).status, 2);
  // A folder given as an answer is said to be one, and the next file is still checked.
  std::filesystem::create_directory("answers");
  const ReplayResult folderGiven = check({"task.kex", "answers", "good.kvx"});
  EXPECT_EQ(folderGiven.status, 2);
  EXPECT_NE(folderGiven.output.find("answers\n  cannot be read: it is a folder, not a circuit file"), std::string::npos)
      << folderGiven.output;
  EXPECT_NE(folderGiven.output.find("good.kvx  Anna"), std::string::npos) << folderGiven.output;
  // An exercise that cannot be read, and a call without answers.
  write_whole_file("bad.kex", "EXERCISE x\nCIRCUIT TEMPLATE 99\n");
  const ReplayResult bad = check({"bad.kex", "good.kvx"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find("Line 2: "), std::string::npos) << bad.errors;
  EXPECT_EQ(check({"task.kex"}).status, 2);
}

TEST(Grading, CsvWithAHeaderAndOneRowPerFile) {
  ClassFolder folder;
  const ReplayResult r = check({"--csv", "task.kex", "good.kvx", "poor.kvx", "cheat.kvx", "broken.kvx"});
  EXPECT_EQ(r.status, 2);
  const std::vector<std::string> rows = lines_of(r.output);
  ASSERT_EQ(rows.size(), 5u) << r.output;
  EXPECT_EQ(rows[0],
            "file,student,status,goals met,goals,kept properties changed,"
            "VSWR on line #1 <= 1.02: value,VSWR on line #1 <= 1.02: met,"
            "VSWR on line #1 <= 1.2 from 270 to 330 MHz: value,VSWR on line #1 <= 1.2 from 270 to 330 MHz: met");
  EXPECT_EQ(rows[1].substr(0, 40), "good.kvx,Anna Smith,all goals met,2,2,,1");
  EXPECT_EQ(rows[2].substr(0, 44), "poor.kvx,Bob Jones,not all goals met,0,2,,1.");
  EXPECT_EQ(rows[3].rfind("cheat.kvx,Carl Berg,kept property changed,2,2,load #1,1", 0), 0u) << rows[3];
  EXPECT_EQ(rows[4].rfind("broken.kvx,,cannot be read: ERROR: ", 0), 0u) << rows[4];
  for (const std::string& row : rows) {
    // Every row has the header's ten fields (a quoted field holds no comma here).
    size_t commas = 0;
    bool quoted = false;
    for (char c : row) {
      if (c == '"') quoted = !quoted;
      commas += (c == ',' && !quoted) ? 1 : 0;
    }
    EXPECT_EQ(commas, 9u) << row;
  }
}

}  // namespace
