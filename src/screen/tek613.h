// Plot coordinate layer: pictures in plot units, optionally recorded into drawing files.
#pragma once

#include <cstdint>

namespace TEK613 {

inline int32_t RECORDING = 0;  // 1 while drawings are recorded into the drawing file
inline float ASPECT = 1.0f;    // factor on every vertical plot coordinate

}  // namespace TEK613
