// The 19 built-in circuits: quarter-wave transformers, stub matching circuits, filters,
// a power splitter and others, each a complete, well-formed circuit with its caption,
// frequency, sweep range and display settings.
#pragma once

#include <cstdint>

namespace TL_SOLVER_CLASS {

// An impedance this large stands for an open circuit in the filter templates.
inline constexpr float OPEN_LOAD_OHMS = 1.0e9f;

// Fills the emptied model with built-in circuit N; FOUND is false when N names none
// (the preamble of frequency, generator, sweep and display settings applies anyway).
void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N);

}  // namespace TL_SOLVER_CLASS
