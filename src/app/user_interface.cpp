#include "app/user_interface.h"

#include <algorithm>
#include <string>

#include "app/circuit_text_menus.h"
#include "app/display_settings.h"
#include "app/exercise_pages.h"
#include "app/korvex.h"
#include "circuit_display/circuit_graphics.h"
#include "circuit_display/standing_waves.h"
#include "graphs/vz_graph.h"
#include "app/setup_file.h"
#include "menus/big_button_menu.h"
#include "menus/companion_pages.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/plot/qsystem.h"
#include "power/power_flow_reporting.h"
#include "screen/plot/tek613.h"
#include "smith/smith_chart.h"
#include "sweep/frequency_sweep.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "support/program_stop.h"

namespace USER_INTERFACE_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace BB = BIG_BUTTON_MENU;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

using BB::ENTRY;
using BB::HEADING;
constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN, ACROSS = CAPTION_PLACES::ORDER::ACROSS;


// The main menu's actions, in the order of their numbers; the heights are below
// y1 = YJXN(1) - 200 at x0 = XJXN(1) - 400, except "Exit" at a fixed place.
enum MainAction : int32_t { PLOT_VZ = 1, SMITH_CHART, POWER_FLOW, SMITH_CALCULATIONS, SWEEP, SAVE, NEW_CIRCUIT, SETTINGS, EXIT,
                            THE_TASK, CHECK_MY_ANSWER };

struct PageEntry {
  const char* caption;
  float x, y;     // below y1 at x0, or the place itself when fixed
  bool fixed;
  int32_t action;
};

const PageEntry MAIN_ENTRIES[] = {
    {"Plot V(z) or I(z), and find the VSWR.", 0.0f, 0.0f, false, PLOT_VZ},
    {"Draw a Smith Chart.", 0.0f, -200.0f, false, SMITH_CHART},
    {"Find voltages, currents, and power.", 0.0f, -100.0f, false, POWER_FLOW},
    {"Smith Chart Calculations.", 0.0f, -300.0f, false, SMITH_CALCULATIONS},
    {"Plot a parameter as a function of the frequency.", 0.0f, -400.0f, false, SWEEP},
    {"Save the circuit to a data file.", 0.0f, -600.0f, false, SAVE},
    {"Choose a new circuit.", 0.0f, -700.0f, false, NEW_CIRCUIT},
    {"Change the settings.", 0.0f, -800.0f, false, SETTINGS},
    {"Exit", 1250.0f, -1100.0f, true, EXIT},
};

// During an exercise two more in the row after the analyses.
const PageEntry EXERCISE_ENTRIES[] = {
    {"The task.", 0.0f, -500.0f, false, THE_TASK},
    {"Check my answer.", 750.0f, -500.0f, false, CHECK_MY_ANSWER},
};

// The transmission-line menu's actions: the standing waves (with the mode they are
// drawn in), the Smith chart, "Back", then the lines' voltage graphs.
enum LineAction : int32_t { VOLTAGE = 1, CURRENT, VOLTAGE_AND_CURRENT, VOLTAGE_PHASE, CURRENT_PHASE, LENGTH_CHART,
                            BACK, VOLTAGE_GRAPH };

const PageEntry LINE_ENTRIES[] = {
    {"Plot the voltage amplitude on all lines.", 0.0f, 0.0f, false, (VOLTAGE)},
    {"Plot the current amplitude on all lines.", 0.0f, -90.0f, false, (CURRENT)},
    {"Plot both the voltage and the current.", 0.0f, -180.0f, false, (VOLTAGE_AND_CURRENT)},
    {"Plot the voltage including phase.", 0.0f, -270.0f, false, (VOLTAGE_PHASE)},
    {"Plot the current including phase.", 0.0f, -360.0f, false, (CURRENT_PHASE)},
    {"Draw a Smith Chart as a function of line length.", 0.0f, -450.0f, false, (LENGTH_CHART)},
    {"Back", 1550.0f, -1100.0f, true, (BACK)},
};

// The entry page's actions: a built-in circuit (its template's number in ACTION_INDEX),
// the second page of circuits, a circuit file, the exercises, the end.
enum EntryAction : int32_t { CIRCUIT = 1, MORE_CIRCUITS, READ_A_FILE, EXERCISES, EXIT_PROGRAM, BACK_TO_FIRST };

