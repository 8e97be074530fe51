// Chart files (".BDV") for the Smith-chart program, and the reflection-coefficient data
// file they name.
//   chart record           meaning
//   1                      the file's own name (skipped)
//   ASPECT a               aspect factor of the picture (0.5..2)
//   SMITH  zy grid         chart type 1 impedance, 2 admittance; grid 1 dense, 2 sparse, 3 none
//   RCHAR  r               reference resistance, ohm (> 0)
//   FILES  n               number of curve records: 1
//   CURVE  file title ...  the data file (beside the chart file) and the curve's title
//   INDEP  unit            written by KORVEX as "GHz"; its frequencies are MHz all the same
//   data record            "!" comment, or: frequency (MHz), |G|, angle of G (degrees)
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CHART_FILE {

struct Chart {
  float aspect = 1.03f;
  int32_t zyMode = 1, gridDensity = 2;
  float rchar = 50.0f;
  std::string dataFile, title;
  std::vector<float> frequency;                 // MHz
  std::vector<std::complex<float>> gamma;
};

inline constexpr size_t MAX_POINTS = 5000;  // what the chart page holds
inline constexpr float MAX_MAGNITUDE = 1000.0f;

// Reads a chart file's text; false with a message naming `name` and the line.
bool READ_CHART(std::string_view text, const std::string& name, Chart& c, std::string& error);
// Reads the data file's text into c.frequency and c.gamma.
bool READ_DATA(std::string_view text, const std::string& name, Chart& c, std::string& error);
// Both from files: the data file is looked for beside the chart file.
bool READ_FILE(const std::string& path, Chart& c, std::string& error);

}  // namespace CHART_FILE
