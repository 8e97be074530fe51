// The 19 built-in circuits: quarter-wave transformers, stub matching circuits, filters,
// a power splitter and others, each a complete, well-formed circuit with its caption,
// frequency, sweep range and display settings.
#pragma once

#include <cstdint>

namespace TL_SOLVER_CLASS {

// An impedance this large stands for an open circuit in the filter templates.
inline constexpr float OPEN_LOAD_OHMS = 1.0e9f;

// What a built-in circuit brings besides the circuit, for the program to apply: the
// frequency sweep's range and, for some, the voltage graph's markers.
struct TEMPLATE_SETTINGS {
  int32_t SWEEP_COUNT = 2001;
  float SWEEP_START = 0.0f, SWEEP_STOP = 0.0f;  // MHz
  bool MARKERS = false;
  float MARKER1 = 0.0f, MARKER2 = 0.0f;  // cm along line 1
};

// Fills the emptied model with built-in circuit N; FOUND is false when N names none
// (the preamble of frequency, generator and display settings applies anyway), and
// SETTINGS what goes with it.
void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N, TEMPLATE_SETTINGS& SETTINGS);
// The same, the circuit only.
void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N);

}  // namespace TL_SOLVER_CLASS
