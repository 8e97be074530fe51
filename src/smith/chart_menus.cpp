// The Smith chart menu and the Smith chart calculations: the schematic with a button on
// every line, the ports to monitor, the rotation of the unit circle and the chart type.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "circuit_display/circuit_graphics.h"
#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/program_pages.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "smith/chart_parts.h"
#include "smith/match_pages.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"

namespace SMITH_CHART_CLASS {

using namespace PARTS;
using BB::PLANNED;

//----------------------------------------------------------------------------
// The menus
//----------------------------------------------------------------------------

namespace {

// The menus' actions besides the line buttons (action 1, the line in ACTION_INDEX).
enum MenuAction : int32_t { LINE_CHART = 1, SWITCH_CHART, BACK, ROTATION, MONITOR, STOP_MONITORING, FIND_MATCH };

// The junctions at a line's input and output ends.
void line_ends(int32_t line, int32_t& a, int32_t& b) {
  a = 0;
  b = 0;
  for (int32_t j = 1; j <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++j) {
    if (TL::JXNRIGHT(j, 1) == line || TL::JXNRIGHT(j, 2) == line) a = j;
    if (TL::JXNLEFT(j) == line) b = j;
  }
}

// A button on every line, in one row below the schematic in numeric order, each under
// its line as near as that order allows (a second row when they do not fit). Returns
// how much lower than one row the page's captions under them stand.
float line_buttons(bool draw) {
  std::vector<std::pair<float, float>> places;
  const int32_t rows = CG::LINE_BUTTON_ROW(CG::YJXN(1) - 200.0f, places);
  for (size_t i = 0; draw && i < places.size(); ++i) {
    const int32_t line = static_cast<int32_t>(i) + 1;
    BB::ENTRY(places[i].first, places[i].second, "Line #" + CG::NUMBER_TEXT(line), LINE_CHART, line);
  }
  return static_cast<float>(std::max(rows - 1, 0)) * CAPTION_PLACES::ROW_STEP;
}

const char* switch_caption() {
  return admittance_chart() ? "Switch to an impedance chart." : "Switch to an Admittance Chart.";
}

}  // namespace

bool PARTS::solved_or_said() {
  const TL::SOLVE_FAULT fault = TL::SOLVE();
  if (!fault) return true;
  TEK613::TEKFLUSH(1);
  STD_MENUS::SHOW_PAGES(fault.message);
  return false;
}

void SMITH_CHART_MENU() {
  constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    LCBAR(7);
    CG::YMAIN = CG::YBOTTOM + 900.0f;
    // The page's captions reserved, the schematic in the room they leave, the captions,
    // then the line buttons.
    CG::LAY_OUT_THE_CIRCUIT();
    const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1), lower = line_buttons(false);
    BB::PLAN plan;
    plan.push_back({"Click the mouse on a transmission line name to draw the Smith Chart.", x0, y1 - 350.0f - lower,
                    DOWN, 8});
    plan.push_back({admittance_chart() ? "Chart Type: Admittance" : "Chart Type: Impedance", x0, y1 - 550.0f - lower,
                    DOWN, 8});
    plan.push_back({switch_caption(), x0, y1 - 650.0f - lower, DOWN, 10, true, SWITCH_CHART});
    plan.push_back({"Back", 1550.0f, -1100.0f, DOWN, 10, true, BACK});
    plan.push_back({"Click the mouse on a red name to change the properties:", x0, 1100.0f, DOWN, 8});
    CG::DRAW_THE_CIRCUIT(1);
    BB::DRAW(plan);
    CG::PLACE_THE_FREQUENCY(x0, y1 + CG::WIRE_GAP + 100.0f);
    line_buttons(true);
    PROGRAM_PAGES::MAKE_PROPERTY_BUTTONS();
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e);
    if (action == SWITCH_CHART) {
      GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
      continue;
    }
    if (action == BACK) return;
    if (!solved_or_said()) return;
    if (action == LINE_CHART) {
      DRAW_SMITH_CHART(BB::ACTION_INDEX(e));
    } else {
      PROGRAM_PAGES::CHANGE_PROPERTY(e);
    }
  }
}

