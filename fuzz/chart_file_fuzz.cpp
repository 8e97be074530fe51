// Chart file and data file readers (the Smith-chart program's) on arbitrary bytes: the
// chart file up to the first zero byte, the data file after it.
#include <string_view>

#include "companions/chart_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t split = all.find('\0');
  CHART_FILE::Chart c;
  std::string error;
  CHART_FILE::READ_CHART(all.substr(0, split), "f.bdv", c, error);
  if (split != std::string_view::npos) CHART_FILE::READ_DATA(all.substr(split + 1), "f.gam", c, error);
  return 0;
}
