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

}  // namespace CIRCUIT_TEXT_MENUS
