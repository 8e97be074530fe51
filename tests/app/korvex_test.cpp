// Start-up order and the orderly exit.
#include "app/korvex.h"

#include <gtest/gtest.h>

#include "app/exercise_pages.h"
#include "app/setup_file.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"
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

// An analysis that moves FREQ keeps the circuit first; a fatal stop in the middle of
// it saves the circuit as it was before.
void fatal_stop_mid_sweep() {
  KORVEX::START_UP();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  bool found = false;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(found, 4);  // at 300 MHz
  TL_SOLVER_CLASS::KEEP_CIRCUIT();
  for (float f = 100.0f; f <= 600.0f; f += 50.0f) {
    TL_SOLVER_CLASS::FREQ = f;
    TL_SOLVER_CLASS::SOLVE();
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
  TL_SOLVER_CLASS::KEEP_CIRCUIT();
  TL_SOLVER_CLASS::FREQ = 450.0f;
  KORVEX::KEEP_FILES();
  const std::string circuit = read_whole_file("KORVEX.KVX");
  EXPECT_NE(circuit.find("FREQUENCY:   0.3000000E+03 MHZ."), std::string::npos) << circuit.substr(0, 400);
  EXPECT_EQ(read_whole_file("KORVEX.SET").substr(0, 9), "mine.kvx ");
  EXPECT_FLOAT_EQ(TL_SOLVER_CLASS::FREQ, 450.0f);
  EXPECT_TRUE(TL_SOLVER_CLASS::CIRCUIT_KEPT);
  EXPECT_TRUE(THE_FILE_NAME::FILE_NAME == "mine.kvx");
  TL_SOLVER_CLASS::PUT_CIRCUIT_BACK();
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
