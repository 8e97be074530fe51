#include "app/user_interface.h"

#include <algorithm>
#include <string>

#include "app/circuit_text_menus.h"
#include "app/display_settings.h"
#include "app/korvex.h"
#include "circuit_display/circuit_graphics.h"
#include "files/setup_file.h"
#include "menus/big_button_menu.h"
#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/qsystem.h"
#include "screen/tek613.h"
#include "screen/the_qmouse.h"
#include "screen/the_qscreen.h"

namespace USER_INTERFACE_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace BB = BIG_BUTTON_MENU;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

constexpr int32_t HEADING_SIZE = 8;

void heading(float x, float y, std::string_view text) {
  TEK613::LCBAR(7);
  TEK613::TEKPLOT(x, y);
  TEK613::TEKCHAR(HEADING_SIZE, 0, text, static_cast<int32_t>(text.size()));
}

void entry(float x, float y, std::string_view caption) {
  STD_MENUS::MESSAGE_LINE = caption;
  BB::MAKE_BUTTON_IN_COLOR(x, y, 1);
}

std::string number_text(int32_t n) { return EDIT_FORMATS::I(n, n <= 9 ? 1 : 2); }

// The analyses built later answer with this page for now.
void not_built_yet(std::string_view what) {
  TEK613::TEKFLUSH(1);
  STD_MENUS::MESSAGE_LINE = std::string(what);
  STD_MENUS::STARTMESSAGE();
  STD_MENUS::MESSAGE_LINE = "This page is not built yet in this version of KORVEX.";
  STD_MENUS::WAITMESSAGE1();
}

// The red labels of the lines, loads, generator and frequency above the schematic: lines
// in a column at XJXN(1) + 800, loads at XJXN(1) + 1600, each from y = 1000 down in
// steps of 100. When a column would run down into the drawing (a tall schematic with
// many lines), the labels wrap into further columns to its right instead, so that no
// label lies over the schematic.
void property_entries(int32_t n, int32_t m) {
  float top = CG::YJXN(1);
  for (int32_t j = 1; j <= std::min(TL::NJXN, 12); ++j) top = std::max(top, CG::YJXN(j));
  top += CG::WIRE_GAP + 60.0f;
  const int32_t fit = std::max(2, static_cast<int32_t>((1000.0f - top) / 100.0f) + 1);
  const float x1 = CG::XJXN(1);
  if (n <= fit && m <= fit) {
    for (int32_t i = 1; i <= n; ++i) entry(x1 + 800.0f, 1000.0f - 100.0f * static_cast<float>(i - 1), "Line #" + number_text(i));
    for (int32_t k = 1; k <= m; ++k) entry(x1 + 1600.0f, 1000.0f - 100.0f * static_cast<float>(k - 1), "Load #" + number_text(k));
  } else {
    // Columns 550 apart hold "Line #11" with room to spare.
    int32_t slot = 0;
    auto place = [&](const std::string& caption) {
      const int32_t column = slot / fit, row = slot % fit;
      entry(x1 + 800.0f + 550.0f * static_cast<float>(column), 1000.0f - 100.0f * static_cast<float>(row), caption);
      ++slot;
    };
    for (int32_t i = 1; i <= n; ++i) place("Line #" + number_text(i));
    slot = ((slot + fit - 1) / fit) * fit;  // the loads start a column of their own
    for (int32_t k = 1; k <= m; ++k) place("Load #" + number_text(k));
  }
  entry(x1, 1000.0f, "Generator");
  entry(x1, 900.0f, "Frequency");
}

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
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    heading(-1750.0f, 1100.0f, STD_MENUS::MAINTITLE.trimmed());
    heading(-1650.0f, 990.0f, "KORVEX transmission-line circuit analysis");
    heading(-1650.0f, 880.0f, "Click the mouse on any RED text string to an select action in this program.");
    heading(-1650.0f, 770.0f, "Click the mouse on any BLUE text string to change the value.");
    heading(-1650.0f, 630.0f, "Choose a transmssion line circuit:");
    for (int32_t k = 1; k <= 15; ++k) entry(-1200.0f, 530.0f - 100.0f * static_cast<float>(k - 1), FIRST_PAGE[k - 1]);
    entry(1450.0f, -1100.0f, "Exit");
    THE_QMOUSE::SET_MOUSE_MESSAGE("Choose a circuit with the mouse, in ");
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
    bool found = false;
    if (e >= 1 && e <= 13) {
      TL::USE_A_BUILT_IN_CIRCUIT(found, e);
      if (found) return;
    } else if (e == 14) {
      int32_t n = 0;
      MORE_CIRCUIT_TEMPLATES(n);
      TL::USE_A_BUILT_IN_CIRCUIT(found, n);
      if (found) return;
    } else if (e == 15) {
      TEK613::TEKFLUSH(1);
      bool ok = false;
      READ_IN_MENU(ok);
      TEK613::TEKMODE(0);
      if (ok) return;
      STD_MENUS::MESSAGE_LINE = "The circuit file could not be read.";
      STD_MENUS::STARTMESSAGE();
      STD_MENUS::MESSAGE_LINE = "Please choose another file name.";
      STD_MENUS::WAITMESSAGE1();
    } else if (e == 16) {
      KORVEX::GRACEFUL_EXIT();
    }
  }
}

