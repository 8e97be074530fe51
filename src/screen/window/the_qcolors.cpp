/*
 * Sets the drawing colour by palette index through THE_QSCREEN.
 */
#include "screen/window/the_qcolors.h"

#include "screen/window/the_qscreen.h"

namespace THE_QCOLORS {

void QBAR(int32_t index) { THE_QSCREEN::QSETVGACOLOR(index); }

}  // namespace THE_QCOLORS
