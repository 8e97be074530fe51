// The settings page and the aspect-ratio form of the display settings.
#pragma once

namespace GLOBAL_VARIABLES_CLASS {

// The settings page; returns on "Back".
void SETTINGS_MENU();
// The aspect-ratio form; returns on "Continue...".
void GET_ASPECT_RATIO();

}  // namespace GLOBAL_VARIABLES_CLASS
