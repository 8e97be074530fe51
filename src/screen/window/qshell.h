// Device shell: plot-unit moves, lines and colours forwarded to the window layer, mouse
// clicks as clamped plot positions, and the text-cursor calls.
#pragma once

#include <cstdint>
#include <string_view>

namespace QSHELL {

void QMOVE(float x, float y);
void QDRAW(float x, float y);
void QCBAR(int32_t index);
void QCMODE(int32_t mode);  // no effect
void KEYINI();              // no effect
void KEYEND();              // no effect

// Waits for the left button; (x, y) := the click in plot units clamped to the
// rectangle, key := -2.
void QCURS1(float startX, float startY, float xmin, float ymin, float xmax, float ymax, float& x, float& y,
            int32_t& key);
// The same for the left (key -2) or the right button (key -1).
void QCURS2(float startX, float startY, float xmin, float ymin, float xmax, float ymax, float& x, float& y,
            int32_t& key);

// Clears the window and the character image.
void QORV_ERASE_SCREEN();
// Sets the text position and repaints that cell; outside the grid is fatal.
void QORV_CURPOS(int32_t row, int32_t column);
// n characters (at most 80) as inverse text for attribute 112 or 15, else normal text.
void QORV_CURTEXT(std::string_view text, int32_t n, int32_t attribute);

}  // namespace QSHELL
