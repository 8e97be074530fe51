#include "model/touchstone.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <system_error>

#include "model/circuit.h"
#include "support/edit_formats.h"
#include "support/ftext.h"
#include "support/paths.h"
#include "support/text_file.h"
#include "support/texts.h"
#include "support/whole_file.h"

namespace TOUCHSTONE {

namespace {

// The most frequencies a load's table holds.
constexpr size_t MAX_POINTS = LOAD_VALUES::MAX_SNP_POINTS;

// One reading of one file: the steps share the line in hand and the options.
struct Reader {
  TextLines lines;
  std::string fileName;
  int32_t lineNumber = 0;
  FText<120> INPUTLINE;
  FText<3> FREQ_UNIT;
  FText<2> DATA_FORMAT;
  float R_VALUE = 50.0f;
  READING result;

  bool fail(const std::string& text) {
    result.message = text;
    return false;
  }

  bool next_line(std::string& line) {
    if (!lines.next(line)) return false;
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
  std::string_view data_part() const {
    std::string_view s = INPUTLINE.view();
    const size_t bang = s.find('!');
    if (bang != std::string_view::npos) s = s.substr(0, bang);
    return s;
  }

  static bool starts_with(const FText<120>& line, int32_t p, std::string_view token) {
    if (p + static_cast<int32_t>(token.size()) - 1 > 100) return false;
    return line.sub(p, p + static_cast<int32_t>(token.size()) - 1) == token;
  }

  // Header: comment and blank lines up to the option line, left in INPUTLINE.
  bool find_options() {
    std::string line;
    while (next_line(line)) {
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
      if (INPUTLINE(1) == '#') return true;
      break;
    }
    return fail("Error: the options line must be options starting with \"#\".");
  }

  // Decodes the option line in INPUTLINE; false after a reported error.
  bool DECODE_OPTIONS() {
    FREQ_UNIT = "GHZ";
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
        p += 1;
      } else if (INPUTLINE(p) == 'Y' || INPUTLINE(p) == 'Z' || INPUTLINE(p) == 'H' || INPUTLINE(p) == 'G') {
        return fail("Error: BANDIVO can only read S parameters in an SNP file.");
      } else if (starts_with(INPUTLINE, p, "DB") || starts_with(INPUTLINE, p, "MA") || starts_with(INPUTLINE, p, "RI")) {
        DATA_FORMAT = INPUTLINE.sub(p, p + 1);
        p += 2;
      } else if (INPUTLINE(p) == 'R' && p + 1 <= 100 && INPUTLINE(p + 1) == ' ') {
        // Anything after the reference resistance is not looked at.
        float r = 50.0f;
        if (p + 2 > 100 || !EDIT_FORMATS::READ_FREE(INPUTLINE.sub(p + 2, 100), &r, 1)) {
          return fail("Error: no reference resistance after R in the file " + fileName);
        }
        R_VALUE = r;
        return true;
      }
    }
  }

  // A frequency as written, in MHz.
  float to_mhz(float f) const {
    if (FREQ_UNIT == "HZ ") return f * 1.0e-6f;
    if (FREQ_UNIT == "KHZ") return f * 0.001f;
    if (FREQ_UNIT == "MHZ") return f;
    return f * 1000.0f;
  }

  // The next point of the table from f, a, b as written in the file.
  void DECODE_ONE_POINT(float f, float a, float b) {
    TABLE& t = result.table;
    t.FREQMHZ.push_back(to_mhz(f));
    const double angle = static_cast<double>(b) * std::numbers::pi / 180.0;
    if (DATA_FORMAT == "RI") {
      t.S11.push_back(cplx(a, b));
    } else {
      const double mag = DATA_FORMAT == "DB" ? std::pow(10.0, static_cast<double>(a) / 20.0) : static_cast<double>(a);
      t.S11.push_back(cplx(static_cast<float>(mag * std::cos(angle)), static_cast<float>(mag * std::sin(angle))));
    }
  }

