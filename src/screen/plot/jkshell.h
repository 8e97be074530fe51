// The clipping layer: keeps the pen and clips every line to the zoom window (the
// standard screen). Clip-rectangle edges: 1 right, 2 top, 3 left, 4 bottom.
#pragma once

#include <cstdint>
#include <string_view>

namespace JKSHELL {

inline float PEN_X = 0.0f, PEN_Y = 0.0f;
inline int32_t CLIP_FLAG = -1;  // clipping on when the lowest bit is 1
inline float ZOOM_XMIN = -2350.0f, ZOOM_YMIN = -1250.0f, ZOOM_XMAX = 2350.0f, ZOOM_YMAX = 1250.0f;
inline float LAST_X = 0.0f, LAST_Y = 0.0f;  // the clipper's last point

// A clip rectangle and the line the clipper draws of a segment.
struct ClipRect {
  float xmin, ymin, xmax, ymax;
};
// The visible part (E1, E2) of the segment P-Q; false when nothing of it is visible
// (also when an end is no finite number).
bool CLIP_SEGMENT(const ClipRect& r, float x0, float y0, float x1, float y1, float& ex0, float& ey0, float& ex1,
                  float& ey1);

// Colour 7, zoom window := standard screen, clipping on.
void JINIT();
void JCLIP(int32_t flag);
void ZOOMINIT(float xmin, float ymin, float xmax, float ymax);
void JMOVE(float x, float y);
// Line from the pen to (x, y), clipped while clipping is on; the pen moves there.
void JDRAW(float x, float y);
void JCRPOS(float& x, float& y);
void JOPEN(int32_t mode);
void JCLOSE(int32_t i);
void JCHSIZ(float horizontal, float vertical);
void JCHSPC(float x, float y);
void JCHPLN(float sine, float cosine);
void JTEXT(int32_t count, std::string_view text);
void JCMODE(int32_t mode);
void JCBAR(int32_t index);
void JPROPO(int32_t);

}  // namespace JKSHELL
