#include "app/circuit_text_menus.h"

#include <cmath>
#include <string>

#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/tl_solver.h"
#include "screen/tek613.h"
#include "screen/text_menus.h"

namespace CIRCUIT_TEXT_MENUS {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace TB = TEXT_BUTTON_MENU;
namespace LV = LOAD_VALUES;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

constexpr float SQRT2 = 1.4142135f;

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

// A value that would be stored as infinite (a zero conductance or admittance) is
// refused; the old value stays.
bool refuse_zero(float value, std::string_view what) {
  if (value != 0.0f) return false;
  STD_MENUS::MESSAGE_LINE = "A " + std::string(what) + " of zero would be an infinite impedance.";
  STD_MENUS::STARTMESSAGE();
  STD_MENUS::MESSAGE_LINE = "The value is not changed.";
  STD_MENUS::WAITMESSAGE1();
  return true;
}

const char* frequency_line() {
  return GV::UNITSFREQ == 1 ? "      Frequency:                            MHz."
                            : "      Frequency:                            GHz.";
}

float shown_frequency() { return GV::UNITSFREQ == 1 ? TL::FREQ : TL::FREQ / 1000.0f; }

// Stores a typed frequency; zero or less becomes 300 MHz.
void store_frequency(float shown) {
  TL::FREQ = GV::UNITSFREQ == 1 ? shown : shown * 1000.0f;
  if (TL::FREQ <= 0.0f) TL::FREQ = 300.0f;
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
    float value = shown_frequency();
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 12, "G6", 7, 32, ivalue, value);
    store_frequency(value);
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
    form.add(7, 34, 10, "G4", amplitude ? TL::VGEN * SQRT2 : TL::VGEN);
    form.add(9, 34, 10, "G4", conductance ? 1000.0f / TL::RGEN : TL::RGEN);
    form.add(11, 32, 12, "G6", shown_frequency());
    int32_t row = 0, column = 0;
    form.run(row, column);
    TL::VGEN = amplitude ? form.rvalue[0] / SQRT2 : form.rvalue[0];
    if (!conductance) {
      TL::RGEN = form.rvalue[1];
    } else if (!refuse_zero(form.rvalue[1], "conductance")) {
      TL::RGEN = 1000.0f / form.rvalue[1];
    }
    store_frequency(form.rvalue[2]);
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
    form.add(9, 34, 10, "G5", centimetres ? TL::LENGTH(N) * 100.0f : TL::LENGTH(N));
    form.add(11, 34, 10, "G5", admittance ? 1000.0f / TL::ZCHAR(N) : TL::ZCHAR(N));
    form.add(13, 34, 10, "G5", centimetres ? TL::USPEED(N) * 1.0e-7f : TL::USPEED(N) * 1.0e-6f);
    int32_t row = 0, column = 0;
    form.run(row, column);
    TL::LENGTH(N) = centimetres ? form.rvalue[0] * 0.01f : form.rvalue[0];
    if (!admittance) {
      TL::ZCHAR(N) = form.rvalue[1];
    } else if (!refuse_zero(form.rvalue[1], "characteristic admittance")) {
      TL::ZCHAR(N) = 1000.0f / form.rvalue[1];
    }
    TL::USPEED(N) = centimetres ? form.rvalue[2] * 1.0e7f : form.rvalue[2] * 1.0e6f;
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
    const cplx shown = admittance ? 1000.0f * CDIV(cplx(1.0f, 0.0f), TL::ZLOAD(K)) : TL::ZLOAD(K);
    Form form;
    form.add(13, 34, 10, "G4", shown.real(), !constant);
    form.add(15, 34, 10, "G4", shown.imag(), !constant);
    int32_t row = 0, column = 0;
    form.run(row, column);
    if (constant) {
      const cplx typed(form.rvalue[0], form.rvalue[1]);
      if (!admittance) {
        TL::ZLOAD(K) = typed;
      } else if (!refuse_zero(std::abs(typed), "load admittance")) {
        TL::ZLOAD(K) = CDIV(cplx(1000.0f, 0.0f), typed);
      }
      LV::SET_SNP_LOAD_VALUE(K, TL::ZLOAD(K));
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
    const size_t first = text.find_first_not_of(' ');
    const std::string name = first == std::string::npos ? std::string() : text.substr(first);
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
      LV::READ_SNP_FILE(K, error);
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
  };
  for (const char* line : lines) {
    STD_MENUS::MESSAGE_LINE = line;
    STD_MENUS::ADD1MESSAGE();
  }
  STD_MENUS::MESSAGE_LINE = " ";
  STD_MENUS::WAITMESSAGE1();
}

}  // namespace CIRCUIT_TEXT_MENUS
