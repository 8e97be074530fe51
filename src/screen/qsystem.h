// Start-up of the screen layers, in order, on the window the window system opened.
#pragma once

#include <string_view>

namespace QSYSTEM {

// Window layer, text geometry, plot mapping, text cursor and status-line prompts.
// NOTE: the window system must be open (WINDOW_SYSTEM::OPEN) before.
void QSYSTEM_INIT(std::string_view name);

}  // namespace QSYSTEM
