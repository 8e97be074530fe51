#include "app/circuit_text_menus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/exercise_pages.h"
#include "circuit_display/circuit_graphics.h"
#include "menus/big_button_menu.h"
#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/tl_solver.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "support/texts.h"

namespace CIRCUIT_TEXT_MENUS {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace TB = TEXT_BUTTON_MENU;
namespace LV = LOAD_VALUES;
using KEPT = EXERCISE_FILE::KEPT;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

// Title on row 1, banner on row 3.
void page(std::string_view banner) {
  TEK613::TEKFLUSH(1);
  TEXT_MENUS::ERASE();
  TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
  TEXT_MENUS::CURPOS(3, 1);
  TEXT_MENUS::TEXT(banner, 80);
}

void line_at(int32_t row, std::string_view text) {
  TEXT_MENUS::CURPOS(row, 1);
  TEXT_MENUS::TEXT(text, static_cast<int32_t>(text.size()));
}

// The forms' actions.
enum FormAction : int32_t { CONTINUE = 1, OTHER_LOAD_KIND, READ_SNP, ABOUT_SNP, NO_SNP };

// Each legend with the action at its place.
void entries(int32_t row, std::initializer_list<const char*> legends, std::initializer_list<int32_t> actions) {
  TB::LEGEND_LIST list;
  TB::ACTION_LIST does;
  int32_t i = 1;
  for (const char* l : legends) list(i++) = l;
  i = 1;
  for (const int32_t a : actions) does(i++) = a;
  TB::CREATE_TEXT_LIST_MENU(row, 2, 1, list, does);
}

void refusal(std::string_view why) {
  STD_MENUS::STARTMESSAGE(why);
  STD_MENUS::WAITMESSAGE1("The value is not changed.");
}

bool finite(float v) { return std::isfinite(v); }
bool finite(cplx v) { return std::isfinite(v.real()) && std::isfinite(v.imag()); }

// A field the user left alone keeps the stored value exactly: nothing goes back through
// the display unit. The bits are compared, so that a NaN shown is not "changed" either.
bool edited(float before, float after) { return std::memcmp(&before, &after, sizeof before) != 0; }

// Stores one edited value unless it is refused: a value its own rule refuses (a
// non-empty `rule`), a stored value that is not a finite single-precision number, or one
// with which the circuit could no longer be solved (zero pivot, waves that are not
// finite) or drawn. A refused value is reported and the old one stays.
template <typename T, typename Store>
bool store_checked(T current, T candidate, std::string_view rule, Store store) {
  if (!rule.empty()) {
    refusal(rule);
    return false;
  }
  if (!finite(candidate)) {
    refusal("KORVEX cannot work with that value: too large, too small or not a number.");
    return false;
  }
  store(candidate);
  if (!TL::SOLVABLE() || !CIRCUIT_GRAPHICS_CLASS::DRAWABLE()) {
    store(current);
    refusal("The circuit cannot be solved or drawn with that value.");
    return false;
  }
  return true;
}

// The same for a value that is one variable of the model.
template <typename T>
bool store_checked(T& stored, T candidate, std::string_view rule) {
  return store_checked(stored, candidate, rule, [&stored](T v) { stored = v; });
}

std::string zero_rule(float shown, std::string_view what) {
  return shown != 0.0f ? std::string() : "A " + std::string(what) + " of zero would be an infinite impedance.";
}

const char* frequency_line() {
  return GV::UNITSFREQ == 1 ? "      Frequency:                            MHz."
                            : "      Frequency:                            GHz.";
}

// Stores a typed frequency: a finite one above 0 and at most the circuit's limit (as
// the sweep range takes), at which the circuit can be solved; else the old one stays
// and the result is false.
bool store_frequency(float shown) {
  const std::string kept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::FREQUENCY);
  if (!kept.empty()) {
    refusal(kept);
    return false;
  }
  const float mhz = GV::STORED_FREQUENCY(shown);
  if (!std::isfinite(mhz) || !(mhz > 0.0f) || mhz > TL::MAX_FREQUENCY) {
    STD_MENUS::STARTMESSAGE("The frequency must be above 0 and at most " + GV::FREQUENCY_TEXT(TL::MAX_FREQUENCY) + ".");
    STD_MENUS::WAITMESSAGE1("It stays " + GV::FREQUENCY_TEXT(TL::FREQ) + ".");
    return false;
  }
  return store_checked(TL::FREQ, mhz, "");
}

