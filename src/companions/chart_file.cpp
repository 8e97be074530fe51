/*
 * Parses a chart file's text record by record into a Chart, checking each value's range and
 * requiring SMITH, RCHAR and CURVE records. It then reads the data file that the CURVE record
 * names into parallel frequency and complex reflection vectors. READ_FILE chains the two: it reads
 * the chart text, parses it, finds the data file (an absolute name as given, otherwise beside the
 * chart file) and reads its points. Settings without a record keep Chart's defaults. Every error
 * message names the file and the line it stopped at.
 */
#include "companions/chart_file.h"

#include <cmath>
#include <sstream>

#include "companions/companion_files.h"
#include "support/complex.h"
#include "support/texts.h"

namespace CHART_FILE {

namespace {

using COMPANION_FILES::Field;

// The writer's fixed fields: 'SMITH     ',2I5; 'RCHAR',E20.6; data points 3E15.7.
constexpr Field SMITH_FIELDS[2] = {{11, 5}, {16, 5}};
// "RCHAR" fills columns 1 to 5, so the E20.6 number runs from column 6 to the end of the line.
constexpr Field RCHAR_FIELDS[1] = {{6, 0}};
// Columns 1 to 15 and 16 to 30 hold the first two numbers; the third is open-ended.
constexpr Field POINT_FIELDS[3] = {{1, 15}, {16, 15}, {31, 0}};


// Returns the first blank-separated word, or "" when there is none.
std::string first_word(const std::string& line) {
  std::istringstream in(line);
  std::string w;
  in >> w;
  return w;
}

std::string after_word(const std::string& line) {
  // Everything after the first word, leading blanks kept: "SMITH 1 2" gives " 1 2". A line that is
  // only one word gives "", as does "RCHAR50.0", which can therefore only be read through the
  // fixed field.
  const size_t a = line.find_first_not_of(' ');
  const size_t b = line.find(' ', a);
  return b == std::string::npos ? std::string() : line.substr(b);
}

// The numbers of a keyword record: in the writer's fixed fields when the keyword starts
// the line, else in free form after the keyword.
bool record_numbers(const std::string& line, const std::string& keyword, const std::string& rest, const Field* fields,
                    float* v, int32_t n) {
  // The fixed fields are tried only when the keyword stands at column 1. An indented record goes
  // straight to free form.
  return (line.rfind(keyword, 0) == 0 && COMPANION_FILES::FIELD_NUMBERS(line, fields, v, n)) ||
         COMPANION_FILES::NUMBERS(rest, v, n);
}

// The directory part of a path, with its "/", or "".
std::string directory_of(const std::string& path) {
  // "/d/amp.bdv" gives "/d/" and "amp.bdv" gives "", so the data name is joined to it directly.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool READ_CHART(std::string_view text, const std::string& name, Chart& c, std::string& error) {
  // Resets everything, including the points, so nothing from an earlier read survives. The
  // defaults are aspect 1.03, chart type 1, grid 2 and 50 ohms.
  c = Chart{};
  std::istringstream in{std::string(text)};
  int32_t lineNumber = 0, curves = 0;
  bool sawSmith = false, sawRchar = false;
  auto fail = [&](const std::string& why) {
    error = "The chart file " + name + ", line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1 || TEXTS::IS_BLANK(line)) continue;
    const std::string word = first_word(line), rest = after_word(line);
    // Two slots, the most numbers any record reads.
    float v[2];
    if (word == "ASPECT") {
      if (!COMPANION_FILES::NUMBERS(rest, v, 1)) return fail("ASPECT needs one number.");
      if (v[0] < 0.5f || v[0] > 2.0f) return fail("the aspect factor is not between 0.5 and 2.");
      c.aspect = v[0];
    } else if (word == "SMITH") {
      if (!record_numbers(line, "SMITH", rest, SMITH_FIELDS, v, 2)) {
        return fail("SMITH needs the chart type and the grid density.");
      }
      // The comparison is exact: "1" and "1.0" pass, while 1.5 fails.
      if (v[0] != 1.0f && v[0] != 2.0f) return fail("the chart type is not 1 (impedance) or 2 (admittance).");
      if (v[1] != 1.0f && v[1] != 2.0f && v[1] != 3.0f) return fail("the grid density is not 1, 2 or 3.");
      c.zyMode = static_cast<int32_t>(v[0]);
      c.gridDensity = static_cast<int32_t>(v[1]);
      sawSmith = true;
    } else if (word.rfind("RCHAR", 0) == 0) {
      // Written as 'RCHAR',E20.6: the number may follow without a blank.
      if (!record_numbers(line, "RCHAR", rest, RCHAR_FIELDS, v, 1)) return fail("RCHAR needs one number.");
      // Zero and negative values fail.
      if (!(v[0] > 0.0f)) return fail("the reference resistance is not above 0 ohm.");
      c.rchar = v[0];
      sawRchar = true;
    } else if (word == "FILES") {
      if (!COMPANION_FILES::NUMBERS(rest, v, 1)) return fail("FILES needs one number.");
      // FILES is only checked; the curve itself comes from the CURVE record.
      if (v[0] != 1.0f) return fail("the chart shows one curve: FILES must be 1.");
    } else if (word == "CURVE") {
      if (++curves > 1) return fail("the chart shows one curve.");
      std::istringstream words(rest);
      // The name is the first word after CURVE, so a name with blanks cannot be given.
      words >> c.dataFile;
      if (c.dataFile.empty()) return fail("CURVE needs the name of its data file.");
      // The title is what stands between the name and the numbers at the end.
      std::string title;
      std::getline(words, title);
      std::vector<std::string> tokens;
      std::istringstream t(title);
      for (std::string w; t >> w;) tokens.push_back(w);
      // Trailing number words are dropped: "CURVE amp.dat Input match 1 2" leaves the title "Input
      // match".
      while (!tokens.empty()) {
        float x = 0;
        if (!COMPANION_FILES::NUMBERS(tokens.back(), &x, 1)) break;
        tokens.pop_back();
      }
      // Joins the remaining words with single blanks, so runs of blanks in the title collapse.
      for (const std::string& w : tokens) c.title += (c.title.empty() ? "" : " ") + w;
    } else if (word == "INDEP") {
      continue;
    } else {
      return fail("\"" + COMPANION_FILES::SHOWN(word) + "\" is not a record of a chart file.");
    }
  }
  // These checks run after the last line, so the message carries the last line's number.
  if (!sawSmith) return fail("there is no SMITH record.");
  if (!sawRchar) return fail("there is no RCHAR record.");
  if (curves == 0) return fail("there is no CURVE record.");
  return true;
}

bool READ_DATA(std::string_view text, const std::string& name, Chart& c, std::string& error) {
  // Only the points are cleared; the settings that READ_CHART set stay.
  c.frequency.clear();
  c.gamma.clear();
  std::istringstream in{std::string(text)};
  int32_t lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "The data file " + name + ", line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t a = line.find_first_not_of(' ');
    // Blank lines and "!" comments are skipped. Unlike a chart file, the first line is read as
    // data.
    if (a == std::string::npos || line[a] == '!') continue;
    float v[3];
    if (!COMPANION_FILES::FIELD_NUMBERS(line, POINT_FIELDS, v, 3)) {
      return fail("a point needs three numbers: frequency, |G| and angle.");
    }
    if (v[0] < 0.0f) return fail("the frequency is below 0.");
    // The bound prints as "1000".
    if (v[1] < 0.0f || v[1] > MAX_MAGNITUDE) return fail("|G| is not between 0 and " + std::to_string(int(MAX_MAGNITUDE)) + ".");
    if (std::fabs(v[2]) > 360.0f) return fail("the angle is not between -360 and 360 degrees.");
    // Checked before the push, so 5000 points are accepted and the 5001st fails.
    if (c.frequency.size() >= MAX_POINTS) return fail("more than " + std::to_string(MAX_POINTS) + " points.");
    c.frequency.push_back(v[0]);
    // For example |G| = 0.5 at 90 degrees gives about (0, 0.5).
    c.gamma.push_back(std::polar(v[1], v[2] * RADIANS_PER_DEGREE));
  }
  if (c.frequency.empty()) {
    error = "The data file " + name + " has no points.";
    return false;
  }
  return true;
}

bool READ_FILE(const std::string& path, Chart& c, std::string& error) {
  std::string text;
  if (!COMPANION_FILES::READ_TEXT(path, "chart file", text, error)) return false;
  if (!READ_CHART(text, path, c, error)) return false;
  // front() has a character because READ_CHART fails unless a CURVE record named a file. With
  // "/d/amp.bdv" and "amp.dat", this gives "/d/amp.dat".
  const std::string data = c.dataFile.front() == '/' ? c.dataFile : directory_of(path) + c.dataFile;
  if (!COMPANION_FILES::READ_TEXT(data, "data file", text, error)) return false;
  // Messages name the data path as it was resolved here.
  return READ_DATA(text, data, c, error);
}

}  // namespace CHART_FILE
