// Start-up of the screen layers, the window's menu bar, companion programs, and a new
// drawing file for every fresh picture while drawings are recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/ftext.h"

namespace QSYSTEM {

inline FText<24> COMMAND_LINE;  // the last companion command line

// Window layer, text geometry, plot mapping, stroke font, clipping (aspect 1.0), text
// cursor and status-line prompts. NOTE: the window system must be open before.
void QSYSTEM_INIT(std::string_view name);
// The menu bar: "&File" with "Print...", "Save..." and "&Exit". On this platform the
// window offers Ctrl+S (save the window image) and Ctrl+Q (the orderly exit) for them,
// and printing as nothing.
bool INITIALSETTINGS();
// Command line := program(1..n1), a blank, argument(1..n2), cut to 24 characters; runs
// it (no shell) and waits for it to end. True when it could be started; one that cannot
// is not reported.
bool QORV_LAUNCH1(std::string_view program, int32_t n1, std::string_view argument, int32_t n2);
// Where a companion program is found: in the working directory, in the running
// program's own folder, then on the PATH, its name matched in any case ("BANDIVO" finds
// "bandivo"). A name with a "/" is used as it is, and one found nowhere too.
std::string FIND_COMPANION(const std::string& name);
// While recording and for mode 0, a new drawing file "FILEn.FNR"; then TEKMODE(mode).
void AUTOTEKMODE(int32_t mode);
// Shows the plot-data file in the companion plotter and waits for it.
void LAUNCHMIKSU(const FText<14>& fileName);

}  // namespace QSYSTEM
