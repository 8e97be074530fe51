// Plot data file reader (the plotter's) on arbitrary bytes.
#include <string_view>

#include "companions/plot_data_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  PLOT_DATA_FILE::PlotData p;
  std::string error;
  PLOT_DATA_FILE::READ(std::string_view(reinterpret_cast<const char*>(data), size), "f.mku", p, error);
  return 0;
}
