// Frequency sweep: range, count, quantity and port of the sweep (frequencies in MHz).
//   item             meaning                                                 initial
//   SWEEP_START      first frequency                                         0.5 x FREQ
//   SWEEP_STOP       last frequency                                          2 x FREQ
//   SWEEP_COUNT      number of frequencies, 11..5000                         101
//   SWEEP_PARAMETER  1 Z, 2 reflection, 3 return loss, 4 VSWR,               3
//                    5 transmission loss, 6 admittance
//   SWEEP_PORT       junction whose quantities are swept                     1
//   FROM_LINE/TO_LINE lines for the transmission loss                        1, 1
//   JUNCTION_RANGE   (first, last) junction range kept in the setup file     1, 2
#pragma once

#include <cstdint>

#include "support/farray.h"

namespace FREQUENCY_SWEEP_CLASS {

inline float SWEEP_START = 0.0f;
inline float SWEEP_STOP = 0.0f;
inline int32_t SWEEP_COUNT = 101;
inline int32_t SWEEP_PARAMETER = 3;
inline int32_t SWEEP_PORT = 1;
inline int32_t FROM_LINE = 1;
inline int32_t TO_LINE = 1;
inline FArray<int32_t, 2> JUNCTION_RANGE;

// Sweep defaults from the circuit frequency, the markers at the sweep ends, snap level 0,
// and the circuit's title lines blanked. Called once at start-up, after the circuit defaults.
void INITIALIZE_FREQ_SWEEP_CLASS();

}  // namespace FREQUENCY_SWEEP_CLASS
