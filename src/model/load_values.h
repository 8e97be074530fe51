// Per-load frequency data: each of the 10 loads is a constant impedance or a table of
// impedances against frequency taken from a Touchstone file. The solver asks for the
// load impedance at the working frequency through FIND_SNP_LOAD_VALUE.
//   field           meaning                                              initial
//   SNP_FILE_NAME   Touchstone file name, 20 characters                  blank
//   CONSTANT_LOAD   true: the load is the constant ZLOAD(1)              true
//   SNP_COUNT       number of frequencies read                           0
//   FREQMHZ         frequencies, MHz, ascending                          0
//   S11             reflection coefficient per frequency                 0
//   ZLOAD           impedance per frequency, ohm; (1) holds the constant 50 + j0
//   R_REFERENCE     reference resistance of the file, ohm                50
// NOTE: the record's ZLOAD table is not the circuit's ZLOAD array.
// The Touchstone files themselves are read in model/touchstone.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/circuit.h"
#include "support/complex.h"
#include "support/farray.h"

namespace LOAD_VALUES {

// The ten load records, part of the circuit value.
inline FArray<LOAD_RECORD, MAX_LOADS>& ZLOADVAR = TL_SOLVER_CLASS::CIRCUIT.ZLOADVAR;

// All ten records to their initial values. Called once at start-up.
void INITIALIZE_LOADS();
// Reads the Touchstone file named in record k into it; ERR := 0, or -1 with the reason in
// MESSAGE for the caller to show (the record then keeps its previous table). The name
// is kept without its blanks either way.
void READ_SNP_FILE(int32_t k, int32_t& ERR, std::string& MESSAGE);
// The same for any record.
void SNP_FILE_READER(LOAD_RECORD& record, int32_t& ERR, std::string& MESSAGE);

// Stores Z as the constant value of load k.
void SET_SNP_LOAD_VALUE(int32_t k, cplx Z);
// Z := impedance of load k at frequency f (MHz): the constant, or the table
// interpolated linearly in impedance and held constant beyond its ends.
void FIND_SNP_LOAD_VALUE(float f, int32_t k, cplx& Z);

}  // namespace LOAD_VALUES
