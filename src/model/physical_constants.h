// Physical constants of the program.
#pragma once

namespace PHYSICAL_CONSTANTS_CLASS {

inline float C0 = 0.0f;  // speed of light, m/s; free-space wavelength and air-filled lines

// Sets C0. Called once at start-up.
void INITIALIZE_CONSTANTS();

}  // namespace PHYSICAL_CONSTANTS_CLASS