// The first page's circuits are the templates 1 to 13, then two entries of their own.
const char* const FIRST_PAGE[15] = {
    "Transmission line with generator and load.",
    "Two transmission lines in series.",
    "Two transmission lines in series, with shunt load.",
    "Quarter-wave transformer.",
    "Two-step quarter-wave transformer.",
    "Multi-step quarter-wave transformer.",
    "Two lines in series with a stub across the load.",
    "Line branching to two loads.",
    "Power splitter.",
    "Single-stub matching circuit.",
    "Double-stub matching circuit.",
    "Double-stub matching circuit with shifted load.",
    "Triple-stub matching circuit.",
    "More circuit templates.",
    "Read a saved circuit from a .kvx data file.",
};

// The second page's circuits are the templates from 20 on.
constexpr int32_t SECOND_PAGE_FIRST = 20;
const char* const SECOND_PAGE[6] = {
    "Low pass filter.",
    "Bandstop filter.",
    "N=3 bandpass filter.",
    "N=5 bandpass filter.",
    "Six transmission lines in series.",
    "Six transmission lines in series, with load stub.",
};

}  // namespace

//----------------------------------------------------------------------------
// Circuit chooser
//----------------------------------------------------------------------------

void ENTRY_MENU() {
  EXERCISE_PAGES::END_EXERCISE();
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    HEADING(-1750.0f, 1100.0f, STD_MENUS::MAINTITLE.trimmed());
    HEADING(-1650.0f, 990.0f, "KORVEX transmission-line circuit analysis");
    HEADING(-1650.0f, 880.0f, "Click the mouse on any RED text string to an select action in this program.");
    HEADING(-1650.0f, 770.0f, "Click the mouse on any BLUE text string to change the value.");
    HEADING(-1650.0f, 630.0f, "Choose a transmssion line circuit:");
    for (int32_t k = 1; k <= 15; ++k) {
      const int32_t action = k == 14 ? MORE_CIRCUITS : k == 15 ? READ_A_FILE : CIRCUIT;
      ENTRY(-1200.0f, 530.0f - 100.0f * static_cast<float>(k - 1), FIRST_PAGE[k - 1], action, k);
    }
    // Below the circuits where the placement rule finds it room.
    BB::PLACED_ENTRY(-1200.0f, 530.0f - 100.0f * 15.0f, "Exercises.", DOWN, EXERCISES);
    ENTRY(1450.0f, -1100.0f, "Exit", EXIT_PROGRAM);
    THE_QMOUSE::SET_MOUSE_MESSAGE("Choose a circuit with the mouse, in ");
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
    bool found = false;
    const int32_t action = BB::ACTION(e);
    if (action == CIRCUIT) {
      KORVEX::USE_TEMPLATE(found, BB::ACTION_INDEX(e));
      if (found) return;
    } else if (action == MORE_CIRCUITS) {
      int32_t n = 0;
      MORE_CIRCUIT_TEMPLATES(n);
      KORVEX::USE_TEMPLATE(found, n);
      if (found) return;
    } else if (action == READ_A_FILE) {
      TEK613::TEKFLUSH(1);
      bool ok = false;
      READ_IN_MENU(ok);
      TEK613::TEKMODE(0);
      if (ok) return;
      STD_MENUS::STARTMESSAGE("The circuit file could not be read.");
      STD_MENUS::WAITMESSAGE1("Please choose another file name.");
    } else if (action == EXERCISES) {
      if (EXERCISE_PAGES::CHOOSE_AN_EXERCISE()) return;
    } else if (action == EXIT_PROGRAM) {
      PROGRAM_STOP::ORDERLY();
    }
  }
}

void MORE_CIRCUIT_TEMPLATES(int32_t& N) {
  N = 0;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    HEADING(-1750.0f, 1100.0f, STD_MENUS::MAINTITLE.trimmed());
    HEADING(-1650.0f, 860.0f, "Choose a transmssion line circuit:");
    for (int32_t k = 1; k <= 6; ++k) {
      ENTRY(-1200.0f, 760.0f - 100.0f * static_cast<float>(k - 1), SECOND_PAGE[k - 1], CIRCUIT,
            SECOND_PAGE_FIRST + k - 1);
    }
    ENTRY(1450.0f, -1100.0f, "Back", BACK_TO_FIRST);
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    if (BB::ACTION(e) == CIRCUIT) {
      N = BB::ACTION_INDEX(e);
      return;
    }
    if (BB::ACTION(e) == BACK_TO_FIRST) return;
  }
}

//----------------------------------------------------------------------------
// Main menu
//----------------------------------------------------------------------------