void MORE_CIRCUIT_TEMPLATES(int32_t& N) {
  N = 0;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    heading(-1750.0f, 1100.0f, STD_MENUS::MAINTITLE.trimmed());
    heading(-1650.0f, 860.0f, "Choose a transmssion line circuit:");
    for (int32_t k = 1; k <= 6; ++k) entry(-1200.0f, 760.0f - 100.0f * static_cast<float>(k - 1), SECOND_PAGE[k - 1]);
    entry(1450.0f, -1100.0f, "Back");
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    if (e >= 1 && e <= 6) {
      N = 19 + e;
      return;
    }
    if (e == 7) return;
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
  CG::DRAW_THE_CIRCUIT(1);
  CG::WRITE_THE_FREQUENCY(CG::XJXN(1) - 400.0f, CG::YJXN(1) + CG::WIRE_GAP + 100.0f);
  const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1) - 200.0f;
  heading(x0, CG::YJXN(1) - 100.0f, "Choose an action by clicking the mouse on a red text string:");
  entry(x0, y1, "Plot V(z) or I(z), and find the VSWR.");
  entry(x0, y1 - 200.0f, "Draw a Smith Chart.");
  entry(x0, y1 - 100.0f, "Find voltages, currents, and power.");
  entry(x0, y1 - 300.0f, "Smith Chart Calculations.");
  entry(x0, y1 - 400.0f, "Plot a parameter as a function of the frequency.");
  entry(x0, y1 - 600.0f, "Save the circuit to a data file.");
  entry(x0, y1 - 700.0f, "Choose a new circuit.");
  entry(x0, y1 - 800.0f, "Change the settings.");
  entry(1250.0f, -1100.0f, "Exit");
  heading(CG::XJXN(1) - 400.0f, 1100.0f, "Click the mouse on a red label to change the properties:");
  property_entries(TL::NLINES, TL::NLOADS);
}

void MAIN_MENU(int32_t& QUIT) {
  for (;;) {
    QUIT = 1;
    DRAW_MAIN_MENU_PAGE();
    const int32_t n = TL::NLINES, m = TL::NLOADS;
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    TL::SOLVE();
    switch (e) {
      case 1: not_built_yet("Plot V(z) or I(z), and find the VSWR."); break;
      case 2: not_built_yet("Draw a Smith Chart."); break;
      case 3: not_built_yet("Find voltages, currents, and power."); break;
      case 4: not_built_yet("Smith Chart Calculations."); break;
      case 5: not_built_yet("Plot a parameter as a function of the frequency."); break;
      case 6: SAVE_MENU(); break;
      case 7: QUIT = 0; return;
      case 8: GLOBAL_VARIABLES_CLASS::SETTINGS_MENU(); break;
      case 9: KORVEX::GRACEFUL_EXIT();
      default:
        if (e >= 10 && e <= 9 + n) {
          CIRCUIT_TEXT_MENUS::CHANGE_LINE_PROPERTIES(e - 9);
        } else if (e >= 10 + n && e <= 9 + n + m) {
          CIRCUIT_TEXT_MENUS::CHANGE_LOAD_PROPERTIES(e - 9 - n);
        } else if (e == 10 + n + m) {
          CIRCUIT_TEXT_MENUS::CHANGE_GENERATOR_PROPERTIES();
        } else if (e == 11 + n + m) {
          CIRCUIT_TEXT_MENUS::CHANGE_FREQUENCY();
        }
        break;
    }
  }
}

//----------------------------------------------------------------------------
// Read and save
//----------------------------------------------------------------------------

void READ_IN_MENU(bool& OK) {
  THE_FILE_NAME::EXTENSION = "kvx";
  THE_FILE_NAME::GET_EXISTING_FILE_NAME(1);
  SETUP_FILE_CLASS::READ_PROBLEM(OK);
  if (OK) THE_QSCREEN::SET_WINDOW_FILE_NAME(THE_FILE_NAME::FILE_NAME.trimmed());
}

void SAVE_MENU() {
  TEK613::TEKFLUSH(1);
  THE_FILE_NAME::EXTENSION = "kvx";
  SETUP_FILE_CLASS::GET_KVX_SAVE_FILE_NAME(1);
  THE_FILE_NAME::ADD_EXTENSION(THE_FILE_NAME::FILE_NAME, "kvx");
  SETUP_FILE_CLASS::SAVE_PROBLEM();
  THE_QSCREEN::SET_WINDOW_FILE_NAME(THE_FILE_NAME::FILE_NAME.trimmed());
}

}  // namespace USER_INTERFACE_CLASS
