#include "model/global_variables.h"

#include <cmath>

namespace GLOBAL_VARIABLES_CLASS {

void INITIALIZE_GLOBAL_VARIABLES() {
  // Also the plot layer's aspect factor, which shares this value.
  ASPECT_RATIO = 1.03f;
  UNITSFREQ = 1;
  UNITSVOLTS = 2;
  ZY_MODE = 1;
  FLAGCOMP = 1;
}

bool USABLE_ASPECT_RATIO(float ratio) { return ratio > 0.0f && ratio <= MAX_ASPECT_RATIO; }

void MAGPH(cplx Z, float& MAG, float& PHASE) {
  const float x = Z.real(), y = Z.imag();
  MAG = CABS(Z);
  // On the axes the exact angles, not the arctangent's rounding.
  if (x != 0.0f && y != 0.0f) {
    PHASE = std::atan2(y, x) * 57.29578f;
  } else if (x != 0.0f) {
    PHASE = x > 0.0f ? 0.0f : 180.0f;
  } else if (y != 0.0f) {
    PHASE = y > 0.0f ? 90.0f : -90.0f;
  } else {
    PHASE = 0.0f;
  }
}

}  // namespace GLOBAL_VARIABLES_CLASS
