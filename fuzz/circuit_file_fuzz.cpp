// Circuit-file reader on arbitrary bytes, then a save of whatever was read.
#include "app/setup_file.h"
#include "fuzz_support.h"
#include "menus/the_file_name.h"
#include "model/load_values.h"
#include "model/tl_solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  fuzz_write_file("f.kvx", data, size);
  TL_SOLVER_CLASS::ZERO_TL_DATA();
  LOAD_VALUES::INITIALIZE_LOADS();
  THE_FILE_NAME::DIRECTORY = "";
  THE_FILE_NAME::FILE_NAME = "f.kvx";
  bool ok = false;
  try {
    SETUP_FILE_CLASS::READ_PROBLEM(ok);
    THE_FILE_NAME::FILE_NAME = "out.kvx";
    SETUP_FILE_CLASS::SAVE_PROBLEM();
  } catch (const OrderlyExit&) {
  }
  return 0;
}
