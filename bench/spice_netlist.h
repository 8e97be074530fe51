// The circuit as an ngspice netlist, for comparing the sweep with a circuit simulator:
// the generator behind its resistance, a 0 V probe into junction 1, every line as a
// lossless T element (Z0, delay = length / speed), every load as a resistor (a short as
// 1 micro-ohm); an AC sweep writes the input impedance V/I at the probe to a data file
// as frequency (Hz), real part, imaginary part.
#pragma once

#include <cstdint>
#include <string>

namespace SPICE_NETLIST {

inline constexpr float SHORT_OHMS = 1.0e-6f;

// The netlist text of the circuit in memory for `count` frequencies from `startMHz` to
// `stopMHz`, its impedances written to `dataFile`; false with the reason when the
// circuit has a load a resistor cannot stand for (reactive or from a Touchstone file).
bool NETLIST(float startMHz, float stopMHz, int32_t count, const std::string& dataFile, std::string& text,
             std::string& why);
// The same with one analysis at each of the frequencies given (MHz), so that the
// simulator works at exactly the frequencies the program swept.
bool NETLIST_AT(const float* frequenciesMHz, int32_t count, const std::string& dataFile, std::string& text,
                std::string& why);

}  // namespace SPICE_NETLIST
