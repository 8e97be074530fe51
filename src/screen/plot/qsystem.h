// Start-up of the screen layers, the window's menu bar, and companion programs started
// and waited for (their pages are in menus/companion_pages.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ftext.h"

namespace QSYSTEM {

inline FText<24> COMMAND_LINE;  // the last companion command line

// How the last companion program ended.
struct LAUNCH_RESULT {
  bool started = false;
  int32_t status = 0;   // its exit status; 128 + the signal when a signal ended it
  std::string errors;   // what it wrote on its standard error
};
inline LAUNCH_RESULT LAST_LAUNCH;

// Window layer, text geometry, plot mapping, stroke font, clipping (aspect 1.0), text
// cursor and status-line prompts. NOTE: the window system must be open before.
void QSYSTEM_INIT(std::string_view name);
// The menu bar: "&File" with "Print...", "Save..." and "&Exit". On this platform the
// window offers Ctrl+S (save the window image) and Ctrl+Q (the orderly exit) for them,
// and printing as nothing.
bool INITIALSETTINGS();
// Command line := program(1..n1), a blank, argument(1..n2), cut to 24 characters; runs
// it (no shell) and waits for it to end, the window kept alive meanwhile (a close request
// ends the companion, then the program in order). True when it could be started; one
// that cannot is not reported. How it ended is in LAST_LAUNCH; its standard error is
// also passed on to the program's own.
bool QORV_LAUNCH1(std::string_view program, int32_t n1, std::string_view argument, int32_t n2);
// The lines, at most 80 characters each, that tell how a companion that failed ended:
// "MIKSU stopped with status 2:" and the first lines of its standard error. None when it
// ended with status 0 (or could not be started).
std::vector<std::string> FAILURE_LINES(const LAUNCH_RESULT& result, std::string_view program);
// Where a companion program is found: in the working directory, in the running
// program's own folder, then on the PATH, its name matched in any case ("BANDIVO" finds
// "bandivo"). A name with a "/" is used as it is, and one found nowhere too.
std::string FIND_COMPANION(const std::string& name);

}  // namespace QSYSTEM
