#include "files/circuit_file.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/tl_solver.h"
#include "support/edit_formats.h"
#include "support/texts.h"
#include "support/text_file.h"
#include "support/whole_file.h"

namespace CIRCUIT_FILE {

namespace EF = EDIT_FORMATS;
namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

const char* const BLOCK_A[] = {
    "CM",
    "CM THE TRANSMISSION LINE CIRCUIT IS DESCRIBED BY GIVING THE",
    "CM PARAMETERS OF EACH TRANSMISSION LINE AND THE VALUE OF EACH",
    "CM LOAD.  THEN THE CIRCUIT TOPOLOGY IS DESCRIBED BY ",
    "CM SPECIFYING WHICH TRANSMISSION LINES AND LOADS ARE ",
    "CM CONNECTED AT EACH JUNCTION.  EACH JUNCTION HAS ONE ",
    "CM TRANSMISSION LINE ENTERING FROM THE LEFT. EACH JUNCTION ",
    "CM CAN HAVE A LOAD CONNECTED ACROSS IT.  LEAVING THE JUNCTION",
    "CM FROM THE RIGHT, THERE CAN BE EITHER A \"LINE\" OR A \"STUB\" ",
    "CM OR BOTH. A \"LINE\" IS A TRANSMISSION LINE THAT CONTINUES",
    "CM THE CIRCUIT HORIZONTALLY TO THE RIGHT. A \"STUB\" IS A ",
    "CM BRANCH WHICH IS TERMINATED BY EITHER A LOAD OR BY A",
    "CM SHORT CIRCUIT, BUT NOT ANOTHER TRANSMISSION LINE OR ",
    "CM STUB.",
    "CM",
};

const char* const BLOCK_B[] = {
    "CM AT EACH JUNCTION SPECIFY THE TRANSMISSION LINE NUMBER",
    "CM WHICH IS CONNECTED TO THE LEFT OF THE JUNCTION. BY ",
    "CM DEFINITION LINE #1 IS CONNECTED TO THE GENERATOR AND THE ",
    "CM LINE TO THE LEFT OF LINE #1 IS #0.  AT EACH JUNCTION,",
    "CM SPECIFY UP TO TWO TRANSMISSION LINE NUMBERS OF LINES",
    "CM CONNECTED TO THE RIGHT OF THE JUNCTION.  ONE OF THESE MUST",
    "CM BE A \"LINE\" AND THE OTHER CAN BE EITHER A \"STUB\" OR \"0\"",
    "CM IF THERE IS NO BRANCH. \"STUBS\" MUST END IN A LOAD, NOT ",
    "CM ANOTHER TRANSMISSION LINE.  EACH JUNCTION CAN HAVE A LOAD",
    "CM IMPEDANCE CONNECTED ACROSS IT, EXCEPT JUNCTION #1.  GIVE",
    "CM THE LOAD # OF THE LOAD.",
};

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

std::string E15(float v) { return EF::E(v, 15, 7); }

void append_line(std::string& out, std::string_view line) {
  out += line;
  out += '\n';
}

// Whether every real of the circuit file, nlines lines and nloads loads, is finite.
bool finite_numbers(int32_t nlines, int32_t nloads) {
  bool finite = std::isfinite(TL::FREQ) && std::isfinite(TL::VGEN) && std::isfinite(TL::RGEN);
  for (int32_t i = 1; i <= nlines; ++i) {
    finite = finite && std::isfinite(TL::ZCHAR(i)) && std::isfinite(TL::USPEED(i)) && std::isfinite(TL::LENGTH(i));
  }
  for (int32_t k = 1; k <= nloads; ++k) {
    finite = finite && std::isfinite(TL::ZLOAD(k).real()) && std::isfinite(TL::ZLOAD(k).imag());
  }
  return finite;
}

// A record as 80 characters, blank-padded or cut.
FText<80> record_of(const std::string& line) { return FText<80>(line); }

bool real_field(const FText<80>& r, int32_t a, int32_t b, float& v) { return EF::READ_F(r.sub(a, b), 7, v); }
bool int_field(const FText<80>& r, int32_t a, int32_t b, int32_t& v) { return EF::READ_I(r.sub(a, b), v); }

int32_t one_or_two(int32_t v) { return (v == 1 || v == 2) ? v : 1; }

// The circuit and its display settings as they stood before a circuit file was read,
// put back when the reading fails.
struct ModelCopy {
  TL::CIRCUIT_VALUE circuit = TL::CIRCUIT;
  int32_t UNITSFREQ = GV::UNITSFREQ, UNITSVOLTS = GV::UNITSVOLTS, ZY_MODE = GV::ZY_MODE, FLAGCOMP = GV::FLAGCOMP;

