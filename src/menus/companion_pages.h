// The pages about companion programs and drawing files: a new drawing file for every
// fresh picture while drawings are recorded, the plotter's page, and what a companion
// that failed said (the screen layer starts companions and reports back, QSYSTEM).
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/plot/qsystem.h"
#include "support/ftext.h"

namespace QSYSTEM {

// Adds the lines of FAILURE_LINES for the last companion to the message page being built.
void SHOW_FAILURE(std::string_view program);
// While recording and for mode 0, a new drawing file "FILEn.FNR"; then TEKMODE(mode).
void AUTOTEKMODE(int32_t mode);
// Shows the plot-data file in the companion plotter and waits for it.
void LAUNCHMIKSU(const FText<14>& fileName);

}  // namespace QSYSTEM
