// Display settings. They never change the stored model values (MHz, metres, ohms,
// volts r.m.s.), only how menus and reports show and take them.
//   setting       values                                              setup-file keyword
//   UNITSFREQ     1 MHz and metres, 2 GHz and centimetres             "UNITSFREQ: "
//   UNITSVOLTS    1 r.m.s., 2 amplitudes (r.m.s. x 1.4142135)         "UNITSVOLTS:"
//   ZY_MODE       1 impedance (ohm), 2 admittance (mS, 1000/Z)        "FLAGIMPED: "
//   FLAGCOMP      1 real/imaginary, 2 magnitude/angle                 "FLAGCOMP:  "
//   ASPECT_RATIO  screen aspect correction, the plot layer's factor    "ASPECT"
//                 (kept by the plot layer; see app/display_settings.h)
#pragma once

#include <cstdint>

#include <string>

#include "support/complex.h"

namespace GLOBAL_VARIABLES_CLASS {

inline int32_t UNITSFREQ = 1;
inline int32_t UNITSVOLTS = 2;
inline int32_t ZY_MODE = 1;
inline int32_t FLAGCOMP = 1;
inline constexpr float DEFAULT_ASPECT_RATIO = 1.03f;
// The largest aspect ratio that keeps the lowest menu entries (at y = -1100) on the
// screen, where a click can reach them.
inline constexpr float MAX_ASPECT_RATIO = 1250.0f / 1100.0f;
// The smallest: below it the pages are squashed until entries crowd into a few pixel
// rows and a click picks an entry that is not under the pointer.
inline constexpr float MIN_ASPECT_RATIO = 0.5f;

// True for an aspect ratio the pages can be drawn and used with: MIN_ASPECT_RATIO to
// MAX_ASPECT_RATIO.
bool USABLE_ASPECT_RATIO(float ratio);
// A limit of the aspect ratio as a message names it: the digits that, typed, give it.
std::string ASPECT_LIMIT_TEXT(float limit);
// A typed ratio that reads as a limit at the message's digits is that limit (1.136364
// is the largest); any other stays as typed.
float SNAPPED_ASPECT_RATIO(float typed);

// Sets the display settings to their defaults. Called once at start-up.
void INITIALIZE_GLOBAL_VARIABLES();

// MAG = |Z|; PHASE = angle of Z in degrees (-180..180], exact on the axes.
void MAGPH(cplx Z, float& MAG, float& PHASE);

//----------------------------------------------------------------------------
// Display units: each quantity as shown and typed, and back to its stored unit
//----------------------------------------------------------------------------

inline constexpr float SQRT2 = 1.4142135f;  // amplitude / r.m.s.

// Frequency: MHz, or GHz (UNITSFREQ 2).
float SHOWN_FREQUENCY(float mhz);
// A frequency as a message names it, in the unit in use: "450 MHz", "2.4 GHz".
std::string FREQUENCY_TEXT(float mhz);
float STORED_FREQUENCY(float shown);
// Length: metres, or centimetres with GHz.
float SHOWN_LENGTH(float metres);
float STORED_LENGTH(float shown);
// Velocity: metres per microsecond, or cm/ns with GHz.
float SHOWN_SPEED(float metresPerSecond);
float STORED_SPEED(float shown);
// Voltage: r.m.s., or amplitude (UNITSVOLTS 2).
float SHOWN_VOLTAGE(float rms);
float STORED_VOLTAGE(float shown);
// A resistance or characteristic impedance: ohms, or millisiemens 1000/R (ZY_MODE 2).
float SHOWN_OHMS(float ohms);
float STORED_OHMS(float shown);
// A load: ohms, or millisiemens 1000/Z as a complex quotient (ZY_MODE 2).
cplx SHOWN_LOAD(cplx ohms);
cplx STORED_LOAD(cplx shown);

}  // namespace GLOBAL_VARIABLES_CLASS
