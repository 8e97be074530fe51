#include "model/load_values.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "support/edit_formats.h"
#include "support/paths.h"
#include "support/program_stop.h"
#include "support/text_file.h"
#include "support/texts.h"

namespace LOAD_VALUES {

void INITIALIZE_LOADS() {
  for (int32_t k = 1; k <= MAX_LOADS; ++k) {
    LOAD_RECORD& r = ZLOADVAR(k);
    r.SNP_FILE_NAME = "";
    r.CONSTANT_LOAD = true;
    r.SNP_COUNT = 0;
    r.FREQMHZ.fill(0.0f);
    r.S11.fill(cplx(0.0f, 0.0f));
    r.ZLOAD.fill(cplx(50.0f, 0.0f));
    r.R_REFERENCE = 50.0f;
  }
}

void SET_SNP_LOAD_VALUE(int32_t k, cplx Z) { ZLOADVAR(k).ZLOAD(1) = Z; }

void FIND_SNP_LOAD_VALUE(float f, int32_t k, cplx& Z) {
  const LOAD_RECORD& r = ZLOADVAR(k);
  const int32_t n = r.SNP_COUNT;
  // A table that holds no point has nothing to interpolate: the constant stands.
  if (r.CONSTANT_LOAD || n < 1) {
    Z = r.ZLOAD(1);
    return;
  }
  if (f <= r.FREQMHZ(1)) {
    Z = r.ZLOAD(1);
    return;
  }
  if (f >= r.FREQMHZ(n)) {
    Z = r.ZLOAD(n);
    return;
  }
  int32_t i = 2;
  while (i < n && f > r.FREQMHZ(i)) ++i;
  // Linear in impedance between the neighbouring table points.
  const float df = f - r.FREQMHZ(i - 1);
  const float span = r.FREQMHZ(i) - r.FREQMHZ(i - 1);
  const cplx z0 = r.ZLOAD(i - 1), z1 = r.ZLOAD(i);
  Z = cplx(z0.real() + df * (z1.real() - z0.real()) / span, z0.imag() + df * (z1.imag() - z0.imag()) / span);
}

}  // namespace LOAD_VALUES

//----------------------------------------------------------------------------
// Touchstone reader
//----------------------------------------------------------------------------