  void put_back() const {
    TL::CIRCUIT = circuit;
    GV::UNITSFREQ = UNITSFREQ;
    GV::UNITSVOLTS = UNITSVOLTS;
    GV::ZY_MODE = ZY_MODE;
    GV::FLAGCOMP = FLAGCOMP;
  }
};

// The circuit-file reader's state while it works through one file.
struct CircuitReader {
  TextLines lines;
  std::string name;
  std::string& pages;
  // On the heap: a circuit holds every load's Touchstone table.
  std::unique_ptr<const ModelCopy> kept = std::make_unique<const ModelCopy>();
  int32_t lineNumber = 0;
  FText<80> record;

  CircuitReader(std::string_view text, std::string_view shownName, std::string& messagePages)
      : lines{text}, name(shownName), pages(messagePages) {}

  void restore_model() const { kept->put_back(); }

  bool next() {
    std::string line;
    if (!lines.next(line)) return false;
    ++lineNumber;
    record = record_of(line);
    return true;
  }

  // The message for a value that cannot be read; the model goes back as it was.
  bool fail(const std::string& why) {
    restore_model();
    pages = "ERROR: THE FILE " + name + " CANNOT BE READ.\n" + why;
    return false;
  }
  bool bad_value() { return fail("LINE " + std::to_string(lineNumber) + " HOLDS A VALUE THAT IS NOT A NUMBER."); }
  // A count above the program's dimensions: the file is refused, the model as it was.
  bool count_too_large(const std::string& what) {
    restore_model();
    pages = "FATAL ERROR: THE NUMBER OF " + what + "\n             EXCEEDS THE DIMENSION.";
    return false;
  }
  bool ended_in_table() {
    return fail("THE FILE ENDS INSIDE A TABLE, AFTER LINE " + std::to_string(lineNumber) + ".");
  }

  bool read_line_rows() {
    for (int32_t r = 1; r <= std::min(TL::NLINES, TL::MAX_LINES); ++r) {
      if (!next()) return ended_in_table();
      int32_t unused = 0;
      if (!int_field(record, 1, 5, unused) || !real_field(record, 6, 20, TL::ZCHAR(r)) ||
          !real_field(record, 21, 35, TL::USPEED(r)) || !real_field(record, 36, 50, TL::LENGTH(r))) {
        return bad_value();
      }
      const std::string_view kind = record.sub(57, 60);
      TL::ITYPE(r) = kind == "STUB" ? 2 : 1;
    }
    return true;
  }

  bool read_load_rows() {
    for (int32_t r = 1; r <= std::min(TL::NLOADS, TL::MAX_LOADS); ++r) {
      if (!next()) return ended_in_table();
      int32_t unused = 0;
      float re = 0.0f, im = 0.0f;
      if (!int_field(record, 1, 3, unused) || !real_field(record, 6, 20, re) || !real_field(record, 21, 35, im)) {
        return bad_value();
      }
      TL::ZLOAD(r) = cplx(re, im);
      LOAD_VALUES::LOAD_RECORD& load = LOAD_VALUES::ZLOADVAR(r);
      // The name is taken whatever its alignment in its 20 columns.
      const FText<20> snpName(TEXTS::TRIMMED(record.sub(38, 57)));
      if (snpName.is_blank()) {
        load.CONSTANT_LOAD = true;
        LOAD_VALUES::SET_SNP_LOAD_VALUE(r, TL::ZLOAD(r));
        continue;
      }
      load.CONSTANT_LOAD = false;
      load.SNP_FILE_NAME = snpName;
      int32_t err = 0;
      std::string why;
      LOAD_VALUES::READ_SNP_FILE(r, err, why);
      if (err != 0) {
        // The file is refused with the reader's reason; the circuit in memory stays.
        restore_model();
        pages = (why.empty() ? std::string() : why + "\f") + "Fatal error: cannot read SnP file " +
                std::string(snpName.view());
        return false;
      }
      if (!why.empty()) pages += (pages.empty() ? "" : "\f") + why;
    }
    return true;
  }