void DRAW_MAIN_MENU_PAGE() {
  QSYSTEM::AUTOTEKMODE(0);
  BB::START_NEW_BUTTON_MENU();
  TEK613::LCBAR(7);
  CG::YMAIN = -100.0f;
  // The page's captions stand about the generator's junction, which no size of the
  // drawing moves: their places are reserved, the schematic drawn in the room they leave,
  // then they are drawn where they are free, and the captions that keep clear of it.
  CG::LAY_OUT_THE_CIRCUIT();
  const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1) - 200.0f;
  BB::PLAN plan;
  plan.push_back({"Choose an action by clicking the mouse on a red text string:", x0, CG::YJXN(1) - 100.0f, DOWN, 8});
  const bool exercise = EXERCISE_PAGES::IN_EXERCISE;
  for (const PageEntry& e : MAIN_ENTRIES) {
    plan.push_back({e.caption, e.fixed ? e.x : x0 + e.x, e.fixed ? e.y : y1 + e.y, DOWN, 10, true, e.action});
    if (exercise && e.action == SWEEP) {
      for (const PageEntry& x : EXERCISE_ENTRIES) plan.push_back({x.caption, x0 + x.x, y1 + x.y, ACROSS, 10, true, x.action});
    }
  }
  // During an exercise its title heads the page, and the labels stand a row lower.
  const float labelsShift = exercise ? CAPTION_PLACES::ROW_STEP : 0.0f;
  if (exercise) {
    // Moved left as far as it needs to end inside the page.
    const std::string title = "Exercise: " + EXERCISE_PAGES::CURRENT.TITLE;
    const float width = 8.0f * 45.0f / 7.0f * static_cast<float>(title.size());
    plan.push_back({title, std::max(-2300.0f, std::min(x0, 2300.0f - width)), 1100.0f, DOWN, 8});
  }
  plan.push_back({"Click the mouse on a red label to change the properties:", x0, 1100.0f - labelsShift, DOWN, 8});
  CG::DRAW_THE_CIRCUIT(1);
  BB::DRAW(plan);
  CG::PLACE_THE_FREQUENCY(x0, CG::YJXN(1) + CG::WIRE_GAP + 100.0f);
  CIRCUIT_TEXT_MENUS::MAKE_PROPERTY_BUTTONS(1000.0f - labelsShift);
}

void MAIN_MENU(int32_t& QUIT) {
  for (;;) {
    QUIT = 1;
    DRAW_MAIN_MENU_PAGE();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    KORVEX::SOLVE_OR_STOP();
    switch (BB::ACTION(e)) {
      case PLOT_VZ: TRANSMISSION_LINE_MENU(); break;
      case SMITH_CHART: SMITH_CHART_CLASS::SMITH_CHART_MENU(); break;
      case POWER_FLOW: POWER_FLOW_REPORTING_CLASS::POWER_FLOW_MENU(); break;
      case SMITH_CALCULATIONS: SMITH_CHART_CLASS::SMITH_CHART_CALCULATIONS(); break;
      case SWEEP: FREQUENCY_SWEEP_CLASS::SWEEP_MENU(); break;
      case SAVE: SAVE_MENU(); break;
      case NEW_CIRCUIT:
        EXERCISE_PAGES::END_EXERCISE();
        QUIT = 0;
        return;
      case THE_TASK: EXERCISE_PAGES::SHOW_THE_TASK(); break;
      case CHECK_MY_ANSWER: EXERCISE_PAGES::CHECK_MY_ANSWER(); break;
      case SETTINGS: GLOBAL_VARIABLES_CLASS::SETTINGS_MENU(); break;
      case EXIT: PROGRAM_STOP::ORDERLY();
      default: CIRCUIT_TEXT_MENUS::CHANGE_PROPERTY(e); break;
    }
  }
}

//----------------------------------------------------------------------------
// Transmission-line menu
//----------------------------------------------------------------------------

