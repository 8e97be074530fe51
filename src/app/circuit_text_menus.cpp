#include "app/circuit_text_menus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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

void entries(int32_t row, std::initializer_list<const char*> legends) {
  TB::LEGEND_LIST list;
  int32_t i = 1;
  for (const char* l : legends) list(i++) = l;
  TB::CREATE_TEXT_LIST_MENU(row, 2, 1, list);
}

void refusal(std::string_view why) {
  STD_MENUS::MESSAGE_LINE = why;
  STD_MENUS::STARTMESSAGE();
  STD_MENUS::MESSAGE_LINE = "The value is not changed.";
  STD_MENUS::WAITMESSAGE1();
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
  const float mhz = GV::STORED_FREQUENCY(shown);
  if (!std::isfinite(mhz) || !(mhz > 0.0f) || mhz > TL::MAX_FREQUENCY) {
    STD_MENUS::MESSAGE_LINE = "The frequency must be above 0 and at most " + GV::FREQUENCY_TEXT(TL::MAX_FREQUENCY) + ".";
    STD_MENUS::STARTMESSAGE();
    STD_MENUS::MESSAGE_LINE = "It stays " + GV::FREQUENCY_TEXT(TL::FREQ) + ".";
    STD_MENUS::WAITMESSAGE1();
    return false;
  }
  return store_checked(TL::FREQ, mhz, "");
}

// A field whose text is no number: said, and its value stays. True when every field of
// the form (fields 1..n) could be read.
bool all_read(int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    if (TB::UNREADABLE(i).is_blank()) continue;
    refusal("\"" + std::string(TB::UNREADABLE(i).trimmed()) + "\" cannot be read as a number.");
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
    entries(11, {"      Continue..."});
    std::string text;
    int32_t row = 0, column = 0, ivalue = 0;
    const float shown = GV::SHOWN_FREQUENCY(TL::FREQ);
    float value = shown;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 12, "G6", 7, 32, ivalue, value);
    if (all_read(1) && edited(shown, value)) store_frequency(value);
    int32_t choice = 0;
    TB::WHICH_BUTTON(choice, row, column);
    if (choice == 1) return;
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
    entries(13, {"      Continue..."});
    Form form;
    form.add(7, 34, 10, "G4", GV::SHOWN_VOLTAGE(TL::VGEN));
    form.add(9, 34, 10, "G4", GV::SHOWN_OHMS(TL::RGEN));
    form.add(11, 32, 12, "G6", GV::SHOWN_FREQUENCY(TL::FREQ));
    const Form shown = form;
    int32_t row = 0, column = 0;
    form.run(row, column);
    if (edited(shown.rvalue[0], form.rvalue[0])) store_checked(TL::VGEN, GV::STORED_VOLTAGE(form.rvalue[0]), "");
    if (edited(shown.rvalue[1], form.rvalue[1])) {
      store_checked(TL::RGEN, GV::STORED_OHMS(form.rvalue[1]),
                    conductance ? zero_rule(form.rvalue[1], "conductance") : std::string());
    }
    if (edited(shown.rvalue[2], form.rvalue[2])) store_frequency(form.rvalue[2]);
    int32_t choice = 0;
    TB::WHICH_BUTTON(choice, row, column);
    if (choice == 1) return;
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
    entries(15, {"      Continue..."});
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
      store_checked(TL::LENGTH(N), metres, metres > 0.0f ? "" : "A line length must be greater than zero.");
    }
    if (edited(shown.rvalue[1], form.rvalue[1])) {
      store_checked(TL::ZCHAR(N), GV::STORED_OHMS(form.rvalue[1]),
                    admittance               ? zero_rule(form.rvalue[1], "characteristic admittance")
                    : form.rvalue[1] == 0.0f ? std::string("A characteristic impedance of zero cannot be solved.")
                                             : std::string());
    }
    if (edited(shown.rvalue[2], form.rvalue[2])) {
      store_checked(TL::USPEED(N), GV::STORED_SPEED(form.rvalue[2]),
                    form.rvalue[2] == 0.0f ? "A propagation velocity of zero cannot be solved." : "");
    }
    int32_t choice = 0;
    TB::WHICH_BUTTON(choice, row, column);
    if (choice == 1) return;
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
                 "      Continue..."});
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
      store_checked(TL::ZLOAD(K), GV::STORED_LOAD(typed),
                    admittance && zero ? "A load admittance of zero would be an infinite impedance." : "",
                    [K](cplx z) {
                      TL::ZLOAD(K) = z;
                      LV::SET_SNP_LOAD_VALUE(K, z);
                    });
    }
    int32_t choice = 0;
    TB::WHICH_BUTTON(choice, row, column);
    if (choice == 1) {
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
    } else if (choice == 2) {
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
    entries(9, {"      Read the SnP file.", "      About SnP files", "      Do not read an SnP file."});
    std::string text(record.SNP_FILE_NAME.view());
    int32_t row = 0, column = 0, ivalue = 0;
    float rvalue = 0.0f;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 20, "A ", 7, 34, ivalue, rvalue);
    const std::string name = TEXTS::LEFT_TRIMMED(text);
    record.SNP_FILE_NAME = name.rfind("(bl", 0) == 0 ? std::string() : name;
    int32_t choice = 0;
    TB::WHICH_BUTTON(choice, row, column);
    if (choice == 1) {
      if (record.SNP_FILE_NAME.is_blank()) {
        STD_MENUS::MESSAGE_LINE = "Please specify an SnP file name.";
        STD_MENUS::GIVEMESSAGE();
        continue;
      }
      int32_t error = 0;
      std::string why;
      LV::READ_SNP_FILE(K, error, why);
      if (!why.empty()) {
        STD_MENUS::MESSAGE_LINE = why;
        STD_MENUS::GIVEMESSAGE();
      }
      if (error == 0) {
        CANCELLED = false;
        return;
      }
      CANCELLED = true;
      STD_MENUS::MESSAGE_LINE = "Error: KORVEX was unable to read the SnP file.";
      STD_MENUS::GIVEMESSAGE();
    } else if (choice == 2) {
      ABOUT_SNP_FILES();
    } else if (choice == 3) {
      CANCELLED = true;
      return;
    }
  }
}

