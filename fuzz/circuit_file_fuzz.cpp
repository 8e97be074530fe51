// Circuit-file reader on arbitrary bytes, then a save of whatever was read.
#include <string>

#include "circuit_display/circuit_graphics.h"
#include "files/circuit_file.h"
#include "fuzz_support.h"
#include "model/load_values.h"
#include "model/tl_solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  LOAD_VALUES::INITIALIZE_LOADS();
  std::string pages, fault;
  CIRCUIT_FILE::READ(fuzz_text(data, size), "f.kvx", pages, CIRCUIT_GRAPHICS_CLASS::DRAWABLE);
  CIRCUIT_FILE::WRITE("out.kvx", fault);
  return 0;
}
