// Physical constants and unit factors of the program.
#pragma once

namespace PHYSICAL_CONSTANTS_CLASS {

inline float C0 = 0.0f;  // speed of light, m/s; free-space wavelength and air-filled lines
inline constexpr float HZ_PER_MHZ = 1.0e6f;  // frequencies are stored in MHz

// Sets C0. Called once at start-up.
void INITIALIZE_CONSTANTS();

}  // namespace PHYSICAL_CONSTANTS_CLASS