namespace {

// The port buttons' block: its columns and rows apart.
constexpr float PORT_PITCH_X = 200.0f, PORT_PITCH_Y = 100.0f;

// PORTNAME: for line i, 2i - 1 its input, 2i its output.
void name_the_ports() {
  PORT_COUNT = 0;
  const int32_t n = std::min(TL::NLINES, TL::MAX_LINES);
  // Every line's two ports have a name (MAX_LINES lines, two each).
  static_assert(2 * TL::MAX_LINES <= MAX_PORTS, "Fatal error in SMITH CHART CLASS: not enought ports.");
  for (int32_t i = 1; i <= n; ++i) {
    const std::string number = EF::I(i, 2, 2);
    PORTNAME(++PORT_COUNT) = number + "i";
    PORTNAME(++PORT_COUNT) = number + "o";
  }
}

}  // namespace

void DRAW_PORT_NUMBERS() {
  name_the_ports();
  LCBAR(7);
  // Each name beside its junction; where that place is struck (a stub's conductor, a
  // load's "Z"), the nearest clear place beside the junction's terminals.
  auto name_at = [](int32_t junction, float x, float y, std::string_view name) {
    CG::PLACE_JUNCTION_LABEL(8, std::string(name), junction, x, y);
  };
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t a = 0, b = 0;
    line_ends(i, a, b);
    // A circuit that can be solved has both ends of every line.
    assert((a != 0 && b != 0) && "Fatal error in SMITH CHART CLASS: junction not found.");
    if (a == 0 || b == 0) continue;
    const float rise = TL::ITYPE(i) == 1 ? 0.4f : 0.6f;
    name_at(a, CG::XJXN(a) + 10.0f, CG::YJXN(a) + rise * CG::WIRE_GAP, PORTNAME(2 * i - 1).view());
    name_at(b, CG::XJXN(b) - 200.0f, CG::YJXN(b) + 0.4f * CG::WIRE_GAP, PORTNAME(2 * i).view());
  }
}

void KEEP_MONITOR_IN_CIRCUIT() {
  if (MONITOR_PORT < 0 || MONITOR_PORT > 2 * std::clamp(TL::NLINES, 0, TL::MAX_LINES)) MONITOR_PORT = 0;
}

