// The Smith-chart program: a chart file's reflection coefficient on the program's own
// chart, its ends marked with their frequencies, read back by clicking.
#pragma once

#include <string>

#include "companions/chart_file.h"
#include "companions/companion_shell.h"

namespace BANDIVO {

bool LOAD(const std::string& file, std::string& error);
// The file's chart type, grid, aspect; frequencies in MHz.
void PREPARE();
// The chart of the file's type and grid, the curve, its title; with the buttons when asked.
void DRAW(bool buttons);
void INTERACT();
// The curve as a Touchstone one-port file: "# MHz S MA R" with the chart's reference
// resistance, one line per point.
bool WRITE_S1P(const std::string& path, std::string& error);
COMPANION_SHELL::Program PROGRAM();

}  // namespace BANDIVO
