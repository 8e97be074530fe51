// Colour by the program's colour index.
#pragma once

#include <cstdint>

namespace THE_QCOLORS {

// The drawing colour from the 16-colour table.
void QBAR(int32_t index);

}  // namespace THE_QCOLORS
