// Smith charts: the chart grid (impedance, or admittance turned through 180 degrees) in
// three densities, the locus of one line with its text panel and the interactive change
// of the line's length, the chart menu, and the matching-exercise page with a turned
// unit circle and a monitored port.
// Reflection coefficients are plotted at their own position on both chart types:
//   x = CHART_X0 + R |G| cos(arg G),  y = CHART_Y0 + R |G| sin(arg G),  R = CHART_RADIUS
#pragma once

#include <cstdint>
#include <string>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace SMITH_CHART_CLASS {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline float CHART_X0 = 450.0f;
inline float CHART_Y0 = 0.0f;
inline float CHART_RADIUS = 1050.0f;
inline int32_t GRID_DENSITY = 2;  // 1 dense, 2 sparse, 3 no grid
inline constexpr int32_t DENSE_GRID_COLOUR = 12;
inline constexpr int32_t GRID_COLOUR = 8;
inline constexpr int32_t AXIS_COLOUR = 7;
inline constexpr int32_t LOCUS_COLOUR = 4;
inline constexpr int32_t LEADER_COLOUR = 13;  // a label's leader to its point, dark blue

inline constexpr int32_t MAX_PORTS = 30;
inline FArray<FText<3>, MAX_PORTS> PORTNAME;  // "01i", "01o", ...: input and output of each line
inline int32_t PORT_COUNT = 0;
inline int32_t MONITOR_PORT = 0;         // index into PORTNAME; 0 = none (2i - 1 input, 2i output of line i)
inline float ROTATION_DISTANCE = 0.0f;   // metres
// Whether the calculations page offers "Find a match." (an exercise may hide it).
inline bool OFFER_FIND_A_MATCH = true;

// A monitored port the circuit no longer has (a new circuit was chosen) is dropped.
void KEEP_MONITOR_IN_CIRCUIT();

// The dense grid's values: the segments (start, step, end) run start + k step, k = 1,
// 2, ... while below end, in single precision.
inline constexpr int32_t MAX_GRID_VALUES = 80;
using GRID_VALUES = FArray<float, MAX_GRID_VALUES>;

//----------------------------------------------------------------------------
// The grid (chart geometry and drawing)
//----------------------------------------------------------------------------

// Admittance chart with a sparse grid. Runs after the display defaults, so it
// overrides their impedance/admittance choice.
void INITIALIZE_SMITH_CHART();
// A new page with the empty chart.
void DRAW_EMPTY_SMITH_CHART();
// Centre and radius, the grid of the current density, axes, outer circle, titles, arrow.
void SMITH_CHART_AXES();
// The circle of normalised resistance (conductance) r, labelled when LABEL is 1.
void RCIRCLE(float& r, int32_t LABEL);
// The arcs of normalised reactance (susceptance) +|x| and -|x|, labelled when LABEL is 1.
void XCIRCLE(float& x, int32_t LABEL);
// The dense grid's resistance (kind 1) or reactance (kind 2) values.
void DENSE_GRID_VALUES(int32_t kind, GRID_VALUES& values, int32_t& count);
// Plot coordinates of a reflection coefficient.
void GAMMA_TO_XY(cplx G, float& x, float& y);
// The unit circle turned about the centre through 2 BETA(i) d radians (towards the load).
void DRAW_G1_CIRCLE(int32_t i, float d);
// A line with an arrow head at (x2, y2); only the head.
void BIG_ARROW(float x1, float y1, float x2, float y2);
void BIG_ARROW_HEAD(float x1, float y1, float x2, float y2);
// Four-quadrant angle of (x, y) in degrees, exact on the axes.
void INVTAN(float x, float y, float& angle);
// a brought into -180..180.
void ANGLE_PRINCIPAL_VALUE(float a, float& b);

//----------------------------------------------------------------------------
// The chart of a line
//----------------------------------------------------------------------------

// The interactive chart of line i until "Back".
void DRAW_SMITH_CHART(int32_t i);
// Locus, arrows and text panel of line i on the current page; LOAD_ANGLE := the angle
// of the load reflection coefficient, degrees. False, with the fault said, when line i
// arrives at no junction.
bool FILL_SMITH_CHART(int32_t i, float& LOAD_ANGLE);
// LENGTH(i) so that the input reflection coefficient has the target angle, the
// solution nearest to the old length.
void RESET_LINE_LENGTH(float LOAD_ANGLE, float TARGET, int32_t i);
// "Frequency=" with the unit that suits the frequency, at (x, y).
void SMITH_WRITE_THE_FREQUENCY(float x, float y);
// z as "50.000-j25.000" (E15.7 parts from 10000 on).
std::string MAKE_COMPLEX_STRING(cplx z);
// z as "0.60000 angle   -36.0 degrees.".
std::string MAKE_MAG_AND_ANGLE_STRING(cplx z);

//----------------------------------------------------------------------------
// The menus
//----------------------------------------------------------------------------

// The chart menu: a button on every line, the chart-type switch, property labels.
void SMITH_CHART_MENU();
// The matching-exercise page: monitored port, turned unit circle.
void SMITH_CHART_CALCULATIONS();
// The chart of line i with the unit circle turned through DISTANCE and the monitored port.
void DRAW_SMITH_CHART2(int32_t i, float DISTANCE, const FText<3>& PORT);
// The form for the rotation distance (metres; centimetres shown with GHz).
void ROTATION_MENU(float& DISTANCE);
// Builds PORTNAME and writes the names on the schematic.
void DRAW_PORT_NUMBERS();
// Marks the port's reflection coefficient and writes its impedance or admittance.
void WRITE_MONITOR_VARIABLE(const FText<3>& PORT);

}  // namespace SMITH_CHART_CLASS