// A field whose text is no number: said, and its value stays. True when every field of
// the form (fields 1..n) could be read.
bool all_read(int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    if (TB::UNREADABLE(i).is_blank()) continue;
    refusal(std::string("\"").append(TB::UNREADABLE(i).trimmed()) + "\" cannot be read as a number.");
    return false;
  }
  return true;
}

// The form of the fields: codes, places and values, field i at index i - 1.
struct Form {
  int32_t n = 0;
  int32_t row[3] = {}, column[3] = {}, width[3] = {}, position[3] = {1, 1, 1}, format[3] = {};
  bool locked[3] = {};
  int32_t ivalue[3] = {};
  float rvalue[3] = {};
  FText<2> codes[3];
  int32_t ncodes = 0;

  void add(int32_t r, int32_t c, int32_t w, const char* code, float value, bool protect = false) {
    row[n] = r;
    column[n] = c;
    width[n] = w;
    int32_t k = 0;
    for (int32_t i = 0; i < ncodes; ++i) {
      if (codes[i] == code) k = i + 1;
    }
    if (k == 0) {
      codes[ncodes] = code;
      k = ++ncodes;
    }
    format[n] = k;
    rvalue[n] = value;
    locked[n] = protect;
    ++n;
  }

  // Runs the form; the cell of the click that ended it.
  void run(int32_t& clickRow, int32_t& clickColumn) {
    std::string text;
    TB::MANY_FIELDS_TEXT_MENU(clickRow, clickColumn, n, text, 0, row, column, width, position, locked, format, codes,
                              ncodes, ivalue, rvalue);
    all_read(n);
  }
};

}  // namespace

//----------------------------------------------------------------------------
// Menus
//----------------------------------------------------------------------------

void CHANGE_FREQUENCY() {
  for (;;) {
    page("******** Frequency Menu ******* Frequency Menu ******** Frequency Menu *********");
    line_at(7, frequency_line());
    entries(11, {"      Continue..."}, {CONTINUE});
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    const float shown = GV::SHOWN_FREQUENCY(TL::FREQ);
    float value = shown;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 12, "G6", 7, 32, ivalue, value);
    if (all_read(1) && edited(shown, value)) store_frequency(value);
    if (TB::ACTION_AT(row, column) == CONTINUE) return;
  }
}

void CHANGE_GENERATOR_PROPERTIES() {
  for (;;) {
    page("********* Generator Properties Menu ******** Generator Properties Menu *********");
    const bool amplitude = GV::UNITSVOLTS == 2, conductance = GV::ZY_MODE == 2;
    line_at(7, amplitude ? "      Voltage source value:                 Volts (amplitude)"
                         : "      Voltage source value:                 Volts (R.M.S.)");
    line_at(9, conductance ? "      Internal conductance:                 millisiemens."
                           : "      Internal resistance:                  Ohms.");
    line_at(11, frequency_line());
    entries(13, {"      Continue..."}, {CONTINUE});
    Form form;
    form.add(7, 34, 10, "G4", GV::SHOWN_VOLTAGE(TL::VGEN));
    form.add(9, 34, 10, "G4", GV::SHOWN_OHMS(TL::RGEN));
    form.add(11, 32, 12, "G6", GV::SHOWN_FREQUENCY(TL::FREQ));
    const Form shown = form;
    int32_t row = 0, column = 0;
    form.run(row, column);
    const std::string generatorKept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::GENERATOR);
    if (edited(shown.rvalue[0], form.rvalue[0])) {
      store_checked(TL::VGEN, GV::STORED_VOLTAGE(form.rvalue[0]), generatorKept);
    }
    if (edited(shown.rvalue[1], form.rvalue[1])) {
      store_checked(TL::RGEN, GV::STORED_OHMS(form.rvalue[1]),
                    !generatorKept.empty() ? generatorKept
                    : conductance          ? zero_rule(form.rvalue[1], "conductance")
                                           : std::string());
    }
    if (edited(shown.rvalue[2], form.rvalue[2])) store_frequency(form.rvalue[2]);
    if (TB::ACTION_AT(row, column) == CONTINUE) return;
  }
}

