// The standing waves above the schematic: the magnitude (and phase) of the voltage and
// the current along every line, each line's graph over its own drawing, with the
// standing-wave ratios in a legend.
#pragma once

#include <cstdint>
#include <string>

namespace CIRCUIT_GRAPHICS_CLASS {

// Colours of the standing-wave graphs.
inline constexpr int32_t VOLTAGE_COLOUR = 7;
inline constexpr int32_t CURRENT_COLOUR = 4;
inline constexpr int32_t PHASE_COLOUR = 9;

// MODE 1 the magnitude along every line, 2 with the phase; each ends with a key wait.
void DRAW_VOLTAGE(int32_t MODE);
void DRAW_CURRENT(int32_t MODE);
// Voltage and current on the same axes.
void DRAW_VOLTAGE_AND_CURRENT();
// The graph of line I; ALONE is 0 when voltage and current share the graphs.
void DRAW_LINE_VOLTAGE(int32_t I, int32_t MODE, int32_t ALONE, float VMAX);
void DRAW_LINE_CURRENT(int32_t I, int32_t MODE, int32_t ALONE, float VMAX);
// "VSWR=" (or "ISWR=") and the ratio |a|+|b| over ||a|-|b|| of line I's waves:
// F7.4 below 10, F7.3 below 100, F7.2 below 1000, F7.1 below 10000, else Infinity.
std::string SWR_TEXT(const char* name, int32_t I);

}  // namespace CIRCUIT_GRAPHICS_CLASS
