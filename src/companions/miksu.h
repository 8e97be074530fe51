// The plotter: a plot data file's curves on rectangular axes, with their legends.
#pragma once

#include <string>

#include "companions/companion_shell.h"
#include "companions/plot_data_file.h"

namespace MIKSU {

bool LOAD(const std::string& file, std::string& error);
// Axes from the file's ranges (or the data's), the curves in their colours and styles,
// the legends above the frame; the buttons "PNG", "SVG" and "Quit" when asked.
void DRAW(bool buttons);
void INTERACT();
COMPANION_SHELL::Program PROGRAM();

}  // namespace MIKSU
