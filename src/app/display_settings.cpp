#include "app/display_settings.h"

#include <string>

#include "menus/big_button_menu.h"
#include "menus/companion_pages.h"
#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"

namespace GLOBAL_VARIABLES_CLASS {

namespace BB = BIG_BUTTON_MENU;

namespace {

using BB::ENTRY;
using BB::HEADING;

// The four rows of the settings page.
struct SettingRow {
  float y;
  const char* caption;
  int32_t* setting;
  const char* shown1;
  const char* shown2;
  const char* choice1;
  const char* choice2;
  float x2;  // x of the second choice
};

// The first choices stand a blank clear of the longest caption ("Complex numbers: ...
// Use:" ends at 77); a second choice a blank clear of the first, its click area too.
constexpr float FIRST_CHOICE_X = 140.0f;

// The page's actions; a choice carries its row (1 to 4) in ACTION_INDEX.
enum SettingsAction : int32_t { FIRST_CHOICE = 1, SECOND_CHOICE, BACK, DRAWING_FILES, HEIGHT_TO_WIDTH, CONTINUE };

const SettingRow SETTING_ROWS[4] = {
    {800.0f, "Frequency units:              Use:", &UNITSFREQ, "MHz", "GHz", "MHz", "GHz", 400.0f},
    {600.0f, "Voltage values:               Use:", &UNITSVOLTS, "RMS", "Amplitude", "RMS", "Amplitude", 400.0f},
    {400.0f, "For loads report:             Use:", &ZY_MODE, "Impedance", "Admittance", "Impedance", "Admittance",
     700.0f},
    {200.0f, "Complex numbers:              Use:", &FLAGCOMP, "Real/imag", "mag/angle", "Real/imag", "Magnitude/angle",
     700.0f},
};

}  // namespace

void SETTINGS_MENU() {
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    HEADING(-1500.0f, 1000.0f, "Settings menu:");
    // Each row: caption, the current choice, and its two choices.
    for (int32_t r = 1; r <= 4; ++r) {
      const SettingRow& row = SETTING_ROWS[r - 1];
      HEADING(-1500.0f, row.y, row.caption);
      HEADING(-700.0f, row.y, *row.setting == 2 ? row.shown2 : row.shown1);
      ENTRY(FIRST_CHOICE_X, row.y, row.choice1, FIRST_CHOICE, r);
      ENTRY(row.x2, row.y, row.choice2, SECOND_CHOICE, r);
    }
    ENTRY(1550.0f, -1100.0f, "Back", BACK);
    ENTRY(-1500.0f, -1100.0f, "Fnr files", DRAWING_FILES);
    HEADING(-1500.0f, 0.0f, "Impedance and admittance are always shown in real/imag format.");
    ENTRY(-1500.0f, -1000.0f, "Aspect ratio", HEIGHT_TO_WIDTH);
    // The page has only buttons: the prompt says so (the last page may have had fields).
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    switch (BB::ACTION(e)) {
      case FIRST_CHOICE: *SETTING_ROWS[BB::ACTION_INDEX(e) - 1].setting = 1; break;
      case SECOND_CHOICE: *SETTING_ROWS[BB::ACTION_INDEX(e) - 1].setting = 2; break;
      case BACK: return;
      case DRAWING_FILES: TEK613::RECORDING = TEK613::RECORDING == 1 ? 0 : 1; break;
      case HEIGHT_TO_WIDTH: GET_ASPECT_RATIO(); break;
      default: break;
    }
  }
}

void GET_ASPECT_RATIO() {
  TEK613::TEKFLUSH(1);
  for (;;) {
    TEXT_MENUS::ERASE();
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    const char* const lines[][2] = {
        {"3", "****** Aspect Ratio Menu ***** Aspect Ratio Menu ***** Aspect Ratio Menu *******"},
        {"5", "           If the Smith Chart circle is not round, then "},
        {"7", "           change the aspect ratio to make the circle round."},
        {"9", "           The default value is 1.03"},
        {"12", "           Aspect ratio:"},
    };
    for (const auto& line : lines) {
      TEXT_MENUS::CURPOS(std::stoi(line[0]), 1);
      TEXT_MENUS::TEXT(line[1], 80);
    }
    TEXT_BUTTON_MENU::LEGEND_LIST legends;
    legends(1) = "           Continue...";
    TEXT_BUTTON_MENU::ACTION_LIST actions;
    actions(1) = CONTINUE;
    TEXT_BUTTON_MENU::CREATE_TEXT_LIST_MENU(16, 2, 1, legends, actions);
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    float value = ASPECT_RATIO;
    TEXT_BUTTON_MENU::ONE_FIELD_TEXT_MENU(row, column, text, 10, "G4", 12, 45, ivalue, value);
    // A small ratio squashes every picture onto a few rows of pixels; a large one
    // pushes the lowest menu entries off the screen.
    value = SNAPPED_ASPECT_RATIO(value);
    if (USABLE_ASPECT_RATIO(value)) {
      ASPECT_RATIO = value;
    } else {
      STD_MENUS::STARTMESSAGE("The aspect ratio must be at least " + ASPECT_LIMIT_TEXT(MIN_ASPECT_RATIO) +
                                " and at most " + ASPECT_LIMIT_TEXT(MAX_ASPECT_RATIO) + ".");
      STD_MENUS::WAITMESSAGE1("The aspect ratio is not changed.");
    }
    if (TEXT_BUTTON_MENU::ACTION_AT(row, column) == CONTINUE) return;
  }
}

}  // namespace GLOBAL_VARIABLES_CLASS