void ABOUT_SNP_FILES() {
  STD_MENUS::MESSAGE_LINE = "About \"SnP\" Files";
  STD_MENUS::STARTMESSAGE();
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
    STD_MENUS::MESSAGE_LINE = line;
    STD_MENUS::ADD1MESSAGE();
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

constexpr float ROW_STEP = 100.0f;
constexpr float TOP_ROW = 1000.0f;
// Labels stand above the schematic's upper conductor, never among the page's other entries.
float lowest_row() { return CG::YJXN(1) + CG::WIRE_GAP + 20.0f; }
constexpr float LABEL_HEIGHT = 78.75f;  // a big button's click area
constexpr float CHARACTER_WIDTH = 61.875f;
constexpr float DESCENDER = 14.3f;      // the caption's strokes below its click area
constexpr float CLEARANCE = 8.0f;       // kept free around a label

struct Label {
  std::string caption;
  int32_t action = 0, index = 0;
  float x = 0.0f, y = 0.0f;
};

// Whether label i at (x, y) would overlap the click area of another label that has its
// place (one without has x beyond the click range).
bool meets_label(const std::vector<Label>& labels, size_t i, float x, float y) {
  const float x1 = x + static_cast<float>(labels[i].caption.size()) * CHARACTER_WIDTH;
  for (size_t k = 0; k < labels.size(); ++k) {
    const Label& p = labels[k];
    if (k == i || p.x > TEK613::CLICK_XMAX) continue;
    const float px1 = p.x + static_cast<float>(p.caption.size()) * CHARACTER_WIDTH;
    if (p.x < x1 && px1 > x && p.y < y + LABEL_HEIGHT && p.y + LABEL_HEIGHT > y) return true;
  }
  return false;
}

// Label i at (x, y) lies where a click reaches all of it and touches nothing drawn and
// no other label that has its place (one without has x beyond the click range).
bool fits(const std::vector<Label>& labels, size_t i, float x, float y) {
  const Label& label = labels[i];
  const float x1 = x + static_cast<float>(label.caption.size()) * CHARACTER_WIDTH;
  if (x < TEK613::CLICK_XMIN || x1 > TEK613::CLICK_XMAX) return false;
  if (!TEK613::BOX_IS_CLEAR(x - CLEARANCE, y - DESCENDER - CLEARANCE, x1 + CLEARANCE, y + LABEL_HEIGHT + CLEARANCE)) {
    return false;
  }
  return !meets_label(labels, i, x, y);
}

// Whether labels[i] has a free place at (x, y) now.
bool place(std::vector<Label>& labels, size_t i, float x, float y) {
  if (!fits(labels, i, x, y)) return false;
  labels[i].x = x;
  labels[i].y = y;
  return true;
}

// Labels first..end that have no place yet (x > CLICK_XMAX) go into the columns given,
// each filled from the top down to the first row that is not free; false when some
// are left without a place.
template <size_t N>
bool place_in_columns(std::vector<Label>& labels, size_t first, const float (&columns)[N]) {
  size_t next = first;
  auto skip_placed = [&] {
    while (next < labels.size() && labels[next].x <= TEK613::CLICK_XMAX) ++next;
  };
  skip_placed();
  for (float cx : columns) {
    bool started = false;
    for (float y = TOP_ROW; y >= lowest_row() && next < labels.size(); y -= ROW_STEP) {
      if (place(labels, next, cx, y)) {
        started = true;
        ++next;
        skip_placed();
      } else if (meets_label(labels, next, cx, y)) {
        started = true;  // labels that kept their places head this column
      } else if (started) {
        break;  // the column ends where the drawing begins
      }
    }
  }
  return next == labels.size();
}

// Every label still without a place: the first free place, rows from the top, left to right.
void place_anywhere(std::vector<Label>& labels, size_t first) {
  for (size_t i = first; i < labels.size(); ++i) {
    if (labels[i].x <= TEK613::CLICK_XMAX) continue;
    bool found = false;
    for (float y = TOP_ROW; y >= lowest_row() && !found; y -= ROW_STEP / 2.0f) {
      for (float x = TEK613::CLICK_XMIN; x <= TEK613::CLICK_XMAX && !found; x += ROW_STEP) found = place(labels, i, x, y);
    }
  }
}

}  // namespace