  bool read_junction_rows() {
    for (int32_t r = 1; r <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++r) {
      if (!next()) return ended_in_table();
      int32_t unused = 0;
      if (!int_field(record, 1, 4, unused) || !int_field(record, 5, 9, TL::JXNLEFT(r)) ||
          !int_field(record, 10, 20, TL::JXNRIGHT(r, 1)) || !int_field(record, 21, 31, TL::JXNRIGHT(r, 2)) ||
          !int_field(record, 32, 42, TL::JXNLOAD(r))) {
        return bad_value();
      }
    }
    return true;
  }

  // A count of lines, loads or junctions: readable, not negative, within the dimension.
  bool count(int32_t a, int32_t b, int32_t limit, const std::string& what, int32_t& n) {
    int32_t v = 0;
    if (!int_field(record, a, b, v) || v < 0) return bad_value();
    if (v > limit) return count_too_large(what);
    n = v;
    return true;
  }

  bool read_all() {
    for (int32_t i = 1; i <= 3; ++i) {
      if (!next()) return true;
      TL::TITLE(i) = record.sub(4, 80);
    }
    while (next()) {
      const std::string_view key5 = record.sub(1, 5);
      const std::string_view what = record.sub(11, 15);
      if (key5 == "FREQU") {
        if (!real_field(record, 11, 26, TL::FREQ)) return bad_value();
      } else if (key5 == "GENER") {
        if (!real_field(record, 11, 26, TL::VGEN) || !real_field(record, 54, 69, TL::RGEN)) return bad_value();
      } else if (key5 == "NUMBE" && what == "TRANS") {
        if (!count(30, 35, TL::MAX_LINES, "TRANSMISSION LINES", TL::NLINES)) return false;
      } else if (key5 == "LINE ") {
        if (!read_line_rows()) return false;
      } else if (key5 == "NUMBE" && what == "LOADS") {
        if (!count(17, 22, TL::MAX_LOADS, "LOADS", TL::NLOADS)) return false;
      } else if (key5 == "LOAD ") {
        if (!read_load_rows()) return false;
      } else if (key5 == "NUMBE" && what == "JUNCT") {
        if (!count(21, 26, TL::MAX_JUNCTIONS, "JUNCTIONS", TL::NJXN)) return false;
      } else if (key5 == "  JXN") {
        if (!read_junction_rows()) return false;
      } else if (record.sub(1, 3) == "END") {
        return true;
      } else {
        const std::string_view key7 = record.sub(1, 7);
        int32_t* setting = key7 == "UNITSFR"   ? &GV::UNITSFREQ
                           : key7 == "UNITSVO" ? &GV::UNITSVOLTS
                           : key7 == "FLAGIMP" ? &GV::ZY_MODE
                           : key7 == "FLAGCOM" ? &GV::FLAGCOMP
                                               : nullptr;
        if (setting != nullptr) {
          int32_t v = 0;
          if (!int_field(record, 12, 14, v)) return bad_value();
          *setting = one_or_two(v);
        }
      }
    }
    return true;
  }
};

}  // namespace

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