void CHANGE_LINE_PROPERTIES(int32_t N) {
  for (;;) {
    page("*** Transmission Line Properites Menu **** Transmission Line Properties Menu ***");
    const bool centimetres = GV::UNITSFREQ == 2, admittance = GV::ZY_MODE == 2;
    line_at(7, "      Transmission line #:       " + EDIT_FORMATS::I(N, 5));
    line_at(9, centimetres ? "      Transmission line length:             cm."
                           : "      Transmission line length:             meters.");
    line_at(11, admittance ? "      Characteristic admittance:            millisiemens."
                           : "      Characteristic impedance:             Ohms.");
    line_at(13, centimetres ? "      Propagation velocity:                 cm/ns."
                            : "      Propagation velocity:                 meters per microsecond.");
    entries(15, {"      Continue..."}, {CONTINUE});
    Form form;
    form.add(9, 34, 10, "G5", GV::SHOWN_LENGTH(TL::LENGTH(N)));
    form.add(11, 34, 10, "G5", GV::SHOWN_OHMS(TL::ZCHAR(N)));
    form.add(13, 34, 10, "G5", GV::SHOWN_SPEED(TL::USPEED(N)));
    const Form shown = form;
    int32_t row = 0, column = 0;
    form.run(row, column);
    if (edited(shown.rvalue[0], form.rvalue[0])) {
      // A line has a place in the schematic only with a length above zero.
      const float metres = GV::STORED_LENGTH(form.rvalue[0]);
      const std::string kept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LINE_LENGTH, N);
      store_checked(TL::LENGTH(N), metres,
                    !kept.empty() ? kept : metres > 0.0f ? "" : "A line length must be greater than zero.");
    }
    if (edited(shown.rvalue[1], form.rvalue[1])) {
      const std::string kept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LINE_IMPEDANCE, N);
      store_checked(TL::ZCHAR(N), GV::STORED_OHMS(form.rvalue[1]),
                    !kept.empty()            ? kept
                    : admittance             ? zero_rule(form.rvalue[1], "characteristic admittance")
                    : form.rvalue[1] == 0.0f ? std::string("A characteristic impedance of zero cannot be solved.")
                                             : std::string());
    }
    if (edited(shown.rvalue[2], form.rvalue[2])) {
      const std::string kept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LINE, N);
      store_checked(TL::USPEED(N), GV::STORED_SPEED(form.rvalue[2]),
                    !kept.empty()            ? kept
                    : form.rvalue[2] == 0.0f ? "A propagation velocity of zero cannot be solved."
                                             : "");
    }
    if (TB::ACTION_AT(row, column) == CONTINUE) return;
  }
}

void CHANGE_LOAD_PROPERTIES(int32_t K) {
  for (;;) {
    LV::LOAD_RECORD& record = LV::ZLOADVAR(K);
    const bool constant = record.CONSTANT_LOAD, admittance = GV::ZY_MODE == 2;
    page("**** Load Impedance Menu **** Load Impedance Menu ***** Load Impedance Menu ****");
    line_at(7, "      Load #:       " + EDIT_FORMATS::I(K, 5));
    if (!constant) {
      line_at(9, "      SnP file name: " + std::string(record.SNP_FILE_NAME.sub(1, 14)));
      LV::FIND_SNP_LOAD_VALUE(TL::FREQ, K, TL::ZLOAD(K));
    }
    line_at(11, admittance ? "      Load admittance = conductance + j susceptance"
                           : "      Load impedance = resistance + j reactance");
    line_at(13, admittance ? "      Conductance:                          millisiemens."
                           : "      Resistance:                           Ohms.");
    line_at(15, admittance ? "      Susceptance:                          millisiemens."
                           : "      Reactance:                            Ohms.");
    entries(17, {constant ? "      Specify the load with an SnP file."
                          : "      Discard the SnP load and return to a constant load.",
                 "      Continue..."},
            {OTHER_LOAD_KIND, CONTINUE});
    // A short has no finite admittance: its conductance shows as Infinity.
    const bool shortInAdmittance = admittance && TL::ZLOAD(K) == cplx(0.0f, 0.0f);
    const cplx shown = shortInAdmittance ? cplx(std::numeric_limits<float>::infinity(), 0.0f)
                                         : GV::SHOWN_LOAD(TL::ZLOAD(K));
    Form form;
    form.add(13, 34, 10, "G4", shown.real(), !constant);
    form.add(15, 34, 10, "G4", shown.imag(), !constant);
    int32_t row = 0, column = 0;
    form.run(row, column);
    if (constant && (edited(shown.real(), form.rvalue[0]) || edited(shown.imag(), form.rvalue[1]))) {
      const cplx typed(form.rvalue[0], form.rvalue[1]);
      const bool zero = typed == cplx(0.0f, 0.0f);
      // The solver takes a constant load from its record: both change together.
      const std::string kept = EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LOAD, K);
      store_checked(TL::ZLOAD(K), GV::STORED_LOAD(typed),
                    !kept.empty()        ? kept
                    : admittance && zero ? "A load admittance of zero would be an infinite impedance."
                                         : "",
                    [K](cplx z) {
                      TL::ZLOAD(K) = z;
                      LV::SET_SNP_LOAD_VALUE(K, z);
                    });
    }
    const int32_t action = TB::ACTION_AT(row, column);
    if (action == OTHER_LOAD_KIND && !EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LOAD, K).empty()) {
      // A kept load stays what it is, constant or measured.
      refusal(EXERCISE_PAGES::KEPT_REFUSAL(KEPT::LOAD, K));
    } else if (action == OTHER_LOAD_KIND) {
      if (constant) {
        bool cancelled = true;
        SNP_FILE_MENU(K, cancelled);
        record.CONSTANT_LOAD = cancelled;
        if (cancelled) LV::SET_SNP_LOAD_VALUE(K, TL::ZLOAD(K));
      } else {
        // Back to a constant: the value the load has at the current frequency.
        LV::FIND_SNP_LOAD_VALUE(TL::FREQ, K, TL::ZLOAD(K));
        record.CONSTANT_LOAD = true;
        LV::SET_SNP_LOAD_VALUE(K, TL::ZLOAD(K));
      }
    } else if (action == CONTINUE) {
      return;
    }
  }
}

