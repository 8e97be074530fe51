// Plot data files (".MKU") read back for the plotter: a header of two-letter records up
// to "EN", then one record per point headed by its curve's two-letter name.
//   record      meaning                                   kept as
//   1           the file's own name                       (skipped)
//   CM, TF      comment, title form                       (skipped)
//   LExx text   legend of curve xx                        Curve::legend
//   XA / YA     axis title                                X_TITLE / Y_TITLE
//   XX / YX     axis range: two numbers, columns 3-19     X_RANGE / Y_RANGE
//               and 20 on (the fields may touch)
//   T2 T3 XI XM YI YM PI ZA GR SC LF AS NO LO EY          plotter settings (skipped)
//   EN          end of the header
//   xx x y      a point of curve xx, x in columns 3-19, y from 20 on; y of 1e38
//               or more is no value (a gap)
// Numbers not in those columns are read in free form, as a person may write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PLOT_DATA_FILE {

struct Curve {
  std::string name;    // two letters
  std::string legend;  // from its LE record, or the name
  std::vector<float> x, y;
};

struct PlotData {
  std::string xTitle, yTitle;
  bool hasXRange = false, hasYRange = false;
  float xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  std::vector<Curve> curves;
};

inline constexpr size_t MAX_CURVES = 8;
inline constexpr size_t MAX_POINTS = 1000000;  // in all curves together
inline constexpr float NO_VALUE = 1.0e38f;

// Reads the text of a plot data file; false with a message naming `name` and the line
// when it is malformed: an unknown record, a number that cannot be read or is not
// finite, data before "EN", no "EN", or no data at all.
bool READ(std::string_view text, const std::string& name, PlotData& p, std::string& error);
// The same from a file; a missing or empty file is an error too.
bool READ_FILE(const std::string& path, PlotData& p, std::string& error);

}  // namespace PLOT_DATA_FILE