  // Next line that holds data: blank lines and "!" comments are passed over.
  bool next_data_line(int32_t width) {
    std::string line;
    while (next_line(line)) {
      take_line(line, width);
      if (!TEXTS::IS_BLANK(data_part())) return true;
    }
    return false;
  }

  // Reads the data records; ports is 1, 2 or 3. False after a reported error.
  bool READ_SNP_DATA(int32_t ports) {
    const int32_t width = ports == 1 ? 100 : 120;
    std::vector<float>& freq = result.table.FREQMHZ;
    while (next_data_line(width)) {
      float v[3];
      if (!EDIT_FORMATS::READ_FREE(data_part(), v, 3)) {
        return fail("Error: line " + std::to_string(lineNumber) + " of the file " + fileName +
                    " does not begin with three numbers.");
      }
      // A frequency not above the previous one starts the noise section.
      if (!freq.empty() && to_mhz(v[0]) <= freq.back()) break;
      if (freq.size() >= MAX_POINTS) {
        const std::string kind = std::string("S").append(std::to_string(ports)) + "P";
        return fail("Error: too many frequenies in the " + kind + " file.");
      }
      DECODE_ONE_POINT(v[0], v[1], v[2]);
      if (ports == 3) {
        for (int32_t extra = 0; extra < 2; ++extra) {
          if (!next_data_line(width)) return fail("Fatal error: defective S3P file.");
        }
      }
    }
    return true;
  }

  // TRANSLATE_TO_LOAD_IMPEDANCE: Z = R (1 + S11) / (1 - S11).
  bool translate() {
    TABLE& t = result.table;
    for (const cplx s11 : t.S11) {
      if (OPEN_REFLECTION(s11)) return fail("Fatal error in translating S11 into impedance.");
      t.ZLOAD.push_back(IMPEDANCE_OF(s11, t.R_REFERENCE));
    }
    return true;
  }

  void read(int32_t ports) {
    if (!find_options() || !DECODE_OPTIONS()) return;
    result.table.R_REFERENCE = R_VALUE;
    if (!READ_SNP_DATA(ports) || !translate()) return;
    result.ok = true;
  }
};

READING said(const std::string& message) {
  READING r;
  r.message = message;
  return r;
}

// What is not read is not kept: a refused file gives no table.
READING refused(READING r) {
  r.table = TABLE{};
  return r;
}

}  // namespace

int32_t PORTS_OF(std::string_view fileName) {
  // The three characters after the name's last ".", in upper case.
  FText<3> ext;
  const std::string s = TEXTS::TRIMMED(fileName);
  const size_t dot = s.find_last_of('.');
  if (dot != std::string_view::npos) ext = s.substr(dot + 1);
  for (int32_t i = 1; i <= 3; ++i) {
    if (ext(i) >= 'a' && ext(i) <= 'z') ext(i) = static_cast<char>(ext(i) - 'a' + 'A');
  }
  const char port = ext(2);
  if (ext(1) != 'S' || ext(3) != 'P' || (port != '1' && port != '2' && port != '3')) return 0;
  return port - '0';
}

READING PARSE(std::string_view text, int32_t ports, const std::string& fileName) {
  Reader reader;
  reader.lines.rest = text;
  reader.fileName = fileName;
  reader.read(ports);
  return reader.result.ok ? std::move(reader.result) : refused(std::move(reader.result));
}

READING READ(const std::string& fileName) {
  const int32_t ports = PORTS_OF(fileName);
  if (ports == 0) {
    // Another kind of file is the user's mistake: said, and the load stays as it was.
    return said("Fatal error: KORVEX can read only S1P, S2P, and S3P files.");
  }
  const std::string path = PATHS::RESOLVE_EXISTING(fileName);
  std::error_code ec;
  std::string text;
  if (std::filesystem::is_directory(path, ec) || !WHOLE_FILE::READ(path, text)) {
    // As a load's 20 columns hold the name.
    return said("Error: cannot open the file " + FText<20>(fileName).str());
  }
  return PARSE(text, ports, fileName);
}

}  // namespace TOUCHSTONE
