// The drawing-file viewer: a recorded picture drawn again through the plot layer.
#pragma once

#include <string>

#include "companions/companion_shell.h"
#include "companions/drawing_records.h"

namespace FENRIK {

bool LOAD(const std::string& file, std::string& error);
// The picture on a fresh page; it has no buttons of its own (keys work the page).
void DRAW(bool buttons);
// Keys: P saves a PNG, S an SVG, Q or Esc quits.
void INTERACT();
COMPANION_SHELL::Program PROGRAM();

}  // namespace FENRIK