namespace LOAD_VALUES {

namespace {

// Reader state shared by the steps of one reading.
FText<120> INPUTLINE;
FText<3> FREQ_UNIT;
char PARAMETER = 'S';
FText<2> DATA_FORMAT;
float R_VALUE = 50.0f;
char PORT_CHAR = ' ';
FText<3> SNP_EXTENSION;

// The table is read here and copied into the record only when the whole file was read.
LOAD_RECORD SCRATCH;

// Why the reading failed, for the caller to show.
std::string FAULT;

void give_message(const std::string& text) { FAULT = text; }

bool next_line(std::FILE* f, std::string& line, int32_t& lineNumber) {
  if (!READ_LINE(f, line)) return false;
  ++lineNumber;
  return true;
}

// A line as the reader sees it: tabs and carriage returns as blanks, cut to width.
void take_line(const std::string& line, int32_t width) {
  std::string s = line.substr(0, static_cast<size_t>(width));
  for (char& c : s) {
    if (c == '\t' || c == '\r') c = ' ';
  }
  INPUTLINE = s;
  if (width < 120) INPUTLINE.set_sub(width + 1, 120, "");
}

// The part of the input line before any "!" comment; blank when there is nothing else.
std::string_view data_part() {
  std::string_view s = INPUTLINE.view();
  const size_t bang = s.find('!');
  if (bang != std::string_view::npos) s = s.substr(0, bang);
  return s;
}


// Extension of the name: the three characters after its last ".".
void GET20_EXTENSION(const FText<20>& name) {
  SNP_EXTENSION = "";
  const std::string_view s = name.trimmed();
  const size_t dot = s.find_last_of('.');
  if (dot == std::string_view::npos) return;
  FText<3> ext(s.substr(dot + 1));
  for (int32_t i = 1; i <= 3; ++i) {
    if (ext(i) >= 'a' && ext(i) <= 'z') ext(i) = static_cast<char>(ext(i) - 'a' + 'A');
  }
  SNP_EXTENSION = ext;
}

bool starts_with(const FText<120>& line, int32_t p, std::string_view token) {
  if (p + static_cast<int32_t>(token.size()) - 1 > 100) return false;
  return line.sub(p, p + static_cast<int32_t>(token.size()) - 1) == token;
}

// Decodes the option line in INPUTLINE; false after a reported error.
bool DECODE_OPTIONS(const std::string& fileName) {
  FREQ_UNIT = "GHZ";
  PARAMETER = 'S';
  DATA_FORMAT = "MA";
  R_VALUE = 50.0f;
  // Upper case, and the rest of the line after a "!" is a comment.
  bool comment = false;
  for (int32_t i = 1; i <= 100; ++i) {
    char& c = INPUTLINE(i);
    if (c == '!') comment = true;
    if (comment) c = ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Each step first moves one position on, so starting at 1 examines the character
  // right after the "#" ("#MHZ" is MHz).
  int32_t p = 1;
  for (;;) {
    ++p;
    while (p <= 100 && INPUTLINE(p) == ' ') ++p;
    if (p >= 101) return true;
    if (starts_with(INPUTLINE, p, "HZ")) {
      FREQ_UNIT = "HZ ";
      p += 2;
    } else if (starts_with(INPUTLINE, p, "KH") || starts_with(INPUTLINE, p, "MH") || starts_with(INPUTLINE, p, "GH")) {
      FREQ_UNIT = std::string(1, INPUTLINE(p)) + "HZ";
      p += 3;
    } else if (INPUTLINE(p) == 'S') {
      PARAMETER = 'S';
      p += 1;
    } else if (INPUTLINE(p) == 'Y' || INPUTLINE(p) == 'Z' || INPUTLINE(p) == 'H' || INPUTLINE(p) == 'G') {
      give_message("Error: BANDIVO can only read S parameters in an SNP file.");
      return false;
    } else if (starts_with(INPUTLINE, p, "DB") || starts_with(INPUTLINE, p, "MA") || starts_with(INPUTLINE, p, "RI")) {
      DATA_FORMAT = INPUTLINE.sub(p, p + 1);
      p += 2;
    } else if (INPUTLINE(p) == 'R' && p + 1 <= 100 && INPUTLINE(p + 1) == ' ') {
      // Anything after the reference resistance is not looked at.
      float r = 50.0f;
      if (p + 2 > 100 || !EDIT_FORMATS::READ_FREE(INPUTLINE.sub(p + 2, 100), &r, 1)) {
        give_message("Error: no reference resistance after R in the file " + fileName);
        return false;
      }
      R_VALUE = r;
      return true;
    }
  }
}

// A frequency as written, in MHz.
float to_mhz(float f) {
  if (FREQ_UNIT == "HZ ") return f * 1.0e-6f;
  if (FREQ_UNIT == "KHZ") return f * 0.001f;
  if (FREQ_UNIT == "MHZ") return f;
  return f * 1000.0f;
}

// Stores point i of the scratch table from f, a, b as written in the file.
void DECODE_ONE_POINT(int32_t i, float f, float a, float b) {
  SCRATCH.FREQMHZ(i) = to_mhz(f);
  const double angle = static_cast<double>(b) * std::numbers::pi / 180.0;
  if (DATA_FORMAT == "RI") {
    SCRATCH.S11(i) = cplx(a, b);
  } else {
    const double mag = DATA_FORMAT == "DB" ? std::pow(10.0, static_cast<double>(a) / 20.0) : static_cast<double>(a);
    SCRATCH.S11(i) = cplx(static_cast<float>(mag * std::cos(angle)), static_cast<float>(mag * std::sin(angle)));
  }
}

// Next line that holds data: blank lines and "!" comments are passed over.
bool next_data_line(std::FILE* f, int32_t width, int32_t& lineNumber) {
  std::string line;
  while (next_line(f, line, lineNumber)) {
    take_line(line, width);
    if (!TEXTS::IS_BLANK(data_part())) return true;
  }
  return false;
}

// Reads the data records; ports is 1, 2 or 3. False after a reported error.
bool READ_SNP_DATA(std::FILE* f, int32_t ports, const std::string& fileName, int32_t& lineNumber) {
  const int32_t width = ports == 1 ? 100 : 120;
  int32_t count = 0;
  SCRATCH.SNP_COUNT = 0;
  while (next_data_line(f, width, lineNumber)) {
    float v[3];
    if (!EDIT_FORMATS::READ_FREE(data_part(), v, 3)) {
      give_message("Error: line " + std::to_string(lineNumber) + " of the file " + fileName +
                   " does not begin with three numbers.");
      return false;
    }
    // A frequency not above the previous one starts the noise section.
    if (count >= 1 && to_mhz(v[0]) <= SCRATCH.FREQMHZ(count)) break;
    ++count;
    if (count > MAX_SNP_POINTS) {
      const std::string kind = std::string("S").append(std::to_string(ports)) + "P";
      // The load keeps its table, whatever the kind of file.
      give_message("Error: too many frequenies in the " + kind + " file.");
      return false;
    }
    DECODE_ONE_POINT(count, v[0], v[1], v[2]);
    if (ports == 3) {
      for (int32_t extra = 0; extra < 2; ++extra) {
        if (!next_data_line(f, width, lineNumber)) {
          give_message("Fatal error: defective S3P file.");
          return false;
        }
      }
    }
  }
  SCRATCH.SNP_COUNT = count;
  return true;
}

// The reading itself; its fault, if any, in FAULT.
void read_into(LOAD_RECORD& record, int32_t& ERR) {
  ERR = 0;
  // The name as the user or a circuit file gave it, whatever its alignment in its field.
  const std::string fileName(TEXTS::TRIMMED(record.SNP_FILE_NAME.view()));
  record.SNP_FILE_NAME = fileName;
  GET20_EXTENSION(record.SNP_FILE_NAME);
  PORT_CHAR = SNP_EXTENSION(2);
  if (SNP_EXTENSION(1) != 'S' || SNP_EXTENSION(3) != 'P' || (PORT_CHAR != '1' && PORT_CHAR != '2' && PORT_CHAR != '3')) {
    // Another kind of file is the user's mistake: said, and the load stays as it was.
    give_message("Fatal error: KORVEX can read only S1P, S2P, and S3P files.");
    ERR = -1;
    return;
  }
  const std::string path = PATHS::RESOLVE_EXISTING(fileName);
  std::error_code ec;
  TextFile file(std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), "rb"));
  if (!file) {
    give_message("Error: cannot open the file " + std::string(record.SNP_FILE_NAME.view()));
    ERR = -1;
    return;
  }

