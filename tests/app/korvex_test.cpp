// Start-up order and the orderly exit.
#include "app/korvex.h"

#include <gtest/gtest.h>

#include "app/display_settings.h"
#include "app/exercise_pages.h"
#include "app/setup_file.h"
#include "graphs/markers.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"
#include "../screen/screen_fixture.h"
#include "test_support.h"

namespace {

void start_and_leave() {
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  KORVEX::GRACEFUL_EXIT();
}

TEST(ProgramDriver, FirstRunLeavesSetupAndEmptyCircuit) {
  ScratchDir dir;
  EXPECT_EXIT(start_and_leave(), ::testing::ExitedWithCode(0), "");
  const std::string setup = read_whole_file("KORVEX.SET");
  EXPECT_EQ(setup.substr(0, 11), "KORVEX.KVX ");
  EXPECT_NE(setup.find("\nSMITH         2    2\n"), std::string::npos);  // admittance chart, sparse grid
  const std::string circuit = read_whole_file("KORVEX.KVX");
  EXPECT_EQ(circuit.substr(0, 9), "CM\nCM\nCM\n");
  EXPECT_NE(circuit.find("FREQUENCY:   0.2997900E+03 MHZ."), std::string::npos);
  EXPECT_NE(circuit.find("NUMBER OF TRANSMISSION LINES:     0\n"), std::string::npos);
  EXPECT_NE(circuit.find("NUMBER OF JUNCTIONS:     1\n"), std::string::npos);
  EXPECT_NE(circuit.find("\nEND OF FILE\n"), std::string::npos);
}

TEST(ProgramDriver, DefaultsInOrderThenTheSetupFile) {
  ScratchDir dir;
  KORVEX::START_UP();
  EXPECT_TRUE(STD_MENUS::MAINTITLE == "*** KORVEX   ** VERSION 1H(i)  ****   Sept. 20,2018 ****");
  EXPECT_TRUE(THE_FILE_NAME::FILE_NAME == "KORVEX.KVX");
  EXPECT_TRUE(THE_FILE_NAME::EXTENSION == "kvx");
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::ZY_MODE, 2);  // the Smith chart's choice overrides the display default
  EXPECT_FLOAT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_START, 0.5f * 299.79f);

  std::filesystem::create_directory("work");
  write_whole_file("KORVEX.SET", "work/last.kvx\nSMITH         1    3\n");
  KORVEX::START_UP();
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::ZY_MODE, 1);
  EXPECT_EQ(SMITH_CHART_CLASS::GRID_DENSITY, 3);
  EXPECT_TRUE(THE_FILE_NAME::DIRECTORY == "work");
  EXPECT_TRUE(THE_FILE_NAME::FILE_NAME == "last.kvx");
}

}  // namespace

namespace {

// A circuit the driver cannot solve ends the program in order, after its message.
void solve_a_malformed_circuit() {
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 2);
  TL_SOLVER_CLASS::JXNRIGHT(1, 1) = 2;
  KORVEX::SOLVE_OR_STOP();
}

TEST(ProgramDriver, ACircuitThatCannotBeSolvedEndsTheProgramAfterItsMessage) {
  ScratchDir dir;
  STD_MENUS::MESSAGE_STREAM = stderr;
  EXPECT_EXIT(solve_a_malformed_circuit(), ::testing::ExitedWithCode(0),
              "FATAL ERROR: TRANSMISSION LINE #1 MUST BE\nCONNECTED TO THE GENERATOR\\.");
}

// An analysis that moves FREQ keeps the circuit first; a fatal stop in the middle of
// it saves the circuit as it was before.
void fatal_stop_mid_sweep() {
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 4);  // at 300 MHz
  const TL_SOLVER_CLASS::CIRCUIT_FOR_A_WHILE sweep(TL_SOLVER_CLASS::KEEPING::FOR_THE_EXITS);
  for (float f = 100.0f; f <= 600.0f; f += 50.0f) {
    TL_SOLVER_CLASS::FREQ = f;
    EXPECT_FALSE(TL_SOLVER_CLASS::SOLVE());
    if (f == 450.0f) PROGRAM_STOP::FATAL_SAVED("stopped at 450 MHz");
  }
}

TEST(ProgramDriver, FatalStopMidSweepSavesTheFrequencyFromBefore) {
  ScratchDir dir;
  EXPECT_EXIT(fatal_stop_mid_sweep(), ::testing::ExitedWithCode(1), "stopped at 450 MHz");
  const std::string circuit = read_whole_file("KORVEX.KVX");
  EXPECT_NE(circuit.find("FREQUENCY:   0.3000000E+03 MHZ."), std::string::npos) << circuit.substr(0, 400);
  EXPECT_TRUE(std::filesystem::exists("KORVEX.SET"));
}

}  // namespace

