/*
 * Writes and reads the setup file as fixed-column text. WRITE formats each setting of a SETUP as
 * its keyed record, one per line, and hands the whole text to WHOLE_FILE::WRITE. READ loads the
 * file whole and passes it to PARSE, which keeps the first line as the circuit path and turns each
 * later line into a RECORD through record_of. A line whose key is unknown, or whose values cannot
 * all be read, is dropped, so the caller sees only complete records, in file order.
 */
#include "files/setup_records.h"

#include <cstdio>
#include <string_view>

#include "support/edit_formats.h"
#include "support/text_file.h"
#include "support/whole_file.h"

namespace SETUP_RECORDS {

namespace EF = EDIT_FORMATS;

namespace {

// The E15.7 of the table: a 15-column field with seven decimals.
std::string E15(float v) { return EF::E(v, 15, 7); }

void append_line(std::string& out, std::string_view line) {
  out += line;
  out += '\n';
}

// Columns a to b are 1-based and inclusive, as the table gives them; reals are read with seven
// implied decimals.
bool real_field(const FText<80>& r, int32_t a, int32_t b, float& v) { return EF::READ_F(r.sub(a, b), 7, v); }
bool int_field(const FText<80>& r, int32_t a, int32_t b, int32_t& v) { return EF::READ_I(r.sub(a, b), v); }

// The record of a line, when it is one and all its values can be read.
bool record_of(const FText<80>& r, RECORD& out) {
  // Keys match on their first six or seven columns, blanks included, so "SMITH " needs the blank
  // after the word and "MARKERS" is known by "MARKER".
  const std::string_view key6 = r.sub(1, 6), key7 = r.sub(1, 7);
  if (key6 == "ASPECT") {
    out.key = KEY::ASPECT;
    return real_field(r, 11, 25, out.reals[0]);
  }
  if (key6 == "SMITH ") {
    out.key = KEY::SMITH;
    return int_field(r, 11, 15, out.ints[0]) && int_field(r, 16, 20, out.ints[1]);
  }
  if (key6 == "SWEEP1") {
    out.key = KEY::SWEEP1;
    return int_field(r, 11, 15, out.ints[0]) && int_field(r, 16, 20, out.ints[1]) && int_field(r, 21, 25, out.ints[2]) &&
           int_field(r, 26, 30, out.ints[3]);
  }
  if (key6 == "SWEEP2") {
    out.key = KEY::SWEEP2;
    return real_field(r, 11, 25, out.reals[0]) && real_field(r, 26, 40, out.reals[1]) &&
           int_field(r, 41, 50, out.ints[0]);
  }
  if (key6 == "TL    ") {
    out.key = KEY::TL;
    // The 9-character key "TL       " puts the written fields at columns 10-14 and 15-19, which is
    // where they are read.
    return int_field(r, 10, 14, out.ints[0]) && int_field(r, 15, 19, out.ints[1]);
  }
  if (key6 == "MARKER") {
    out.key = KEY::MARKERS;
    return real_field(r, 11, 25, out.reals[0]) && real_field(r, 26, 40, out.reals[1]) &&
           real_field(r, 41, 55, out.reals[2]) && real_field(r, 56, 70, out.reals[3]);
  }
  if (key6 == "SNAP  ") {
    out.key = KEY::SNAP;
    return real_field(r, 11, 25, out.reals[0]);
  }
  // FNRFILE carries no value; the record being there is the whole setting.
  if (key7 == "FNRFILE") {
    out.key = KEY::FNRFILE;
    return true;
  }
  if (key7 == "UNITSFR" || key7 == "UNITSVO" || key7 == "FLAGCOM") {
    out.key = key7 == "UNITSFR" ? KEY::UNITSFREQ : key7 == "UNITSVO" ? KEY::UNITSVOLTS : KEY::FLAGCOMP;
    return int_field(r, 12, 14, out.ints[0]);
  }
  // An unknown key; PARSE leaves the line out.
  return false;
}

}  // namespace

bool WRITE(const std::string& path, const SETUP& s) {
  std::string out;
  append_line(out, s.circuit.view());
  append_line(out, "ASPECT    " + E15(s.aspect));
  append_line(out, "SMITH     " + EF::I(s.zyMode, 5) + EF::I(s.gridDensity, 5));
  append_line(out, "SWEEP1   " + EF::I(s.sweepPort, 5) + EF::I(s.rangeFirst, 5) + EF::I(s.rangeLast, 5) +
                       EF::I(s.sweepParameter, 5));
  append_line(out, "SWEEP2   " + E15(s.sweepStart) + E15(s.sweepStop) + EF::I(s.sweepCount, 10));
  append_line(out, "TL       " + EF::I(s.fromLine, 5) + EF::I(s.toLine, 5));
  append_line(out, "MARKERS   " + E15(s.markers[0]) + E15(s.markers[1]) + E15(s.markers[2]) + E15(s.markers[3]));
  append_line(out, "SNAP      " + E15(s.snap));
  // Written only while recording, so a file without this line reads back as not recording.
  if (s.recording) append_line(out, "FNRFILE");
  append_line(out, "UNITSFREQ: " + EF::I(s.unitsFreq, 3));
  append_line(out, "UNITSVOLTS:" + EF::I(s.unitsVolts, 3));
  append_line(out, "FLAGCOMP:  " + EF::I(s.flagComp, 3));
  return WHOLE_FILE::WRITE(path, out);
}

bool PARSE(std::string_view text, FText<80>& first, std::vector<RECORD>& records) {
  // Cleared first, so a false return always leaves no records; first keeps what it held.
  records.clear();
  TextLines lines{text};
  std::string line;
  // Empty text: no first line, so false.
  if (!lines.next(line)) return false;
  first = FText<80>(line);
  while (lines.next(line)) {
    RECORD r;
    // A line that fails stays out; a key that comes twice gives two entries.
    if (record_of(FText<80>(line), r)) records.push_back(r);
  }
  return true;
}

bool READ(const std::string& path, FText<80>& first, std::vector<RECORD>& records) {
  records.clear();
  std::string text;
  // When the file cannot be read, PARSE never runs and records stay empty.
  return WHOLE_FILE::READ(path, text) && PARSE(text, first, records);
}

}  // namespace SETUP_RECORDS