  // Header: comment and blank lines up to the option line.
  int32_t lineNumber = 0;
  std::string line;
  bool found = false;
  while (next_line(file.get(), line, lineNumber)) {
    take_line(line, 100);
    int32_t used = 0;
    FText<120> justified = INPUTLINE;
    for (int32_t i = 1; i <= 120; ++i) {
      if (justified(i) != ' ') {
        used = i;
        break;
      }
    }
    if (used == 0 || justified(used) == '!') continue;
    INPUTLINE = justified.view().substr(static_cast<size_t>(used - 1));
    found = true;
    break;
  }
  if (!found || INPUTLINE(1) != '#') {
    give_message("Error: the options line must be options starting with \"#\".");
    ERR = -1;
    return;
  }
  if (!DECODE_OPTIONS(fileName)) {
    ERR = -1;
    return;
  }
  SCRATCH.R_REFERENCE = R_VALUE;

  if (!READ_SNP_DATA(file.get(), PORT_CHAR - '0', fileName, lineNumber)) {
    ERR = -1;
    return;
  }
  file.reset();

  // TRANSLATE_TO_LOAD_IMPEDANCE: Z = R (1 + S11) / (1 - S11).
  for (int32_t i = 1; i <= SCRATCH.SNP_COUNT; ++i) {
    if (OPEN_REFLECTION(SCRATCH.S11(i))) {
      give_message("Fatal error in translating S11 into impedance.");
      ERR = -1;
      return;
    }
    SCRATCH.ZLOAD(i) = IMPEDANCE_OF(SCRATCH.S11(i), SCRATCH.R_REFERENCE);
  }

  record.SNP_COUNT = SCRATCH.SNP_COUNT;
  record.R_REFERENCE = SCRATCH.R_REFERENCE;
  for (int32_t i = 1; i <= SCRATCH.SNP_COUNT; ++i) {
    record.FREQMHZ(i) = SCRATCH.FREQMHZ(i);
    record.S11(i) = SCRATCH.S11(i);
    record.ZLOAD(i) = SCRATCH.ZLOAD(i);
  }
}

}  // namespace

void SNP_FILE_READER(LOAD_RECORD& record, int32_t& ERR, std::string& MESSAGE) {
  FAULT.clear();
  read_into(record, ERR);
  MESSAGE = FAULT;
}

void READ_SNP_FILE(int32_t k, int32_t& ERR, std::string& MESSAGE) { SNP_FILE_READER(ZLOADVAR(k), ERR, MESSAGE); }

}  // namespace LOAD_VALUES