namespace {

// The browser's page hidden mid-sweep: the files are those the exit would leave (the
// frequency from before the sweep), and the program goes on as it was: the sweep's
// frequency, the circuit still kept, the current file's name.
TEST(ProgramDriver, KeepFilesMidSweepLeavesTheProgramAsItWas) {
  ScratchDir dir;
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 4);  // at 300 MHz
  THE_FILE_NAME::FILE_NAME = "mine.kvx";
  {
    const TL_SOLVER_CLASS::CIRCUIT_FOR_A_WHILE sweep(TL_SOLVER_CLASS::KEEPING::FOR_THE_EXITS);
    TL_SOLVER_CLASS::FREQ = 450.0f;
    KORVEX::KEEP_FILES();
    const std::string circuit = read_whole_file("KORVEX.KVX");
    EXPECT_NE(circuit.find("FREQUENCY:   0.3000000E+03 MHZ."), std::string::npos) << circuit.substr(0, 400);
    EXPECT_EQ(read_whole_file("KORVEX.SET").substr(0, 9), "mine.kvx ");
    EXPECT_FLOAT_EQ(TL_SOLVER_CLASS::FREQ, 450.0f);
    EXPECT_FLOAT_EQ(TL_SOLVER_CLASS::CIRCUIT_TO_SAVE().FREQ, 300.0f);  // still kept for the exits
    EXPECT_TRUE(THE_FILE_NAME::FILE_NAME == "mine.kvx");
  }
  // The sweep's end puts its frequency back.
  EXPECT_FLOAT_EQ(TL_SOLVER_CLASS::FREQ, 300.0f);
  EXPECT_EQ(&TL_SOLVER_CLASS::CIRCUIT_TO_SAVE(), &TL_SOLVER_CLASS::CIRCUIT);
}

// An exercise in progress is kept beside the circuit as KORVEX.KEX (a link carries it),
// and no such file stays once it has ended.
TEST(ProgramDriver, KeepFilesKeepsTheExerciseInProgress) {
  ScratchDir dir;
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 4);
  EXERCISE_PAGES::IN_EXERCISE = true;
  EXERCISE_PAGES::CURRENT.SELF_CONTAINED = "EXERCISE Kept\nCIRCUIT TEMPLATE 4\n";
  KORVEX::KEEP_FILES();
  EXPECT_EQ(read_whole_file("KORVEX.KEX"), "EXERCISE Kept\nCIRCUIT TEMPLATE 4\n");
  EXERCISE_PAGES::END_EXERCISE();
  KORVEX::KEEP_FILES();
  EXPECT_FALSE(std::filesystem::exists("KORVEX.KEX"));
  EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX"));
}

}  // namespace

namespace {

TEST(StartUp, SetsFrequencySweepAndMarkers) {
  KORVEX::INITIALIZE_MODULES();
  // Half and twice the start-up frequency of 299.79 MHz.
  EXPECT_FLOAT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_START, 149.895f);
  EXPECT_FLOAT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_STOP, 599.58f);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_COUNT, 101);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_PARAMETER, 3);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_PORT, 1);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::FROM_LINE, 1);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::TO_LINE, 1);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::JUNCTION_RANGE(1), 1);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::JUNCTION_RANGE(2), 2);
  EXPECT_EQ(MARKERS_CLASS::XMARKER(1), FREQUENCY_SWEEP_CLASS::SWEEP_START);
  EXPECT_EQ(MARKERS_CLASS::XMARKER(2), FREQUENCY_SWEEP_CLASS::SWEEP_STOP);
  EXPECT_EQ(MARKERS_CLASS::SNAP_VALUE, 0.0f);
  EXPECT_EQ(GLOBAL_VARIABLES_CLASS::ASPECT_RATIO, 1.03f);
}

TEST(StartUp, ABuiltInCircuitBringsItsSweepAndMarkers) {
  KORVEX::INITIALIZE_MODULES();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  KORVEX::USE_TEMPLATE(found, 1);
  ASSERT_TRUE(found);
  EXPECT_FLOAT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_START, 666.6667f);  // a third of 2 GHz
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_STOP, 4000.0f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(1), 2.0f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(2), 18.0f);
  KORVEX::USE_TEMPLATE(found, 14);  // no circuit: the preamble's range
  EXPECT_FALSE(found);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_COUNT, 2001);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_START, 100.0f);
  EXPECT_EQ(FREQUENCY_SWEEP_CLASS::SWEEP_STOP, 600.0f);
}

}  // namespace

namespace {

// The driver's stop: a close request while a message waits is its orderly exit, which
// keeps the settings and the circuit.
void close_during_message() {
  THE_FILE_NAME::DIRECTORY = "";
  open_scripted_window("close\n");
  PROGRAM_STOP::INSTALL(KORVEX::STOP_HANDLER);
  STD_MENUS::MESSAGE_LINE = "Waiting.";
  STD_MENUS::STARTMESSAGE();
  STD_MENUS::WAITMESSAGE1();
  std::exit(3);  // not reached: the close request ends the program
}

TEST(MessagePageDeath, CloseRequestIsTheOrderlyExit) {
  ScratchDir dir;
  EXPECT_EXIT(close_during_message(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists("KORVEX.SET"));
  EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX"));
}

class SaveNameForm : public OffscreenPage {
 protected:
  void SetUp() override {
    THE_FILE_NAME::DIRECTORY = "";
    THE_FILE_NAME::EXTENSION = "kvx";
  }
  ScratchDir dir_;
};

TEST_F(SaveNameForm, SaveNameFormRefusesMissingNames) {
  // "?" (shown for a blank name), a cleared field and "(blank)" are refused with a
  // message page (one key each); "amp" becomes amp.kvx.
  std::string clear;
  for (int i = 0; i < 14; ++i) clear += "key Right\n";
  for (int i = 0; i < 14; ++i) clear += "key Backspace\n";
  open("size 1024 768\n"
       "button Save and continue...\nkey Enter\n"
       "button ?\n" + clear + "key Enter\nbutton Save and continue...\nkey Enter\n"
       "button ?\ntype (blank)\nkey Enter\nbutton Save and continue...\nkey Enter\n"
       "button (blank)\n" + clear + "type amp\nkey Enter\nbutton Save and continue...\n");
  THE_FILE_NAME::FILE_NAME = "";
  SETUP_FILE_CLASS::GET_KVX_SAVE_FILE_NAME(1);
  EXPECT_TRUE(THE_FILE_NAME::FILE_NAME == "amp.kvx");
}

}  // namespace
