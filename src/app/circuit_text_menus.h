// Property menus: frequency, generator, one line, one load, and the Touchstone file
// menu of a load. Values are shown and typed in the display units of the settings and
// stored back in the model's units:
//   frequency  MHz, or GHz (x 1/1000)          line length   m, or cm (x 100)
//   voltage    r.m.s., or amplitude (x 1.4142135)  velocity  m/us (x 1e-6), or cm/ns (x 1e-7)
//   resistance ohm, or conductance mS (1000/R) Z0 and loads  ohm, or mS (1000/Z)
#pragma once

#include <cstdint>

namespace CIRCUIT_TEXT_MENUS {

void CHANGE_FREQUENCY();
void CHANGE_GENERATOR_PROPERTIES();
void CHANGE_LINE_PROPERTIES(int32_t N);
void CHANGE_LOAD_PROPERTIES(int32_t K);
// CANCELLED is false when a Touchstone file was read for load K.
void SNP_FILE_MENU(int32_t K, bool& CANCELLED);
void ABOUT_SNP_FILES();

//----------------------------------------------------------------------------
// The red property labels of the graphics pages
//----------------------------------------------------------------------------

// Actions of the property buttons (BIG_BUTTON_MENU::ACTION), the line or load number
// in ACTION_INDEX.
inline constexpr int32_t LINE_PROPERTIES = 101;
inline constexpr int32_t LOAD_PROPERTIES = 102;
inline constexpr int32_t GENERATOR_PROPERTIES = 103;
inline constexpr int32_t FREQUENCY_PROPERTIES = 104;

// One label per line ("Line #n"), per load ("Load #n"), "Generator" and "Frequency":
// lines in a column at XJXN(1) + 800 and loads at XJXN(1) + 1600 from y = 1000 down in
// steps of 100, "Generator" at (XJXN(1), 1000) and "Frequency" below it. When a label
// would lie on what the page has drawn, or out of reach of a click, the lines and loads
// move into free columns, each filled from the top, and at last into any free place.
// NOTE: the page must have captured its drawing (TEK613::START_CAPTURE) before.
void MAKE_PROPERTY_BUTTONS();
// The same from the row `top` down (the main menu of an exercise shows its title over
// them).
void MAKE_PROPERTY_BUTTONS(float top);
// Opens the property menu of a button made by MAKE_PROPERTY_BUTTONS; false for any other.
bool CHANGE_PROPERTY(int32_t button);

}  // namespace CIRCUIT_TEXT_MENUS
