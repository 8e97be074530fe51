/*
 * Gives C0 its value; until INITIALIZE_CONSTANTS runs, C0 stays zero.
 */
#include "model/physical_constants.h"

namespace PHYSICAL_CONSTANTS_CLASS {

void INITIALIZE_CONSTANTS() { C0 = 2.9979248e8f; }

}  // namespace PHYSICAL_CONSTANTS_CLASS
