#include "app/korvex.h"

#include <cstdio>
#include <cstdlib>

namespace KORVEX {

void GRACEFUL_EXIT() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(0);
}

}  // namespace KORVEX
