// The stroke font: glyph table, font state and the renderer.
// A glyph is a narrowing count w and point bytes: x in the high 4 bits, y in the low 4
// (values above 10 stand for value - 16); x = 10 lifts the pen. A glyph cell is 6 units
// wide and 9 high; each narrowing count takes one unit off the advance.
#pragma once

#include <cstdint>
#include <string_view>

namespace THE_QCHARACTERS {

inline float HORIZONTAL_UNIT = 5.0f, VERTICAL_UNIT = 7.0f;
inline float SPACING_X = 40.0f, SPACING_Y = 0.0f;
inline float PLANE_SINE = 0.0f, PLANE_COSINE = 1.0f;
inline bool PROPORTIONAL = true;

// Units 5 and 7, upright plane, spacing (40, 0).
void QCHARINIT();
// Glyph number of a character code (85: no strokes).
int32_t GLYPH_NUMBER(unsigned char c);
// Narrowing count and point bytes of a glyph (0xA0 bytes are pen lifts).
std::string_view GLYPH_POINTS(int32_t glyph, int32_t& narrowing);
// Draws |n| characters from the pen position through the clipping layer; a NUL ends
// the text early; a negative n only advances the pen.
void RENDER(int32_t n, std::string_view text);

}  // namespace THE_QCHARACTERS
