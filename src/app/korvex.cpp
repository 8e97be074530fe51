#include "app/korvex.h"

#include <cstdio>
#include <cstdlib>

#include "app/user_interface.h"
#include "circuit_display/circuit_graphics.h"
#include "files/setup_file.h"
#include "menus/std_menus.h"
#include "screen/qsystem.h"
#include "screen/text_menus.h"
#include "screen/the_qscreen.h"
#include "screen/window_system.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "screen/tek613.h"
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"

namespace KORVEX {

namespace FN = THE_FILE_NAME;

void START_UP() {
  FN::DIRECTORY = "";
  FN::FILE_NAME = "korvex.kvx";
  FN::LONG_NAME = "";
  FN::PROGRAM_NAME = "KORVEX";
  FN::PROGRAM_VERSION = "1H(i)";
  FN::RELEASEDATE = "Sept. 20,2018";
  FN::MAKE_MAINTITLE();
  if (WINDOW_SYSTEM::IS_OPEN()) QSYSTEM::QSYSTEM_INIT("KORVEX");

  FN::EXTENSION = "kvx";
  FN::FNR_FILE_NAME = "korvex.fnr";
  FN::SETUP_FILE_NAME = "korvex.set";

  // The order matters: the Smith chart overrides the impedance/admittance default, and
  // the sweep range follows the frequency the solver sets.
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  CIRCUIT_GRAPHICS_CLASS::INITIALIZE_TL_DRAWING_CLASS();
  SMITH_CHART_CLASS::INITIALIZE_SMITH_CHART();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();

  FN::FILE_NAME = "KORVEX.KVX";
  FN::DIRECTORY = "";
  TEK613::RECORDING = 0;
  FN::FNR_FILE_COUNT = 0;

  SETUP_FILE_CLASS::READ_SETUP_FILE();
}

void MAIN__() {
  START_UP();
  for (;;) {
    TL_SOLVER_CLASS::ZERO_TL_DATA();
    FN::FILE_NAME = "korvex.kvx";
    THE_QSCREEN::SET_WINDOW_FILE_NAME(FN::FILE_NAME.trimmed());
    USER_INTERFACE_CLASS::ENTRY_MENU();
    TEXT_MENUS::ERASE();
    TEXT_MENUS::CURPOS(1, 1);
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    TL_SOLVER_CLASS::SOLVE();
    int32_t quit = 1;
    USER_INTERFACE_CLASS::MAIN_MENU(quit);
    if (quit != 0) break;
  }
  GRACEFUL_EXIT();
}

void GRACEFUL_EXIT() {
  if (EXIT_OVERRIDE != nullptr) {
    EXIT_OVERRIDE();
    std::abort();  // an override that returns is a harness fault
  }
  SETUP_FILE_CLASS::WRITE_SETUP_FILE();
  FN::FILE_NAME = "KORVEX.KVX";
  SETUP_FILE_CLASS::SAVE_PROBLEM();
  TEK613::TEKDONE();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(0);
}

}  // namespace KORVEX