void SMITH_CHART_CALCULATIONS() {
  constexpr CAPTION_PLACES::ORDER DOWN = CAPTION_PLACES::ORDER::DOWN, ACROSS = CAPTION_PLACES::ORDER::ACROSS;
  KEEP_MONITOR_IN_CIRCUIT();
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    LCBAR(7);
    CG::YMAIN = CG::YBOTTOM + 900.0f;
    // The page's captions reserved, the schematic in the room they leave, the captions,
    // then those that stand by its junctions and lines.
    CG::LAY_OUT_THE_CIRCUIT();
    name_the_ports();
    const float x0 = CG::XJXN(1) - 400.0f, y1 = CG::YJXN(1);
    const std::string monitorHeading = "Choose a port to monitor: ";
    // The port buttons, one block in reading order: its first row follows the heading, as
    // many to a row as a click reaches (an even number, a line's two ends together), the
    // rows below starting under the first; where fewer than four lines' ports would fit
    // beside the heading, the block starts under it. The rotation button stands under
    // the block.
    const float lastX = TEK613::CLICK_XMAX - 3.0f * 61.875f;  // a click reaches all three characters
    auto fitting = [&](float from) {
      const int32_t n = std::max(1, static_cast<int32_t>((lastX - from) / PORT_PITCH_X) + 1);
      return n > 1 && n % 2 == 1 ? n - 1 : n;
    };
    float blockX = x0 + 10.0f * 45.0f / 7.0f * static_cast<float>(monitorHeading.size() - 1) + 60.0f, blockY = 1050.0f;
    int32_t perRow = fitting(blockX);
    if (perRow < PORT_COUNT && perRow < 8) {
      blockX = x0;
      blockY = 1050.0f - PORT_PITCH_Y;
      perRow = fitting(blockX);
    }
    const int32_t rows = std::max(1, (PORT_COUNT + perRow - 1) / perRow);
    BB::PLAN ports;
    for (int32_t k = 1; k <= PORT_COUNT; ++k) {
      ports.push_back({std::string(PORTNAME(k).view()), blockX + PORT_PITCH_X * static_cast<float>((k - 1) % perRow),
                       blockY - PORT_PITCH_Y * static_cast<float>((k - 1) / perRow), ACROSS, 10, true, MONITOR, k});
    }
    BB::PLAN plan;
    plan.push_back({monitorHeading, x0, 1050.0f, DOWN});
    const float rotationY = std::min(900.0f, blockY - PORT_PITCH_Y * static_cast<float>(rows - 1) - 150.0f);
    plan.push_back({admittance_chart() ? "Specify the rotation of the g=1 circle." : "Specify the rotation of the r=1 circle.",
                    x0, rotationY, DOWN, 10, true, ROTATION});
    if (OFFER_FIND_A_MATCH) {
      plan.push_back({"Find a match.", x0, rotationY - CAPTION_PLACES::ROW_STEP, DOWN, 10, true, FIND_MATCH});
    }
    plan.push_back({admittance_chart() ? "Chart Type: Admittance" : "Chart Type: Impedance", x0, -1100.0f, DOWN});
    plan.push_back({switch_caption(), x0, -1200.0f, DOWN, 10, true, SWITCH_CHART});
    plan.push_back({"Back", 1550.0f, -1100.0f, DOWN, 10, true, BACK});
    if (MONITOR_PORT != 0) {
      const std::string heading = "Monitor port #" + std::string(PORTNAME(MONITOR_PORT).view());
      plan.push_back({heading, x0, y1 - 400.0f, DOWN});
      plan.push_back({"Stop monitoring.", x0 + static_cast<float>(heading.size() + 2) * 10.0f * 45.0f / 7.0f, y1 - 400.0f,
                      DOWN, 10, true, STOP_MONITORING});
    }
    if (ROTATION_DISTANCE > 1.0e-6f) {
      std::string text = admittance_chart() ? "Rotate g=1 circle through distance " : "Rotate r=1 circle through distance ";
      // A distance too long for its field gives up decimals, then takes the exponent form.
      if (GV::UNITSFREQ == 1) {
        text += admittance_chart() ? EF::F_FIT(ROTATION_DISTANCE, 12, 5) + "   m."
                                   : EF::F_FIT(ROTATION_DISTANCE, 12, 6) + " m.";
      } else {
        text += admittance_chart() ? EF::F_FIT(100.0f * ROTATION_DISTANCE, 12, 4) + "    cm."
                                   : EF::F_FIT(100.0f * ROTATION_DISTANCE, 10, 4) + " cm.";
      }
      plan.push_back({text, x0, y1 - 550.0f, DOWN});
    }
    CG::DRAW_THE_CIRCUIT(0);
    BB::DRAW(plan);
    for (const PLANNED& c : ports) BB::ENTRY(c.x, c.y, c.text, c.action, c.index);
    CG::PLACE_THE_FREQUENCY(x0, y1 + CG::WIRE_GAP + 100.0f);
    DRAW_PORT_NUMBERS();
    line_buttons(true);
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e);
    if (action == SWITCH_CHART) {
      GV::ZY_MODE = GV::ZY_MODE == 1 ? 2 : 1;
    } else if (action == BACK) {
      return;
    } else if (action == ROTATION) {
      ROTATION_MENU(ROTATION_DISTANCE);
    } else if (action == LINE_CHART) {
      if (!solved_or_said()) return;
      DRAW_SMITH_CHART2(BB::ACTION_INDEX(e), ROTATION_DISTANCE,
                        MONITOR_PORT != 0 ? PORTNAME(MONITOR_PORT) : FText<3>("   "));
    } else if (action == MONITOR) {
      MONITOR_PORT = BB::ACTION_INDEX(e);
    } else if (action == STOP_MONITORING) {
      MONITOR_PORT = 0;
    } else if (action == FIND_MATCH) {
      MATCH_PAGES_CLASS::FIND_A_MATCH_FORM(MONITOR_PORT);
    }
  }
}

