#include "companions/plot_data_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "companions/companion_files.h"
#include "support/texts.h"

namespace PLOT_DATA_FILE {

namespace {

using COMPANION_FILES::Field;

// Where the writers put the two numbers of a range or a point: 'XX',E17.5,E10.3 and
// 'RE',E17.7,E15.7 (the voltage graph's "YX       ",2F10.1 ends in the same columns).
constexpr Field NUMBER_FIELDS[2] = {{3, 17}, {20, 0}};

// Plotter setting codes, passed over in the header.
const char* const SETTINGS[] = {"T2", "T3", "XI", "XM", "YI", "YM", "PI", "ZA", "GR",
                                "SC", "LF", "AS", "NO", "LO", "EY"};

bool is_setting(const std::string& code) {
  for (const char* s : SETTINGS) {
    if (code == s) return true;
  }
  return false;
}

// A curve name is exactly two characters: a letter, then a letter or digit, so "A1" qualifies and
// "1A" does not. After EN, codes such as "CM" or "EN" also pass and name curves.
bool is_name(const std::string& code) {
  return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
         std::isalnum(static_cast<unsigned char>(code[1]));
}

// The curve of that name, added when new; nullptr when there is no room for another.
Curve* curve_named(PlotData& p, const std::string& name) {
  for (Curve& c : p.curves) {
    if (c.name == name) return &c;
  }
  // A ninth distinct name gets nullptr; a new curve's legend starts as its name.
  if (p.curves.size() >= MAX_CURVES) return nullptr;
  p.curves.push_back({name, name, {}, {}});
  return &p.curves.back();
}

}  // namespace

bool READ(std::string_view text, const std::string& name, PlotData& p, std::string& error) {
  p = PlotData{};
  std::istringstream in{std::string(text)};
  int32_t lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "The plot data file " + name + ", line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  bool header = true;
  size_t points = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1) continue;  // the file's own name
    if (TEXTS::IS_BLANK(line)) continue;
    const std::string code = line.substr(0, 2), rest = line.size() > 2 ? line.substr(2) : std::string();
    if (header) {
      if (code == "CM" || code == "TF" || is_setting(code)) continue;
      if (code == "EN") {
        header = false;
        continue;
      }
      if (code == "XA" || code == "YA") {
        (code == "XA" ? p.xTitle : p.yTitle) = COMPANION_FILES::TRIMMED(rest);
        continue;
      }
      if (code == "XX" || code == "YX") {
        float v[2];
        if (!COMPANION_FILES::FIELD_NUMBERS(line, NUMBER_FIELDS, v, 2)) return fail("an axis range needs two finite numbers.");
        if (code == "XX") {
          p.hasXRange = true;
          p.xLow = v[0];
          p.xHigh = v[1];
        } else {
          p.hasYRange = true;
          p.yLow = v[0];
          p.yHigh = v[1];
        }
        continue;
      }
      if (code == "LE") {
        // The name is in columns 3-4, so a line shorter than 4 characters fails the name test.
        const std::string curve = line.size() >= 4 ? line.substr(2, 2) : std::string();
        if (!is_name(curve)) return fail("a legend record names its curve with two letters after \"LE\".");
        Curve* c = curve_named(p, curve);
        if (c == nullptr) return fail("more than " + std::to_string(MAX_CURVES) + " curves.");
        const std::string legend = COMPANION_FILES::TRIMMED(line.size() > 4 ? line.substr(4) : std::string());
        // An LE record with no text keeps the name as the legend.
        c->legend = legend.empty() ? curve : legend;
        continue;
      }
      if (is_name(code)) return fail("a data record before the \"EN\" that ends the header.");
      return fail("\"" + COMPANION_FILES::SHOWN(code) + "\" is not a record of a plot data file.");
    }
    if (!is_name(code)) return fail("\"" + COMPANION_FILES::SHOWN(code) + "\" is not the name of a curve.");
    float v[2];
    if (!COMPANION_FILES::FIELD_NUMBERS(line, NUMBER_FIELDS, v, 2)) return fail("a point needs two finite numbers.");
    // Points are counted over all curves, before the curve lookup, so the 1,000,001st point fails.
    // Gap points, with y of NO_VALUE or more, count too.
    if (++points > MAX_POINTS) return fail("more than " + std::to_string(MAX_POINTS) + " points.");
    Curve* c = curve_named(p, code);
    if (c == nullptr) return fail("more than " + std::to_string(MAX_CURVES) + " curves.");
    c->x.push_back(v[0]);
    c->y.push_back(v[1]);
  }
  if (header) return fail("the header has no \"EN\" record.");
  if (points == 0) return fail("there are no points.");
  // Curves that only have a legend are left out.
  std::vector<Curve> drawn;
  for (Curve& c : p.curves) {
    // The order of first appearance is kept: LE A1 and LE B2 with points only for B2 leave one
    // curve, B2.
    if (!c.x.empty()) drawn.push_back(std::move(c));
  }
  p.curves = std::move(drawn);
  return true;
}

bool READ_FILE(const std::string& path, PlotData& p, std::string& error) {
  std::string text;
  if (!COMPANION_FILES::READ_TEXT(path, "plot data file", text, error)) return false;
  return READ(text, path, p, error);
}

}  // namespace PLOT_DATA_FILE
