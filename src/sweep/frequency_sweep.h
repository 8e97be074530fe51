// Frequency sweep: the circuit solved at every frequency of a range, for one port (a
// junction: its impedance looking towards the loads and its reflection coefficient) or
// a pair of lines (the transmission loss between their forward waves); graphed against
// frequency with markers and a bandwidth snap, on a Smith chart, or handed to the
// companion programs. Frequencies in MHz.
//   item             meaning                                                 initial
//   SWEEP_START      first frequency                                         0.5 x FREQ
//   SWEEP_STOP       last frequency                                          2 x FREQ
//   SWEEP_COUNT      number of frequencies, 11..5000                         101
//   SWEEP_PARAMETER  1 Z, 2 reflection, 3 return loss, 4 VSWR,               3
//                    5 transmission loss, 6 admittance
//   SWEEP_PORT       junction whose quantities are swept                     1
//   FROM_LINE/TO_LINE lines for the transmission loss                        1, 1
//   JUNCTION_RANGE   (first, last) junction range kept in the setup file     1, 2
// Return and transmission loss are 20 log10 of a magnitude ratio, dB; -1000 stands for
// minus infinity, 1e36 for an infinite VSWR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"
#include "model/templates.h"
#include "model/tl_solver.h"

namespace FREQUENCY_SWEEP_CLASS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

inline constexpr int32_t MAX_SWEEP = 5000;
// The highest frequency a sweep takes, MHz: the circuit's own limit.
inline constexpr float MAX_FREQUENCY = TL_SOLVER_CLASS::MAX_FREQUENCY;
inline constexpr int32_t MIN_SWEEP = 11;
inline constexpr float MINUS_INFINITY_DB = -1000.0f;
inline constexpr float INFINITE_VSWR = 1.0e36f;
// A graphed point that has no value (the plot data file's own mark): the pen lifts there.
inline constexpr float NO_VALUE = 1.0e38f;

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline float SWEEP_START = 0.0f;
inline float SWEEP_STOP = 0.0f;
inline int32_t SWEEP_COUNT = 101;
inline int32_t SWEEP_PARAMETER = 3;
inline int32_t SWEEP_PORT = 1;
inline int32_t FROM_LINE = 1;
inline int32_t TO_LINE = 1;
inline FArray<int32_t, 2> JUNCTION_RANGE;

inline FArray<cplx, MAX_SWEEP> ZINSWEEP;          // impedance at the port, ohm
inline FArray<cplx, MAX_SWEEP> GAMMASWEEP;        // reflection coefficient at the port
inline FArray<float, MAX_SWEEP> TRANSMISSION_LOSS;  // dB
inline FArray<int32_t, 2> CURVE_COLOR;            // colours of curve 1 and 2
inline bool SMITH_CHOSEN = false;                 // the graph goes on a Smith chart
inline FText<40> SWEEP_TITLE;                     // the vertical axis title
inline FArray<FText<40>, 2> CURVE_NAME;           // names of the two curves

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Sweep defaults from the circuit frequency, the markers at the sweep ends, snap level 0,
// and the circuit's title lines blanked. Called once at start-up, after the circuit defaults.
void INITIALIZE_FREQ_SWEEP_CLASS();
// The sweep range and the voltage graph's markers that a built-in circuit brings.
void TAKE_TEMPLATE_SETTINGS(const TL_SOLVER_CLASS::TEMPLATE_SETTINGS& SETTINGS);
// The menu page until "Back"; the circuit frequency is the one from before on every way out.
void SWEEP_MENU();
// The form for start, stop and number of frequencies. A value that cannot be swept is
// refused with a message and the old one kept: a start or stop that is not a frequency
// above 0 and at most MAX_FREQUENCY, a stop at which the circuit cannot be solved, text
// that is no number; a count outside 11..5000 and a stop not above the start are
// corrected as before, and the message says so.
void CHANGE_FREQUENCY_RANGE();
// What one submission of the range form comes to: the range and count to keep, and the
// lines of the message that says what was refused or corrected (none when everything
// typed was taken as it stands). The texts are the fields' unreadable input, if any.
struct RANGE_SUBMISSION {
  float start, stop;
  int32_t count;
  std::vector<std::string> said;
};
RANGE_SUBMISSION SUBMITTED_RANGE(float typedStart, float typedStop, int32_t typedCount, const FText<40>& startText,
                                 const FText<40>& stopText, const FText<40>& countText);
// Whether a stored range can be swept at all: 0 < start < stop <= MAX_FREQUENCY.
bool USABLE_RANGE(float start, float stop);
// Runs the sweep into ZINSWEEP, GAMMASWEEP and TRANSMISSION_LOSS; Z0 := the port's
// reference impedance. False, after a message naming the frequency, when the circuit
// cannot be solved at one of them. NOTE: leaves FREQ at the last frequency swept.
bool FIND_SWEEP_DATA(float& Z0);
// Runs the sweep, derives the quantity and graphs it (or writes it for the plotter).
void MAKE_SWEEP_GRAPH();
// What the vertical limits of a sweep graph came to.
enum AxisOutcome : int32_t { AXES_FOUND, ALL_MATCHED, NO_TRANSMISSION, NOT_INCREASING, NO_VALUES };
// The vertical limits for DATA1 (and DATA2) of the sweep's quantity, points at 0 Hz left
// out; nothing to draw for a port matched everywhere or lines with no transmission.
AxisOutcome VERTICAL_AXIS_LIMITS(int32_t NCURVES, float& LO, float& HI);
// Axis limits, axes and curve(s), then the marker menu.
void PLOT_FREQ_SWEEP(int32_t NCURVES);
void PLOT_FREQ_CURVE(int32_t K);
// Writes "SWEEP.MKU" with one or two curves.
void MAKE_SWEEP_MKU_FILE(int32_t NCURVES);
// Writes "KORVEX.BDV" and "KORVEX.GAM" and starts BANDIVO on them.
void RUN_BANDIVO();
// The frequency of sweep point i (1..SWEEP_COUNT), MHz.
float SWEEP_FREQUENCY(int32_t i);

}  // namespace FREQUENCY_SWEEP_CLASS
