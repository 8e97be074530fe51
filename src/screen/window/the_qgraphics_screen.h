// Plot units to pixels, and the saved screen images of the graphics page.
// The standard screen is u -2350..2350, v -1250..1250 (v upward); v = 1250 maps to
// pixel row 0 and v = -1250 to the graphics bottom; u = 0 is the window's centre line.
#pragma once

#include <cstdint>

namespace THE_QGRAPHICS_SCREEN {

inline float XSCALE = 1.0f, XOFFSET = 0.0f, YSCALE = -1.0f, YOFFSET = 0.0f;
inline float PLOT_U = 0.0f, PLOT_V = 0.0f;  // the plot position of QPLOT / QVECT

// The four mapping coefficients from the window size (square pixels; a window too
// narrow for the standard screen gets 0.95 W / 4700 on both axes).
void QINITIALIZE_GRAPHICS_SCREEN();
void QSCALE(float u, float v, int32_t& x, int32_t& y);
void UVTOXY(float u, float v, int32_t& x, int32_t& y);
void QXYTOUV(int32_t x, int32_t y, float& u, float& v);
void QPLOT(float u, float v);
void QVECT(float u, float v);
// Leaves the graphics page: waits for a key first when flag is 0, saves the image, clears.
void QFLUSH(int32_t flag);
// Enters the graphics page: clears; mode 1 puts the saved image back.
void QMODE(int32_t mode);
void QPASTESCREEN();
void QCOPYSCREEN();
void QRESTORESCREEN();

}  // namespace THE_QGRAPHICS_SCREEN
