// The program's own pages that the analyses' pages open: the circuit's property labels
// and their menus (the Smith chart menu shows them), and the settings page (the power
// flow menu offers it). The driver installs them at start-up, as it installs the ways
// out, so that no analysis reaches up into the program.
#pragma once

#include <cstdint>

namespace PROGRAM_PAGES {

// Draws the red property labels of the circuit beside the schematic.
inline void (*MAKE_PROPERTY_BUTTONS)() = nullptr;
// Opens the property menu of a button made by MAKE_PROPERTY_BUTTONS; false for any other.
inline bool (*CHANGE_PROPERTY)(int32_t button) = nullptr;
// The settings page; returns on "Back".
inline void (*SETTINGS_MENU)() = nullptr;

}  // namespace PROGRAM_PAGES