void ROTATION_MENU(float& DISTANCE) {
  enum : int32_t { LINE = 1, CONTINUE };  // a line's length (the line in ACTION_INDEX), or done
  const bool centimetres = GV::UNITSFREQ == 2;
  TEK613::TEKFLUSH(1);
  for (;;) {
    TEXT_MENUS::ERASE();
    TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
    const char* const lines[][2] = {
        {"3", "******** Rotation Menu ******* Rotation Menu ******* Rotation Menu *******"},
        {"5", admittance_chart() ? "           Draw a rotated g=1 circle on the Smith Chart."
                                 : "           Draw a rotated r=1 circle on the Smith Chart."},
        {"7", centimetres ? "           Rotate through distance:                    cm"
                          : "           Rotate through distance:                    m"},
        {"9", "           Rotate the length of line: "},
    };
    for (const auto& l : lines) {
      TEXT_MENUS::CURPOS(std::stoi(l[0]), 1);
      TEXT_MENUS::TEXT(l[1], 80);
    }
    // A button per line, nine to a column (lines 10 to 12 in a second one beside the
    // first), then "Continue..." under the first column.
    const int32_t lines_ = std::clamp(TL::NLINES, 0, TL::MAX_LINES);
    constexpr int32_t PER_COLUMN = 9;
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    TEXT_BUTTON_MENU::START_TEXT_BUTTON_MENU();
    int32_t number = 0;
    for (int32_t i = 1; i <= lines_; ++i) {
      const int32_t row = 11 + (i - 1) % PER_COLUMN, column = i <= PER_COLUMN ? 1 : 52;
      TEXT_BUTTON_MENU::MAKE_TEXT_BUTTON(FText<80>((i <= PER_COLUMN ? std::string(43, ' ') : "") + "#" + EF::I(i, 2, 2)),
                                         row, column, number, LINE, i);
    }
    TEXT_BUTTON_MENU::MAKE_TEXT_BUTTON(FText<80>("           Continue..."), 11 + std::min(lines_, PER_COLUMN), 1, number,
                                       CONTINUE);
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    const float shown = centimetres ? DISTANCE * 100.0f : DISTANCE;
    float value = shown;
    TEXT_BUTTON_MENU::ONE_FIELD_TEXT_MENU(row, column, text, 10, "G4", 7, 45, ivalue, value);
    const std::string unit = centimetres ? " cm." : " m.";
    std::string refused;
    if (!TEXT_BUTTON_MENU::UNREADABLE(1).is_blank()) {
      refused = std::string("\"").append(TEXT_BUTTON_MENU::UNREADABLE(1).trimmed()) + "\" cannot be read as a distance.";
    } else if (value != shown && !(std::isfinite(value) && value >= 0.0f)) {
      // A turn the page could not draw a line for, or no number at all.
      refused = "The distance must be 0" + unit.substr(0, unit.size() - 1) + " or more.";
    } else if (value != shown) {
      DISTANCE = centimetres ? value * 0.01f : value;
    }
    int32_t action = 0, line = 0;
    TEXT_BUTTON_MENU::WHICH_ACTION(action, line, row, column);
    if (!refused.empty()) {
      STD_MENUS::STARTMESSAGE(refused);
      STD_MENUS::WAITMESSAGE1("It stays " + EF::G_SHORT(shown, 7) + unit);
      continue;
    }
    if (action == LINE) DISTANCE = TL::LENGTH(line);
    if (action == CONTINUE) return;
  }
}
}  // namespace SMITH_CHART_CLASS
