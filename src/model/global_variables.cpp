/*
 * Sets the display settings to their defaults, checks and snaps typed aspect ratios, and splits a
 * complex value into magnitude and angle. It also converts each quantity between its stored unit
 * and the unit shown, as UNITSFREQ, UNITSVOLTS and ZY_MODE choose.
 */
#include "model/global_variables.h"

#include <cmath>

#include "support/edit_formats.h"

namespace GLOBAL_VARIABLES_CLASS {

void INITIALIZE_GLOBAL_VARIABLES() {
  UNITSFREQ = 1;
  UNITSVOLTS = 2;
  ZY_MODE = 1;
  FLAGCOMP = 1;
}

bool USABLE_ASPECT_RATIO(float ratio) { return ratio >= MIN_ASPECT_RATIO && ratio <= MAX_ASPECT_RATIO; }

std::string ASPECT_LIMIT_TEXT(float limit) { return EDIT_FORMATS::G_SHORT(limit, 7); }

float SNAPPED_ASPECT_RATIO(float typed) {
  if (!std::isfinite(typed)) return typed;
  // A typed value that formats to the same 7-character text as a limit takes the exact limit, so a
  // ratio copied from a message passes USABLE_ASPECT_RATIO.
  for (float limit : {MIN_ASPECT_RATIO, MAX_ASPECT_RATIO}) {
    if (EDIT_FORMATS::G_SHORT(typed, 7) == ASPECT_LIMIT_TEXT(limit)) return limit;
  }
  return typed;
}

void MAGPH(cplx Z, float& MAG, float& PHASE) {
  const float x = Z.real(), y = Z.imag();
  MAG = CABS(Z);
  // On the axes the exact angles, not the arctangent's rounding.
  if (x != 0.0f && y != 0.0f) {
    PHASE = std::atan2(y, x) * DEGREES_PER_RADIAN;
  } else if (x != 0.0f) {
    PHASE = x > 0.0f ? 0.0f : 180.0f;
  } else if (y != 0.0f) {
    PHASE = y > 0.0f ? 90.0f : -90.0f;
  } else {
    PHASE = 0.0f;
  }
}

//----------------------------------------------------------------------------
// Display units
//----------------------------------------------------------------------------

float SHOWN_FREQUENCY(float mhz) { return UNITSFREQ == 2 ? mhz / 1000.0f : mhz; }
std::string FREQUENCY_TEXT(float mhz) {
  return EDIT_FORMATS::G_SHORT(SHOWN_FREQUENCY(mhz), 7) + (UNITSFREQ == 2 ? " GHz" : " MHz");
}
float STORED_FREQUENCY(float shown) { return UNITSFREQ == 2 ? shown * 1000.0f : shown; }
float SHOWN_LENGTH(float metres) { return UNITSFREQ == 2 ? metres * 100.0f : metres; }
float STORED_LENGTH(float shown) { return UNITSFREQ == 2 ? shown * 0.01f : shown; }
// Example: 3.0e8 m/s shows as 300 m/us, or as 30 cm/ns with GHz.
float SHOWN_SPEED(float metresPerSecond) { return metresPerSecond * (UNITSFREQ == 2 ? 1.0e-7f : 1.0e-6f); }
float STORED_SPEED(float shown) { return shown * (UNITSFREQ == 2 ? 1.0e7f : 1.0e6f); }
float SHOWN_VOLTAGE(float rms) { return UNITSVOLTS == 2 ? rms * SQRT2 : rms; }
float STORED_VOLTAGE(float shown) { return UNITSVOLTS == 2 ? shown / SQRT2 : shown; }
// Example with ZY_MODE 2: 50 ohms shows as 20 mS, and the same formula turns 20 back into 50.
float SHOWN_OHMS(float ohms) { return ZY_MODE == 2 ? 1000.0f / ohms : ohms; }
float STORED_OHMS(float shown) { return ZY_MODE == 2 ? 1000.0f / shown : shown; }
cplx SHOWN_LOAD(cplx ohms) { return ZY_MODE == 2 ? CDIV(cplx(1000.0f, 0.0f), ohms) : ohms; }
cplx STORED_LOAD(cplx shown) { return ZY_MODE == 2 ? CDIV(cplx(1000.0f, 0.0f), shown) : shown; }

}  // namespace GLOBAL_VARIABLES_CLASS