void MAKE_PROPERTY_BUTTONS() {
  const float x1 = CG::XJXN(1);
  const int32_t n = std::clamp(TL::NLINES, 0, TL::MAX_LINES), m = std::clamp(TL::NLOADS, 0, TL::MAX_LOADS);
  // Generator and frequency first: they keep their places; the lines and loads follow.
  std::vector<Label> labels;
  labels.push_back({"Generator", GENERATOR_PROPERTIES, 0, x1, TOP_ROW});
  labels.push_back({"Frequency", FREQUENCY_PROPERTIES, 0, x1, TOP_ROW - ROW_STEP});
  for (int32_t i = 1; i <= n; ++i) {
    labels.push_back({"Line #" + CG::NUMBER_TEXT(i), LINE_PROPERTIES, i, x1 + 800.0f, TOP_ROW - ROW_STEP * static_cast<float>(i - 1)});
  }
  for (int32_t k = 1; k <= m; ++k) {
    labels.push_back({"Load #" + CG::NUMBER_TEXT(k), LOAD_PROPERTIES, k, x1 + 1600.0f, TOP_ROW - ROW_STEP * static_cast<float>(k - 1)});
  }
  // Each label keeps its own place while every one before it of its kind has kept
  // its own; the rest are placed afresh.
  constexpr float UNPLACED = 1.0e9f;
  const size_t firstLoad = 2 + static_cast<size_t>(n);
  for (size_t i = 2; i < labels.size(); ++i) {
    const bool kindMoved = i != 2 && i != firstLoad && labels[i - 1].x == UNPLACED;
    const float x = labels[i].x, y = labels[i].y;
    labels[i].x = UNPLACED;
    if (!kindMoved) place(labels, i, x, y);
  }
  // Then the laid-down columns and one more to their right; failing that, every line
  // and load afresh in narrower columns (a label is at most 8 characters, 495 wide);
  // failing that, wherever there is room.
  const float wide[] = {x1 + 800.0f, x1 + 1600.0f, x1 + 2400.0f};
  const float narrow[] = {x1 + 600.0f, x1 + 1160.0f, x1 + 1720.0f, x1 + 2280.0f, x1};
  if (!place_in_columns(labels, 2, wide)) {
    for (size_t i = 2; i < labels.size(); ++i) labels[i].x = UNPLACED;
    if (!place_in_columns(labels, 2, narrow)) place_anywhere(labels, 2);
  }
  // The buttons in the order of the menus' numbering: lines, loads, generator, frequency.
  for (size_t i = 2; i < labels.size(); ++i) BB::ENTRY(labels[i].x, labels[i].y, labels[i].caption, labels[i].action, labels[i].index);
  BB::ENTRY(labels[0].x, labels[0].y, labels[0].caption, labels[0].action);
  BB::ENTRY(labels[1].x, labels[1].y, labels[1].caption, labels[1].action);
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
