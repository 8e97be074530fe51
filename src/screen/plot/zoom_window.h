// A second clip rectangle for curves inside graph axes, drawn through the plot layer
// (so that clipped curves are recorded too).
#pragma once

namespace ZOOM_WINDOW {

inline float CLIP_XMIN = -1880.0f, CLIP_YMIN = -1248.0f, CLIP_XMAX = 1870.0f, CLIP_YMAX = 1245.0f;
inline float LAST_X = 0.0f, LAST_Y = 0.0f;

void ZOOMCLIP(float xmin, float ymin, float xmax, float ymax);
// Last point := (x, y); nothing is drawn.
void PLT(float x, float y);
// The part of the segment from the last point to (x, y) inside the rectangle.
void VCT(float x, float y);

}  // namespace ZOOM_WINDOW
