// Touchstone reader on arbitrary bytes; the first byte picks the port count. A table
// read must be whole: one S11 and one impedance per frequency, the frequencies rising.
#include "fuzz_support.h"
#include "model/touchstone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  if (size < 1) return 0;
  const int32_t ports = data[0] % 3 + 1;
  const TOUCHSTONE::READING r = TOUCHSTONE::PARSE(fuzz_text(data + 1, size - 1), ports, "f.snp");
  const TOUCHSTONE::TABLE& t = r.table;
  if (r.ok == !r.message.empty()) __builtin_trap();
  if (t.S11.size() != t.FREQMHZ.size() || t.ZLOAD.size() != t.FREQMHZ.size()) __builtin_trap();
  for (size_t i = 1; i < t.FREQMHZ.size(); ++i) {
    if (!(t.FREQMHZ[i] > t.FREQMHZ[i - 1])) __builtin_trap();
  }
  return 0;
}
