// The whole program through korvex-replay: pages reached by what a person reads on
// them, results checked on the files it leaves and on its screenshots.
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <sstream>
#include <vector>
#include <string>

#include "app/app_fixture.h"
#include "e2e_support.h"
#include "app/setup_file.h"
#include "support/edit_formats.h"
#include "menus/the_file_name.h"

namespace TL = TL_SOLVER_CLASS;

namespace {

// What SAVE_PROBLEM writes for a template, computed in this process.
std::string saved_template(int32_t n) {
  load_program_template(n);
  THE_FILE_NAME::DIRECTORY = "";
  THE_FILE_NAME::FILE_NAME = "expected.kvx";
  SETUP_FILE_CLASS::SAVE_PROBLEM();
  return read_whole_file("expected.kvx");
}

void keep(const std::string& shot, const std::string& name) {
  if (const char* folder = std::getenv("KORVEX_KEEP_SHOTS")) {
    std::filesystem::copy_file(shot, std::filesystem::path(folder) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(Program, EveryTemplateFromTheEntryMenu) {
  struct Entry {
    int32_t number;
    const char* caption;
    bool secondPage;
  };
  const Entry entries[] = {
      {1, "Transmission line with generator and load.", false},
      {2, "Two transmission lines in series.", false},
      {3, "Two transmission lines in series, with shunt load.", false},
      {4, "Quarter-wave transformer.", false},
      {5, "Two-step quarter-wave transformer.", false},
      {6, "Multi-step quarter-wave transformer.", false},
      {7, "Two lines in series with a stub across the load.", false},
      {8, "Line branching to two loads.", false},
      {9, "Power splitter.", false},
      {10, "Single-stub matching circuit.", false},
      {11, "Double-stub matching circuit.", false},
      {12, "Double-stub matching circuit with shifted load.", false},
      {13, "Triple-stub matching circuit.", false},
      {20, "Low pass filter.", true},
      {21, "Bandstop filter.", true},
      {22, "N=3 bandpass filter.", true},
      {23, "N=5 bandpass filter.", true},
      {24, "Six transmission lines in series.", true},
      {25, "Six transmission lines in series, with load stub.", true},
  };
  for (const Entry& e : entries) {
    ScratchDir dir;
    Script script;
    script.shot("entry.png");
    if (e.secondPage) script.button("More circuit templates.").shot("more.png");
    const ReplayResult r = run_replay(script.button(e.caption).shot("main.png").button("Exit"));
    ASSERT_EQ(r.status, 0) << e.caption << "\n" << r.errors;
    EXPECT_EQ(read_whole_file("KORVEX.KVX"), saved_template(e.number)) << e.caption;
    EXPECT_TRUE(std::filesystem::exists("KORVEX.SET"));
    // The schematic: the generator's lower conductor at y = -100 and its circle.
    const Picture main = read_png("main.png");
    ASSERT_EQ(main.width, 1280);
    EXPECT_TRUE(inked_1280(main, -1400.0f, -100.0f)) << e.caption;
    EXPECT_TRUE(inked_1280(main, -1540.0f, 50.0f)) << e.caption;   // bottom of the generator circle
    EXPECT_TRUE(inked_1280(main, -1540.0f, 200.0f)) << e.caption;  // its top
    EXPECT_FALSE(inked_1280(main, -1540.0f, 125.0f)) << e.caption; // its middle is empty
    if (e.number == 1 || e.number == 11 || e.number == 23) keep("main.png", "main_template" + std::to_string(e.number) + ".png");
    if (e.number == 1) keep("entry.png", "entry_menu.png");
    if (e.number == 20) keep("more.png", "more_templates.png");
  }
}

}  // namespace

namespace {

// Records of one drawing file that start with the given text, as written (the layout's
// numbers in their columns).
std::vector<std::string> records(const std::string& file, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream in(read_whole_file(file));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

bool has_record(const std::string& file, const std::string& record) {
  for (const std::string& r : records(file, record.substr(0, 2))) {
    if (r == record) return true;
  }
  return false;
}

// Two lines of 1 m and a stub of 0.5 m from the middle junction, as a hand-written file.
const char* const STUB_CIRCUIT =
    "CM Two lines and a stub\nCM\nCM\n"
    "FREQUENCY:   0.3000000E+03 MHZ.\n"
    "GENERATOR:   0.1000000E+01 VOLTS, INTERNAL RESISTANCE   0.5000000E+02 OHMS.\n"
    "NUMBER OF TRANSMISSION LINES:     3\n"
    "LINE     IMPEDANCE      SPEED           LENGTH           TYPE\n"
    "    1  0.5000000E+02  0.3000000E+09  0.1000000E+01      LINE\n"
    "    2  0.5000000E+02  0.3000000E+09  0.1000000E+01      LINE\n"
    "    3  0.5000000E+02  0.3000000E+09  0.5000000E+00      STUB\n"
    "NUMBER OF LOADS:     2\n"
    "LOAD     RESISTANCE    REACTANCE SnP FILE NAME\n"
    "  1    0.5000000E+02  0.0000000E+00\n"
    "  2    0.0000000E+00  0.0000000E+00\n"
    "NUMBER OF JUNCTIONS:     4\n"
    "  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD\n"
    "   1    0          1          0          0\n"
    "   2    1          2          3          0\n"
    "   3    2          0          0          1\n"
    "   4    3          0          0          2\n"
    "END OF FILE\n";

// Recording switched on through "Fnr files": the settings page is the first drawing file
// (its name shown on a page that waits for a key) and the main menu drawn after "Back" the
// second.
Script& record_the_main_menu(Script& s) {
  return s.button("Change the settings.").button("Fnr files").picture().button("Back").picture().button("Exit");
}

const std::string MAIN_MENU = "Choose an action by clicking the mouse on a red text string:";

TEST(Program, LayoutOnTheDrawingFileOfTheMainMenu) {
  ScratchDir dir;
  write_whole_file("stub.kvx", STUB_CIRCUIT);
  Script script;
  script.button("Read a saved circuit from a .kvx data file.")
      .button("korvex.kvx").clear(14).type("stub").enter()
      .button("Open the file.");
  const ReplayResult r = run_replay(record_the_main_menu(script));
  ASSERT_EQ(r.status, 0) << r.errors;
  // The main menu draws the schematic at y = -100: junctions at x = -1250, 50, 1350 and
  // 464.9 (junction 4 raised by 1300 x 0.5 x sin 35 = 372.8).
  const std::string page = drawing_with(MAIN_MENU);
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(has_record(page, "CI -1250  -100 -1235  -100 -1235  -101 "));
  EXPECT_TRUE(has_record(page, "CI    50  -100    65  -100    65  -101 "));
  EXPECT_TRUE(has_record(page, "CI  1350  -100  1365  -100  1365  -101 "));
  EXPECT_TRUE(has_record(page, "CI   465   273   480   273   480   272 "));
  EXPECT_TRUE(has_record(page, "CI   465   723   480   723   480   722 "));  // its upper conductor
  // The stub's conductors run from junction 2 to junction 4, and its label "#3" stands
  // beside the middle of its lower conductor (257.5, 86.5), where neither conductor
  // runs through it (a size 8 label: 51.4 high, 85.7 wide from 5.7 past its pen).
  EXPECT_TRUE(has_record(page, "LI    50  -100   465   273     0"));
  EXPECT_TRUE(has_record(page, "LI    50   350   465   723     0"));
  const Drawing d(page);
  const Text* label = nullptr;
  for (const auto& [colour, t] : d.texts) {
    if (t.text.substr(0, t.text.find_last_not_of(' ') + 1) == "#3") label = &t;
  }
  ASSERT_NE(label, nullptr);
  const double x0 = label->x + 5.7, x1 = label->x + 91.4, y0 = label->y, y1 = label->y + 51.4;
  EXPECT_LT(std::hypot(std::max({x0 - 257.5, 0.0, 257.5 - x1}), std::max({y0 - 86.5, 0.0, 86.5 - y1})), 150.0);
  // The lower conductor y = -100 + (x - 50) 373 / 415 and the upper one 450 higher miss it.
  for (const double offset : {0.0, 450.0}) {
    auto conductor = [offset](double x) { return -100.0 + offset + (x - 50.0) * 373.0 / 415.0; };
    const bool below = conductor(x0) < y0 && conductor(x1) < y0, above = conductor(x0) > y1 && conductor(x1) > y1;
    EXPECT_TRUE(below || above) << offset;
  }
  // Each file holds one page. The settings page is followed straight by the next graphics
  // page, so its file has the page start and no page end.
  const std::string settings = drawing_with("Settings menu:");
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(records(settings, "CM").size(), 3u);
  EXPECT_FALSE(records(settings, "CH").empty());

  // One line from junction 1 to junction 2: junction 2 at (1350, -100), whatever its length.
  ScratchDir single;
  Script oneLine;
  oneLine.button("Transmission line with generator and load.");
  const ReplayResult one = run_replay(record_the_main_menu(oneLine));
  ASSERT_EQ(one.status, 0) << one.errors;
  const std::string menu = drawing_with(MAIN_MENU);
  ASSERT_FALSE(menu.empty());
  EXPECT_TRUE(has_record(menu, "CI -1250  -100 -1235  -100 -1235  -101 "));
  EXPECT_TRUE(has_record(menu, "CI  1350  -100  1365  -100  1365  -101 "));
  EXPECT_TRUE(has_record(menu, "LI -1250  -100  1350  -100     0"));
}

}  // namespace

namespace {

// The circuit file's row of line n, as written.
std::string line_row(const std::string& file, int32_t n) {
  const std::string start = EDIT_FORMATS::I(n, 5) + "  ";
  std::istringstream in(read_whole_file(file));
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("LINE ", 0) == 0) inTable = true;
    if (inTable && line.rfind(start, 0) == 0) return line;
  }
  return "";
}

TEST(Program, EditsAreSavedWithTheCircuit) {
  ScratchDir dir;
  // GHz in the settings, line 2 of the quarter-wave transformer set to 50 cm, the
  // frequency to 0.45 GHz, then leave.
  const ReplayResult r = run_replay(Script()
                                        .button("Quarter-wave transformer.")
                                        .button("Change the settings.")
                                        .button("GHz")
                                        .button("Back")
                                        .button("Line #2")
                                        .button("24.983").clear(10).type("50").enter()
                                        .button("Continue...")
                                        .button("Frequency")
                                        .button("0.300000").clear(12).type("0.45").enter()
                                        .button("Continue...")
                                        .shot("edited.png")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(line_row("KORVEX.KVX", 2), "    2  0.7071068E+02  0.2997900E+09  0.5000000E+00      LINE");
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("FREQUENCY:   0.4500000E+03 MHZ."), std::string::npos);
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("UNITSFREQ:   2\n"), std::string::npos);
  // The redrawn schematic: line 2 now half a metre long moves junction 3 to the right of
  // where a quarter wave puts it (x = -1250 + 2600 (0.4997 + 0.5) / 1.4993 = 483).
  const Picture edited = read_png("edited.png");
  EXPECT_TRUE(inked_1280(edited, 483.0f, -100.0f + 15.0f));  // the top of junction 3's terminal
}

TEST(Program, SettingsPersistFromRunToRun) {
  ScratchDir dir;
  ReplayResult r = run_replay(Script()
                                  .button("Quarter-wave transformer.")
                                  .button("Change the settings.")
                                  .button("GHz")
                                  .button("Amplitude")
                                  .button("Admittance")
                                  .button("Magnitude/angle")
                                  .button("Fnr files").picture()
                                  .button("Fnr files")
                                  .button("Aspect ratio")
                                  .button("1.030").clear(10).type("1.1").enter()
                                  .button("Continue...")
                                  .button("Back")
                                  .shot("tall.png")
                                  .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string setup = read_whole_file("KORVEX.SET");
  EXPECT_NE(setup.find("\nASPECT      0.1100000E+01\n"), std::string::npos) << setup;
  EXPECT_NE(setup.find("\nSMITH         2    2\n"), std::string::npos);
  EXPECT_NE(setup.find("\nUNITSFREQ:   2\nUNITSVOLTS:  2\nFLAGCOMP:    2\n"), std::string::npos);
  EXPECT_EQ(setup.find("FNRFILE"), std::string::npos);  // switched on and off again
  // The aspect ratio stretches the picture upward against its width: above 1.03 by
  // narrowing it, so that every page stays whole (the top of the generator circle, at
  // y = 200, stays on its row and moves 25 pixels to the right).
  const Picture tall = read_png("tall.png");
  EXPECT_TRUE(inked_1280(tall, -1540.0f, 200.0f, 1.1f));
  EXPECT_TRUE(inked_1280(tall, -1540.0f, 50.0f, 1.1f));
  EXPECT_FALSE(inked_1280(tall, -1540.0f, 200.0f, 1.03f));

  // The next run starts with them: leaving at once writes them back unchanged.
  const std::string first = setup;
  r = run_replay(Script().shot("entry.png").button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(read_whole_file("KORVEX.SET"), first);
}

TEST(Program, SaveChooseANewCircuitAndReadItBack) {
  ScratchDir dir;
  const ReplayResult r = run_replay(Script()
                                        .button("Double-stub matching circuit.")
                                        .button("Save the circuit to a data file.")
                                        .button("korvex.kvx").clear(14).type("double").enter()
                                        .shot("save.png")
                                        .button("Save and continue...")
                                        .button("Choose a new circuit.")
                                        .button("Read a saved circuit from a .kvx data file.")
                                        .button("Look for files on the disc.")
                                        .button("double.kvx")
                                        .button("Open the file.")
                                        .shot("readback.png")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_TRUE(std::filesystem::exists("double.kvx"));
  EXPECT_EQ(read_whole_file("double.kvx"), saved_template(11));
  EXPECT_EQ(read_whole_file("KORVEX.KVX"), read_whole_file("double.kvx"));
  keep("save.png", "save_menu.png");
}

TEST(Program, FilesThatCannotBeReadLeadBackToTheEntryMenu) {
  ScratchDir dir;
  write_whole_file("bad.kvx", "CM\nCM\nCM\nFREQUENCY:        oops MHZ.\n");
  // Each message waits for a key.
  const ReplayResult r = run_replay(Script()
                                        .button("Read a saved circuit from a .kvx data file.")
                                        .button("korvex.kvx").clear(14).type("nofile").enter()
                                        .button("Open the file.")
                                        .shot("missing.png").enter()
                                        .button("nofile.kvx").clear(14).type("bad").enter()
                                        .button("Open the file.")
                                        .shot("malformed.png").enter()
                                        .shot("notread.png").enter()
                                        .shot("entry.png")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX"));
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("NUMBER OF TRANSMISSION LINES:     0"), std::string::npos);
  keep("missing.png", "missing_file.png");
  keep("malformed.png", "malformed_file.png");
  keep("notread.png", "file_not_read.png");
}

// "korvex CIRCUIT.kvx" (a link opened in the browser): the main menu with that circuit
// first; a name that is not a circuit file of the folder is said, and the entry page
// follows.
TEST(Program, StartsWithTheCircuitItIsGiven) {
  ScratchDir dir;
  write_whole_file("split.kvx", saved_template(9));
  write_whole_file("script.replay", Script().line("read").button("Exit"));
  ReplayResult r = run_process({KORVEX_REPLAY, "script.replay", ".", "split.kvx"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("[Frequency] | [Line #2] | [Line #4] | [Load #2]"), std::string::npos) << r.output;
  EXPECT_EQ(read_whole_file("KORVEX.KVX"), saved_template(9));
  for (const char* name : {"../split.kvx", "nofile.kvx", "split.txt"}) {
    write_whole_file("script.replay", Script().line("read").enter().line("read").button("Exit"));
    r = run_process({KORVEX_REPLAY, "script.replay", ".", name});
    ASSERT_EQ(r.status, 0) << name << r.errors;
    EXPECT_NE(r.output.find("Choose a transmssion line circuit:"), std::string::npos) << name << r.output;
    EXPECT_EQ(r.output.find("[Line #4]"), std::string::npos) << name << r.output;
  }
}

// "korvex TASK.kex" (an exercise's link opened in the browser): its task page first, and
// the exercise kept as KORVEX.KEX beside the circuit while it is in progress, for a link.
TEST(Program, StartsWithTheExerciseItIsGiven) {
  ScratchDir dir;
  write_whole_file("task.kex", "EXERCISE Match the load\nTEXT Make line 1 see its load as it is.\nCIRCUIT TEMPLATE 1\n"
                               "GOAL VSWR ON LINE 1 <= 1.5\n");
  write_whole_file("script.replay", Script().line("read").button("Back").line("read").button("Exit"));
  const ReplayResult r = run_process({KORVEX_REPLAY, "script.replay", ".", "task.kex"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const size_t task = r.output.find("Match the load"), entry = r.output.find("Choose a transmssion line circuit:");
  EXPECT_NE(task, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Make line 1 see its load as it is."), std::string::npos) << r.output;
  EXPECT_TRUE(entry != std::string::npos && entry > task) << r.output;
}

TEST(Program, EveryWayOutSavesSetupAndCircuit) {
  struct Way {
    const char* name;
    std::string script;
  };
  const Way ways[] = {
      {"exit from the entry menu", "button Exit\n"},
      {"exit from the main menu", "button Power splitter.\nbutton Exit\n"},
      {"close button while a form waits", "button Power splitter.\nbutton Line #2\nbutton 28.284\nclose\n"},
      {"end of the script while a page waits", "button Power splitter.\n"},
  };
  for (const Way& w : ways) {
    ScratchDir dir;
    const ReplayResult r = run_replay(Script().steps(w.script));
    EXPECT_EQ(r.status, 0) << w.name << "\n" << r.errors;
    EXPECT_TRUE(std::filesystem::exists("KORVEX.SET")) << w.name;
    EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX")) << w.name;
    if (w.script.find("Power") != std::string::npos) {
      EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Power splitter."), std::string::npos) << w.name;
    }
  }
}

}  // namespace

namespace {

TEST(Program, WithoutADisplayKorvexSaysSoAndWritesNothing) {
  ScratchDir dir;
  std::string program = KORVEX_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0) {
      env.push_back(v);
    }
  }
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "korvex.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string said = read_whole_file("korvex.err");
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no display can be opened"), std::string::npos) << said;
  EXPECT_NE(said.find("korvex-replay"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists("KORVEX.SET"));
  EXPECT_FALSE(std::filesystem::exists("KORVEX.KVX"));
}

}  // namespace

namespace {

// Without a font every text page would be blank: the program says so and ends at start-up.
TEST(Program, MissingFontIsReportedAtStartUp) {
  ScratchDir dir;
  write_whole_file("empty.conf",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n");
  setenv("FONTCONFIG_FILE", (dir.path() / "empty.conf").c_str(), 1);
  const ReplayResult r = run_replay("size 800 600\nbutton Exit\n");
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("no font can be found for \"Arial\""), std::string::npos) << r.errors;
}

}  // namespace

namespace {

// The orderly exit says where the circuit went: the start folder at first; after a save
// as "o/x" the next run keeps it in o/ (the folder of the circuit last saved).
TEST(Program, TheExitSaysWhereTheCircuitIsKept) {
  ScratchDir dir;
  std::filesystem::create_directory("o");
  const std::string here = std::filesystem::current_path().string();
  ReplayResult r = run_replay(Script(800, 600)
                                  .button("Transmission line with generator and load.")
                                  .button("Save the circuit to a data file.")
                                  .button("korvex.kvx").clear(14).type("o/x").enter()
                                  .button("Save and continue...")
                                  .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("status: The circuit is kept in " + here + "/KORVEX.KVX."), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists("o/x.kvx"));
  r = run_replay(Script(800, 600).button("Two transmission lines in series.").button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("status: The circuit is kept in " + here + "/o/KORVEX.KVX."), std::string::npos) << r.output;
  EXPECT_NE(read_whole_file("o/KORVEX.KVX").find("CM Two transmission lines in series."), std::string::npos);
}

}  // namespace
