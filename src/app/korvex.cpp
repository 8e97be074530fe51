#include "app/korvex.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/circuit_text_menus.h"
#include "app/display_settings.h"
#include "app/exercise_pages.h"
#include "app/user_interface.h"
#include "circuit_display/circuit_graphics.h"
#include "app/setup_file.h"
#include "graphs/markers.h"
#include "menus/program_pages.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"
#include "smith/smith_chart.h"
#include "support/whole_file.h"
#include "sweep/frequency_sweep.h"

namespace KORVEX {

namespace FN = THE_FILE_NAME;

namespace {

// Where the circuit went, on the status line as the window closes.
void say_where_it_is_kept() {
  std::error_code ec;
  const std::filesystem::path kept = std::filesystem::absolute(std::string(FN::LONG_NAME.trimmed()), ec);
  if (WINDOW_SYSTEM::IS_OPEN()) WINDOW_SYSTEM::SHOW_STATUS_NOTE("The circuit is kept in " + kept.string() + ".");
}

// The setup file and the circuit in memory as "KORVEX.KVX": in the current directory
// (the folder of the circuit last saved or read), or, when that cannot be written, in
// the working directory. True when the circuit was written.
bool write_setup_and_circuit() {
  SETUP_FILE_CLASS::WRITE_SETUP_FILE();
  FN::FILE_NAME = "KORVEX.KVX";
  // With no circuit in memory (left from the entry page), the circuit saved before stays.
  if (TL_SOLVER_CLASS::NLINES == 0) {
    FText<80> path;
    FN::MAKE_LONG_NAME(path, FN::DIRECTORY, FText<14>("KORVEX.KVX"));
    std::error_code ec;
    if (std::filesystem::exists(FN::RESOLVE_EXISTING(path.trimmed()), ec)) return false;
  }
  if (SETUP_FILE_CLASS::SAVE_PROBLEM()) return true;
  const std::string lost(FN::DIRECTORY.trimmed());
  if (!lost.empty()) {
    FN::DIRECTORY = "";
    if (SETUP_FILE_CLASS::SAVE_PROBLEM()) {
      std::fprintf(stderr, "KORVEX: the folder %s cannot be written; the circuit was saved as KORVEX.KVX here.\n",
                   lost.c_str());
      return true;
    }
  }
  std::fprintf(stderr, "KORVEX: the circuit could not be saved as KORVEX.KVX. %s\n",
               std::string(SETUP_FILE_CLASS::SAVE_FAULT.trimmed()).c_str());
  return false;
}

bool STARTED = false;  // the setup file of the previous run is read

// An analysis that works on the circuit in place (a sweep) has kept the real one: that
// one is the circuit in memory.
void take_the_circuit_to_save() {
  const TL_SOLVER_CLASS::CIRCUIT_VALUE& saved = TL_SOLVER_CLASS::CIRCUIT_TO_SAVE();
  if (&saved != &TL_SOLVER_CLASS::CIRCUIT) TL_SOLVER_CLASS::CIRCUIT = saved;
}

void save_on_the_way_out() {
  take_the_circuit_to_save();
  if (write_setup_and_circuit()) say_where_it_is_kept();
}

}  // namespace

// The exercise in progress as "KORVEX.KEX" beside the circuit, for a link to carry it;
// no such file while none is in progress. Written only when it changes.
void keep_the_exercise() {
  FText<80> path;
  FN::MAKE_LONG_NAME(path, FN::DIRECTORY, FText<14>("KORVEX.KEX"));
  const std::string file = FN::RESOLVE_EXISTING(path.trimmed());
  std::error_code ec;
  if (!EXERCISE_PAGES::IN_EXERCISE || EXERCISE_PAGES::CURRENT.SELF_CONTAINED.empty()) {
    if (std::filesystem::exists(file, ec)) std::filesystem::remove(file, ec);
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream old;
  if (in) old << in.rdbuf();
  if (in && old.str() == EXERCISE_PAGES::CURRENT.SELF_CONTAINED) return;
  WHOLE_FILE::WRITE(file, EXERCISE_PAGES::CURRENT.SELF_CONTAINED);
}

void KEEP_FILES() {
  // Before the setup file of the previous run is read, writing one would lose it.
  if (!STARTED) return;
  keep_the_exercise();
  // What the exit's saving changes is put back as this ends: the circuit an analysis
  // moves in place (kept only while one does: a circuit is large, and this runs at every
  // wait), and the names of the current file.
  std::optional<TL_SOLVER_CLASS::CIRCUIT_FOR_A_WHILE> moving;
  if (&TL_SOLVER_CLASS::CIRCUIT_TO_SAVE() != &TL_SOLVER_CLASS::CIRCUIT) moving.emplace();
  struct NamesBack {
    FText<14> name = FN::FILE_NAME;
    FText<66> directory = FN::DIRECTORY;
    FText<80> longName = FN::LONG_NAME;
    ~NamesBack() {
      FN::FILE_NAME = name;
      FN::DIRECTORY = directory;
      FN::LONG_NAME = longName;
    }
  } const names;
  take_the_circuit_to_save();
  write_setup_and_circuit();
}

void INITIALIZE_MODULES() {
  // The order matters: the Smith chart overrides the impedance/admittance default, and
  // the sweep range follows the frequency the solver sets.
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TEK613::ASPECT = GLOBAL_VARIABLES_CLASS::DEFAULT_ASPECT_RATIO;
  TL_SOLVER_CLASS::INITIALIZE_TL_SOLVER_CLASS();
  CIRCUIT_GRAPHICS_CLASS::INITIALIZE_TL_DRAWING_CLASS();
  SMITH_CHART_CLASS::INITIALIZE_SMITH_CHART();
  FREQUENCY_SWEEP_CLASS::INITIALIZE_FREQ_SWEEP_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
  // The program's own pages that the analyses open.
  PROGRAM_PAGES::MAKE_PROPERTY_BUTTONS = CIRCUIT_TEXT_MENUS::MAKE_PROPERTY_BUTTONS;
  PROGRAM_PAGES::CHANGE_PROPERTY = CIRCUIT_TEXT_MENUS::CHANGE_PROPERTY;
  PROGRAM_PAGES::SETTINGS_MENU = GLOBAL_VARIABLES_CLASS::SETTINGS_MENU;
}

void USE_TEMPLATE(bool& FOUND, int32_t N) {
  TL_SOLVER_CLASS::TEMPLATE_SETTINGS settings;
  TL_SOLVER_CLASS::USE_A_BUILT_IN_CIRCUIT(FOUND, N, settings);
  FREQUENCY_SWEEP_CLASS::TAKE_TEMPLATE_SETTINGS(settings);
}

namespace {

// The circuit named to start with, read as "Read a saved circuit from a .kvx data file."
// reads a chosen one; a name that is not a plain circuit file of the folder is refused.
bool read_the_start_file() {
  const std::string& name = START_FILE;
  const auto ends = [&](const char* a, const char* b) {
    return name.size() >= 5 && (name.compare(name.size() - 4, 4, a) == 0 || name.compare(name.size() - 4, 4, b) == 0);
  };
  const bool exercise = ends(".kex", ".KEX");
  const bool plain = name.size() >= 5 && name.size() <= 12 && name.find_first_of("/\\") == std::string::npos &&
                     name.find("..") == std::string::npos && name[0] != '.' && (exercise || ends(".kvx", ".KVX"));
  if (!plain) {
    STD_MENUS::GIVEMESSAGE("The circuit to start with must be a .kvx (or .kex) file of the folder: " + name.substr(0, 30));
    return false;
  }
  if (exercise) return EXERCISE_PAGES::START_WITH_FILE(name);
  FN::FILE_NAME = name;
  TEK613::TEKFLUSH(1);
  bool ok = false;
  SETUP_FILE_CLASS::READ_PROBLEM(ok);
  TEK613::TEKMODE(0);
  if (!ok) return false;
  THE_QSCREEN::SET_WINDOW_FILE_NAME(FN::FILE_NAME.trimmed());
  return true;
}

}  // namespace

void START_UP() {
  FN::DIRECTORY = "";
  FN::FILE_NAME = "korvex.kvx";
  FN::LONG_NAME = "";
  FN::PROGRAM_NAME = "KORVEX";
  FN::PROGRAM_VERSION = "1H(i)";
  FN::RELEASEDATE = "Sept. 20,2018";
  FN::MAKE_MAINTITLE();
  PROGRAM_STOP::INSTALL(STOP_HANDLER);
  if (WINDOW_SYSTEM::IS_OPEN()) QSYSTEM::QSYSTEM_INIT("KORVEX");

  FN::EXTENSION = "kvx";
  FN::FNR_FILE_NAME = "korvex.fnr";
  FN::SETUP_FILE_NAME = "korvex.set";

  INITIALIZE_MODULES();

  FN::FILE_NAME = "KORVEX.KVX";
  FN::DIRECTORY = "";
  TEK613::RECORDING = 0;
  FN::FNR_FILE_COUNT = 0;

  SETUP_FILE_CLASS::READ_SETUP_FILE();
  STARTED = true;
}

void MAIN__() {
  START_UP();
  bool first = true;
  for (;;) {
    TL_SOLVER_CLASS::ZERO_TL_DATA();
    FN::FILE_NAME = "korvex.kvx";
    THE_QSCREEN::SET_WINDOW_FILE_NAME(FN::FILE_NAME.trimmed());
    const bool started = first && !START_FILE.empty() && read_the_start_file();
    first = false;
    if (!started) USER_INTERFACE_CLASS::ENTRY_MENU();
    SMITH_CHART_CLASS::KEEP_MONITOR_IN_CIRCUIT();
    TEXT_MENUS::ERASE();
    TEXT_MENUS::CURPOS(1, 1);
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    SOLVE_OR_STOP();
    int32_t quit = 1;
    USER_INTERFACE_CLASS::MAIN_MENU(quit);
    if (quit != 0) break;
  }
  GRACEFUL_EXIT();
}

void GRACEFUL_EXIT() { PROGRAM_STOP::ORDERLY(); }

void SOLVE_OR_STOP() {
  const TL_SOLVER_CLASS::SOLVE_FAULT fault = TL_SOLVER_CLASS::SOLVE();
  if (fault.kind == TL_SOLVER_CLASS::SOLVE_FAULT::TOPOLOGY) PROGRAM_STOP::ORDERLY_AFTER(fault.message);
  if (fault.kind == TL_SOLVER_CLASS::SOLVE_FAULT::ZERO_PIVOT) PROGRAM_STOP::FATAL_SAVED("\n\n" + fault.message);
}

void STOP_HANDLER(PROGRAM_STOP::Kind kind, std::string_view message) {
  if (kind == PROGRAM_STOP::Kind::ORDERLY && !message.empty()) {
    STD_MENUS::SHOW_PAGES(message);  // read first
    message = {};
  }
  if (kind != PROGRAM_STOP::Kind::FATAL) save_on_the_way_out();
  if (kind != PROGRAM_STOP::Kind::FATAL) TEK613::TEKDONE();
  if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(kind == PROGRAM_STOP::Kind::ORDERLY ? 0 : 1);
}

}  // namespace KORVEX