void DRAW_TRANSMISSION_LINE_MENU_PAGE() {
  QSYSTEM::AUTOTEKMODE(0);
  BB::START_NEW_BUTTON_MENU();
  TEK613::LCBAR(7);
  CG::YMAIN = CG::YBOTTOM + 1100.0f;
  CG::LAY_OUT_THE_CIRCUIT();
  // The lines' voltage-graph entries in one row (two when they do not fit; the menu's
  // entries then stand a row lower).
  std::vector<std::pair<float, float>> lineRow;
  const float ymain = CG::YJXN(1);
  const float lower = static_cast<float>(CG::LINE_BUTTON_ROW(ymain - 300.0f, lineRow) - 1) * CAPTION_PLACES::ROW_STEP;
  const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1) - 380.0f - std::max(lower, 0.0f);
  BB::PLAN plan;
  plan.push_back({"Tranmission line menu: (Click on red text!)", x0, ymain - 100.0f, DOWN, 8});
  for (const PageEntry& e : LINE_ENTRIES) {
    plan.push_back({e.caption, e.fixed ? e.x : x0 + e.x, e.fixed ? e.y : y1 + e.y, DOWN, 10, true, e.action});
  }
  plan.push_back({"Click the mouse on a red name to change the properties:", x0, 1100.0f, DOWN, 8});
  plan.push_back({"Plot V(z) on:", x0, ymain - 200.0f, DOWN, 8});
  CG::DRAW_THE_CIRCUIT(1);
  BB::DRAW(plan);
  CG::PLACE_THE_FREQUENCY(x0, ymain + CG::WIRE_GAP + 100.0f);
  CIRCUIT_TEXT_MENUS::MAKE_PROPERTY_BUTTONS();
  for (size_t i = 0; i < lineRow.size(); ++i) {
    const int32_t line = static_cast<int32_t>(i) + 1;
    BB::ENTRY(lineRow[i].first, lineRow[i].second, "Line #" + CG::NUMBER_TEXT(line), VOLTAGE_GRAPH, line);
  }
}

void TRANSMISSION_LINE_MENU() {
  for (;;) {
    DRAW_TRANSMISSION_LINE_MENU_PAGE();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    KORVEX::SOLVE_OR_STOP();
    const int32_t action = BB::ACTION(e);
    if (action >= VOLTAGE && action <= CURRENT_PHASE) {
      // The standing waves over the schematic, lowered to leave them the upper page.
      QSYSTEM::AUTOTEKMODE(0);
      TEK613::LCBAR(7);
      // The graphs stand above the stubs' room: the schematic lowered to the page's foot,
      // its captions under it.
      CG::YMAIN = CG::YBOTTOM + 300.0f;
      CG::DRAW_THE_CIRCUIT(1);
      switch (action) {
        case VOLTAGE: CG::DRAW_VOLTAGE(1); break;
        case CURRENT: CG::DRAW_CURRENT(1); break;
        case VOLTAGE_AND_CURRENT: CG::DRAW_VOLTAGE_AND_CURRENT(); break;
        case VOLTAGE_PHASE: CG::DRAW_VOLTAGE(2); break;
        default: CG::DRAW_CURRENT(2); break;
      }
    } else if (action == LENGTH_CHART) {
      SMITH_CHART_CLASS::SMITH_CHART_MENU();
    } else if (action == BACK) {
      return;
    } else if (action == VOLTAGE_GRAPH) {
      VZ_GRAPH_CLASS::RECT_V_PLOT(BB::ACTION_INDEX(e));
    } else {
      CIRCUIT_TEXT_MENUS::CHANGE_PROPERTY(e);
    }
  }
}

//----------------------------------------------------------------------------
// Read and save
//----------------------------------------------------------------------------

void READ_IN_MENU(bool& OK) {
  THE_FILE_NAME::EXTENSION = "kvx";
  if (!THE_FILE_NAME::GET_EXISTING_FILE_NAME(1)) PROGRAM_STOP::ORDERLY();
  SETUP_FILE_CLASS::READ_PROBLEM(OK);
  if (OK) THE_QSCREEN::SET_WINDOW_FILE_NAME(THE_FILE_NAME::FILE_NAME.trimmed());
}

void SAVE_MENU(const std::vector<std::string>& comments) {
  TEK613::TEKFLUSH(1);
  THE_FILE_NAME::EXTENSION = "kvx";
  // A name that cannot be written (a folder that does not exist, a full disk) is said
  // so, and the user chooses again: the circuit is never dropped silently.
  for (;;) {
    SETUP_FILE_CLASS::GET_KVX_SAVE_FILE_NAME(1);
    THE_FILE_NAME::ADD_EXTENSION(THE_FILE_NAME::FILE_NAME, "kvx");
    if (SETUP_FILE_CLASS::SAVE_PROBLEM(comments)) break;
    STD_MENUS::STARTMESSAGE(SETUP_FILE_CLASS::SAVE_FAULT.view());
    STD_MENUS::WAITMESSAGE1("Please type another file name.");
  }
  THE_QSCREEN::SET_WINDOW_FILE_NAME(THE_FILE_NAME::FILE_NAME.trimmed());
}

}  // namespace USER_INTERFACE_CLASS
