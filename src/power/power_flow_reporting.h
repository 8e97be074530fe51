// Power flow reports: the schematic with a button on every line, load and the
// generator; a click highlights the element and reports beside it the voltage, current,
// power and impedance at the generator terminals, at both ends of a line (with its
// forward and backward waves) or at a load, in the units and number forms the settings
// choose. Values come in r.m.s.; with r.m.s. phasors no factor 1/2 enters the powers.
//   band of a magnitude m     format   number    unit
//   above 10000               E14.6    m         volts / amps
//   1000..10000               F10.0    m
//   100..1000                 F10.1    m
//   10..100                   F10.2    m
//   1..10                     F10.3    m         (a power of 1 W or less: milliwatts)
//   0.1..1                    F10.1    1000 m    millivolts / milliamps
//   0.01..0.1, 0.001..0.01, 0.0001..0.001   F10.2, F10.3, F10.4 of 1000 m
//   0.0001 or less            E14.6    1000 m
#pragma once

#include <cstdint>
#include <string>

#include "support/complex.h"

namespace POWER_FLOW_REPORTING_CLASS {

// The menu until "Back".
void POWER_FLOW_MENU();
// Its page: the schematic and the buttons (1 "Back", 2 "Change the settings.", the
// lines, the loads, "Generator").
void DRAW_POWER_FLOW_MENU_PAGE();
// One report on the current page.
void GENERATOR_POWER_FLOW();
void LINE_POWER_FLOW(int32_t I);
void LOAD_POWER_FLOW(int32_t K);

// The report lines, written at (X, Y) in size 8; the *_TEXT forms give the line only.
void WRITE_VOLTAGE(float VMAG, float VPHASE, float X, float Y);
void WRITE_CURRENT(float IMAG, float IPHASE, float X, float Y);
void WRITE_SOURCE_VOLTAGE(float VS, float X, float Y);
void WRITE_POWER(float P, float X, float Y);
std::string VOLTAGE_TEXT(float VMAG, float VPHASE);
std::string CURRENT_TEXT(float IMAG, float IPHASE);
std::string SOURCE_VOLTAGE_TEXT(float VS);
std::string POWER_TEXT(float P);
// A complex r.m.s. voltage as text (rectangular or magnitude/angle as the settings say)
// and its unit word, "volts" or "millivolts".
void MAKE_COMPLEX_NUMBER_STRING(cplx C, std::string& TEXT, std::string& UNITS);
// The wave-amplitude line of a line report: "V+=" a ";V-=" b, the unit, RMS or amplitude.
// NOTE: when a and b fall in different bands both are written in the larger one's unit.
std::string WAVES_TEXT(cplx a, cplx b);

}  // namespace POWER_FLOW_REPORTING_CLASS
