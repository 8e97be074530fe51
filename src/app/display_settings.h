// The settings page and the aspect-ratio form of the display settings.
#pragma once

#include "screen/plot/tek613.h"

namespace GLOBAL_VARIABLES_CLASS {

// The aspect ratio setting is the plot layer's own factor.
inline float& ASPECT_RATIO = TEK613::ASPECT;

// The settings page; returns on "Back".
void SETTINGS_MENU();
// The aspect-ratio form; returns on "Continue...".
void GET_ASPECT_RATIO();

}  // namespace GLOBAL_VARIABLES_CLASS
