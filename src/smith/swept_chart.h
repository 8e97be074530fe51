// The swept reflection coefficient on the Smith chart (the sweep's chart page and the
// chart program): the curve, its buttons and the read-out of a picked point.
#pragma once

#include <cstdint>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace SMITH_CHART_CLASS {

inline constexpr int32_t MAX_CURVE_POINTS = 5000;
using CURVE_FREQUENCIES = FArray<float, MAX_CURVE_POINTS>;
using CURVE_GAMMAS = FArray<cplx, MAX_CURVE_POINTS>;

// The readout of a picked point: six lines at (-1700, -600) 80 apart, and the
// frequency label of the point.
inline FArray<FText<27>, 6> READOUT;
inline FText<12> POINT_FREQUENCY;

// The curve in LOCUS_COLOUR with crosses and frequencies at both ends.
void DRAW_SMITH_CHART_CURVE(const CURVE_FREQUENCIES& f, const CURVE_GAMMAS& g, int32_t n);
// Buttons and clicks on the curve; REDRAW := 1 for the grid or chart-type button, 0 for "Back".
void WRITE_SMITH_CHART_BUTTONS(int32_t& REDRAW, float Z0, const CURVE_GAMMAS& g, const CURVE_FREQUENCIES& f,
                               int32_t n);
// A click at (x, y): near the curve, the mark and frequency of the point and its
// read-out in the readout block; elsewhere nothing.
void SHOW_PICKED_POINT(float x, float y, float Z0, const CURVE_GAMMAS& g, const CURVE_FREQUENCIES& f, int32_t n);
// G and F at a click at (x, y) between samples l and m.
void ESTIMATE_GAMMA(cplx& G, float& F, int32_t l, int32_t m, float x, float y, const CURVE_GAMMAS& g,
                    const CURVE_FREQUENCIES& f, int32_t n);
// The six readout lines in a colour.
void WRITE_GAMMA_STRINGS(int32_t colour, float x, float y);
void START_LINE(float x, float y);
void FINISH_LINE(float x, float y);
void ADD_TO_LINE(float x, float y);
void WRITE_POINT_FREQUENCY(float x, float y, float frequency, FText<12>& text);
void WRITE_FREQUENCY_STRING(float frequency, FText<12>& text, float x, float y);
void ERASE_FREQUENCY_STRING(const FText<12>& text, float x, float y);
// The frequency in F8.2 with " MHz" or " GHz", left-justified.
void MAKE_FREQUENCY_STRING(float frequency, FText<12>& text);
void DISTANCE(float& d, float x1, float y1, float x2, float y2);
// "+" before the imaginary field (positions 11 to 21) unless it is negative.
void INSERT_PLUS(FText<27>& text);

}  // namespace SMITH_CHART_CLASS
