// Drawing file reader (the viewer's) on arbitrary bytes, and the SVG of what it read.
#include <string_view>

#include "companions/drawing_records.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_start_up();
  DRAWING_RECORDS::Drawing d;
  std::string error;
  if (DRAWING_RECORDS::READ(std::string_view(reinterpret_cast<const char*>(data), size), "f.fnr", d, error)) {
    const std::string svg = DRAWING_RECORDS::SVG(d, 1.03f);
    if (svg.empty()) __builtin_trap();
  }
  return 0;
}
