// Setup-file reader on arbitrary bytes, then a write of the settings read.
#include "app/setup_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  SETUP_FILE_CLASS::USE_SETUP(fuzz_text(data, size));
  SETUP_FILE_CLASS::WRITE_SETUP_FILE();
  return 0;
}