void SNP_FILE_MENU(int32_t K, bool& CANCELLED) {
  CANCELLED = false;
  LV::LOAD_RECORD& record = LV::ZLOADVAR(K);
  for (;;) {
    page("**** SnP File Menu **** SnP File Menu ***** SnP File Menu ****");
    line_at(7, "      SnP file name: " + std::string(record.SNP_FILE_NAME.view()));
    entries(9, {"      Read the SnP file.", "      About SnP files", "      Do not read an SnP file."},
            {READ_SNP, ABOUT_SNP, NO_SNP});
    std::string text(record.SNP_FILE_NAME.view());
    int32_t row = 0, column = 0, ivalue = 0;
    float rvalue = 0.0f;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 20, "A ", 7, 34, ivalue, rvalue);
    const std::string name = TEXTS::LEFT_TRIMMED(text);
    record.SNP_FILE_NAME = name.rfind("(bl", 0) == 0 ? std::string() : name;
    const int32_t action = TB::ACTION_AT(row, column);
    if (action == READ_SNP) {
      if (record.SNP_FILE_NAME.is_blank()) {
        STD_MENUS::GIVEMESSAGE("Please specify an SnP file name.");
        continue;
      }
      int32_t error = 0;
      std::string why;
      LV::READ_SNP_FILE(K, error, why);
      if (!why.empty()) {
        STD_MENUS::GIVEMESSAGE(why);
      }
      if (error == 0) {
        CANCELLED = false;
        return;
      }
      CANCELLED = true;
      STD_MENUS::GIVEMESSAGE("Error: KORVEX was unable to read the SnP file.");
    } else if (action == ABOUT_SNP) {
      ABOUT_SNP_FILES();
    } else if (action == NO_SNP) {
      CANCELLED = true;
      return;
    }
  }
}

void ABOUT_SNP_FILES() {
  STD_MENUS::STARTMESSAGE("About \"SnP\" Files");
  const char* const lines[] = {
      " ",
      "\"SnP\" files are also called Touchstone files and contain n-port parameters",
      "as a function of frequency. Most commercial EM analysis programs can create an",
      "SnP file.",
      " ",
      "KORVEX can read S1P, S2P and S3P files containing S parameter for one, two and",
      "and three port networks. KORVEX uses S11 from the SnP file to find the load",
      "impedance.",
      " ",
      "THE SnP format is described in \"Touchstone File Format Specification Rev 1.1\"",
      "2002 by the EIA/IBIS Open Forum.",
      " ",
  };
  for (const char* line : lines) {
    STD_MENUS::ADD1MESSAGE(line);
  }
  STD_MENUS::WAITMESSAGE1();
}

}  // namespace CIRCUIT_TEXT_MENUS