bool WRITE(const std::string& path, std::string& fault, const std::vector<std::string>& comments) {
  fault.clear();
  // After a fatal error the counts may stand beyond the arrays; the file keeps what
  // the arrays hold, and so stays readable.
  const int32_t nlines = std::clamp(TL::NLINES, 0, TL::MAX_LINES);
  const int32_t nloads = std::clamp(TL::NLOADS, 0, TL::MAX_LOADS);
  const int32_t njxn = std::clamp(TL::NJXN, 0, TL::MAX_JUNCTIONS);

  std::string out;
  for (int32_t i = 1; i <= 3; ++i) {
    const std::string_view title = TL::TITLE(i).trimmed();
    append_line(out, title.empty() ? std::string("CM") : "CM " + std::string(title));
  }
  for (const std::string& line : comments) {
    // A comment line and nothing else: one that did not begin "CM" could be read as a
    // keyword, a line break would start a record of its own.
    assert(line.rfind("CM", 0) == 0 && line.find_first_of("\r\n") == std::string::npos && "a comment record");
    append_line(out, line);
  }
  for (const char* line : BLOCK_A) append_line(out, line);
  append_line(out, "FREQUENCY: " + E15(TL::FREQ) + " MHZ.");
  append_line(out, "CM");
  append_line(out, "GENERATOR: " + E15(TL::VGEN) + " VOLTS, INTERNAL RESISTANCE " + E15(TL::RGEN) + " OHMS.");
  for (const char* line : {"CM", "CM", "CM TRANSMISSION LINES", "CM"}) append_line(out, line);
  append_line(out, "NUMBER OF TRANSMISSION LINES: " + EF::I(nlines, 5));
  append_line(out, "LINE     IMPEDANCE      SPEED           LENGTH           TYPE");
  for (int32_t i = 1; i <= nlines; ++i) {
    append_line(out, EF::I(i, 5) + E15(TL::ZCHAR(i)) + E15(TL::USPEED(i)) + E15(TL::LENGTH(i)) +
                         (TL::ITYPE(i) == 1 ? "      LINE" : "      STUB"));
  }
  append_line(out, "CM A \"LINE\" GOES IN SERIES ACROSS THE SCREEN.");
  append_line(out, "CM A \"STUB\" GOES IN PARALLEL AT A JUNCTION OF TWO \"LINES\".");
  for (const char* line : {"CM", "CM LOAD VALUES", "CM"}) append_line(out, line);
  append_line(out, "NUMBER OF LOADS: " + EF::I(nloads, 5));
  append_line(out, "LOAD     RESISTANCE    REACTANCE SnP FILE NAME");
  for (int32_t k = 1; k <= nloads; ++k) {
    const LOAD_VALUES::LOAD_RECORD& load = LOAD_VALUES::ZLOADVAR(k);
    const std::string name = load.CONSTANT_LOAD ? std::string() : std::string(load.SNP_FILE_NAME.view());
    append_line(out, EF::I(k, 3) + EF::X(2) + E15(TL::ZLOAD(k).real()) + E15(TL::ZLOAD(k).imag()) + EF::X(2) +
                         EF::A(name, 20));
  }
  for (const char* line : {"CM", "CM JUNCTIONS", "CM"}) append_line(out, line);
  append_line(out, "NUMBER OF JUNCTIONS: " + EF::I(njxn, 5));
  append_line(out, "  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD");
  for (int32_t j = 1; j <= njxn; ++j) {
    append_line(out, EF::I(j, 4) + EF::I(TL::JXNLEFT(j), 5) + EF::I(TL::JXNRIGHT(j, 1), 11) +
                         EF::I(TL::JXNRIGHT(j, 2), 11) + EF::I(TL::JXNLOAD(j), 11));
  }
  for (const char* line : BLOCK_B) append_line(out, line);
  append_line(out, "UNITSFREQ: " + EF::I(GV::UNITSFREQ, 3));
  append_line(out, "UNITSVOLTS:" + EF::I(GV::UNITSVOLTS, 3));
  append_line(out, "FLAGIMPED: " + EF::I(GV::ZY_MODE, 3));
  append_line(out, "FLAGCOMP:  " + EF::I(GV::FLAGCOMP, 3));
  out += "END OF FILE\n";
  // A number column holds numbers only: a file with "NaN" or "Infinity" in one could
  // not be read back as the circuit it claims to be.
  if (!finite_numbers(nlines, nloads)) {
    fault = "Error: the circuit holds a value that is not a number; it was not saved.";
    return false;
  }
  if (!WHOLE_FILE::WRITE(path, out)) {
    fault = "Error: The program cannot write file: " + path;
    return false;
  }
  return true;
}

bool READ(std::string_view text, std::string_view name, std::string& pages, bool (*drawable)()) {
  pages.clear();
  CircuitReader reader(text, name, pages);
  if (!reader.read_all()) return false;
  // A circuit whose lines and junctions do not join up (the empty circuit of a run left
  // from the entry menu, say) cannot be solved or drawn: the file is not taken.
  std::string first, second;
  if (TL::TOPOLOGY_FAULT(first, second)) return reader.fail(second.empty() ? first : first + " " + second);
  if (drawable != nullptr && !drawable()) return reader.fail("ITS LINES AND JUNCTIONS ARE NOT CONNECTED PROPERLY.");
  // Taken, a frequency not above 0 would end the program at the first solution, now
  // and at every later start that reads this file.
  if (!(TL::FREQ > 0.0f) || !std::isfinite(TL::FREQ)) return reader.fail("ITS FREQUENCY IS NOT A NUMBER ABOVE 0 MHZ.");
  if (TL::FREQ > TL::MAX_FREQUENCY) return reader.fail("ITS FREQUENCY IS ABOVE 1000000 MHZ, THE HIGHEST KORVEX TAKES.");
  if (!TL::SOLVABLE()) return reader.fail("THE CIRCUIT IN IT CANNOT BE SOLVED AT ITS FREQUENCY.");
  return true;
}

}  // namespace CIRCUIT_FILE
