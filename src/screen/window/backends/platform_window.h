// The window of the platform the program runs on: a real SDL window on the desktop, the
// page's canvas in the browser. Opening it also opens the window system on it.
#pragma once

#include <string>

namespace PLATFORM_WINDOW {

// Opens the window captioned with the program's name (KORVEX, miksu); false, with the
// reason in `why`, when there is no display to open it on.
bool OPEN(const std::string& program, std::string& why);

}  // namespace PLATFORM_WINDOW
