// Touchstone reader on arbitrary bytes; the first byte picks the port count.
#include "fuzz_support.h"
#include "model/load_values.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  if (size < 1) return 0;
  static const char* const NAMES[3] = {"f.s1p", "f.s2p", "f.s3p"};
  const char* name = NAMES[data[0] % 3];
  fuzz_write_file(name, data + 1, size - 1);
  LOAD_VALUES::LOAD_RECORD& record = LOAD_VALUES::ZLOADVAR(1);
  record.SNP_FILE_NAME = name;
  int32_t err = 0;
  try {
    std::string why;
    LOAD_VALUES::SNP_FILE_READER(record, err, why);
  } catch (const OrderlyExit&) {
  }
  if (err == 0 && record.SNP_COUNT > 0) {
    cplx z;
    record.CONSTANT_LOAD = false;
    LOAD_VALUES::FIND_SNP_LOAD_VALUE(record.FREQMHZ(1) * 1.5f, 1, z);
  }
  return 0;
}