//----------------------------------------------------------------------------
// The red property labels
//----------------------------------------------------------------------------

namespace CIRCUIT_TEXT_MENUS {

namespace {

namespace BB = BIG_BUTTON_MENU;
namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace CP = CAPTION_PLACES;

constexpr float TOP_ROW = 1000.0f;
// The main menu's schematic stands lowest of the pages with these labels: the rows
// that stay clear of it there are the rows of every such page, so that a circuit's
// labels stand alike on all of them.
constexpr float MAIN_MENU_YMAIN = -100.0f;
constexpr float CLEARANCE = 30.0f;   // between the drawing (or the frequency) and a label's descenders
constexpr float DESCENDER = 14.3f;   // a label's strokes below its baseline
constexpr float FREQUENCY_TOP = 100.0f + 52.0f;  // the frequency caption's top over the upper conductor

// Rows from the top row down that clear the schematic (its tallest stub and the
// frequency written over it) on the main menu.
int32_t label_rows(float topRow) {
  float top = CG::YJXN(1) + CG::WIRE_GAP + FREQUENCY_TOP;
  for (int32_t j = 1; j <= std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS); ++j) {
    top = std::max(top, CG::YJXN(j) + CG::WIRE_GAP + CG::TERMINAL_RADIUS);
  }
  const float floor = top - CG::YJXN(1) + MAIN_MENU_YMAIN + CLEARANCE + DESCENDER;
  return std::max(2, static_cast<int32_t>(std::floor((topRow - floor) / CP::ROW_STEP)) + 1);
}

}  // namespace

void MAKE_PROPERTY_BUTTONS() { MAKE_PROPERTY_BUTTONS(TOP_ROW); }

void MAKE_PROPERTY_BUTTONS(float top) {
  const float x1 = CG::XJXN(1);
  const int32_t n = std::clamp(TL::NLINES, 0, TL::MAX_LINES), m = std::clamp(TL::NLOADS, 0, TL::MAX_LOADS);
  // Three blocks in reading order: generator and frequency, the lines, the loads, each
  // down its columns from its own place; a block that needs more columns pushes the
  // next one right, and when they do not fit the columns grow longer instead.
  std::vector<std::vector<std::string>> lists(3);
  lists[0] = {"Generator", "Frequency"};
  for (int32_t i = 1; i <= n; ++i) lists[1].push_back("Line #" + CG::NUMBER_TEXT(i));
  for (int32_t k = 1; k <= m; ++k) lists[2].push_back("Load #" + CG::NUMBER_TEXT(k));
  CP::PLACES places;
  CP::LAY_OUT_BLOCKS_WITHIN(lists, {x1, x1 + 800.0f, x1 + 1600.0f}, top, label_rows(top), TL::MAX_LINES,
                            TEK613::CLICK_XMIN, TEK613::CLICK_XMAX, places);
  // The buttons in the order of the menus' numbering: lines, loads, generator, frequency.
  for (int32_t i = 1; i <= n; ++i) {
    BB::ENTRY(places[1][i - 1].first, places[1][i - 1].second, lists[1][i - 1], LINE_PROPERTIES, i);
  }
  for (int32_t k = 1; k <= m; ++k) {
    BB::ENTRY(places[2][k - 1].first, places[2][k - 1].second, lists[2][k - 1], LOAD_PROPERTIES, k);
  }
  BB::ENTRY(places[0][0].first, places[0][0].second, lists[0][0], GENERATOR_PROPERTIES);
  BB::ENTRY(places[0][1].first, places[0][1].second, lists[0][1], FREQUENCY_PROPERTIES);
}

bool CHANGE_PROPERTY(int32_t button) {
  if (button < 1 || button > BB::BUTTON_COUNT) return false;
  const int32_t index = BB::ACTION_INDEX(button);
  switch (BB::ACTION(button)) {
    case LINE_PROPERTIES: CHANGE_LINE_PROPERTIES(index); return true;
    case LOAD_PROPERTIES: CHANGE_LOAD_PROPERTIES(index); return true;
    case GENERATOR_PROPERTIES: CHANGE_GENERATOR_PROPERTIES(); return true;
    case FREQUENCY_PROPERTIES: CHANGE_FREQUENCY(); return true;
    default: return false;
  }
}

}  // namespace CIRCUIT_TEXT_MENUS
