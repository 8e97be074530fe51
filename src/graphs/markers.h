// Graph markers: two markers on the curve of the graph on show, each an arrow with its
// x and y read out beside the frame, the x distance between them, and a snap that moves
// both along the curve to where it crosses a typed value. Works on the graph store and
// frame of RECTANGULAR_PLOT_CLASS.
#pragma once

#include <cstdint>

#include "support/farray.h"
#include "support/ftext.h"

namespace MARKERS_CLASS {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

// x of marker 1 and 2, in the x unit of the graph on show (RECTANGULAR_PLOT_CLASS):
// the distance unit of the voltage graph (cm for template 1's 0.2 m line), MHz or GHz
// on a sweep. Kept in the setup file, so a graph of another kind brings them into its
// own range first (CHECK_MARKERS).
inline FArray<float, 2> XMARKER;
inline FArray<float, 2> YMARKER;  // curve value at each marker, in the graph's y unit
inline FArray<FText<25>, 2> XSTRING, YSTRING;  // read-out texts
inline FText<25> DELTA_TEXT;                   // XMARKER(2) - XMARKER(1)
inline float YTOL = 0.0f;         // markers at the same height, and the snap's tolerance
inline float SNAP_VALUE = 0.0f;   // the value the markers snap to

using TEXT_LINES = FArray<FText<80>, 10>;

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// The marker menu beside the graph on show; RESULT := 1 when the user asked for the
// companion plotter, 0 for "Back". MODE 1 offers the snap with the NLINE lines of
// LINES as its instructions; XNAME (9 characters) names the x difference.
void PLACE_MARKERS(int32_t& RESULT, int32_t MODE, const TEXT_LINES& LINES, int32_t NLINE, const FText<9>& XNAME);
// Keeps the markers ordered and inside the data.
void CHECK_MARKERS();
void EXCHANGE(int32_t A, int32_t B);
// Y := the first curve's value at X (linear between samples, the ends beyond them).
void FIND_DATA(float X, float& Y);
// A marker's caption "Marker #n": 9 characters of a big button.
inline constexpr float LABEL_WIDTH = 9.0f * 61.875f;
// Places the caption of marker I near its arrow and whole inside the frame.
void ADJUST(float& X, float& Y, int32_t I);
// Moves the second marker's caption (X2, Y2) a row away from the first (X1, Y1) when
// they would stand on each other, below it while that stays in the frame.
void SEPARATE(float X1, float Y1, float X2, float& Y2);
// The snap menu on the text screen.
void SNAP_MENU(const TEXT_LINES& LINES, int32_t NLINE);
// Moves X along the curve to a crossing of V; a value the curve never reaches gives a
// message and leaves X.
void FIND_SNAP_VALUE(float& X, float V);

}  // namespace MARKERS_CLASS
