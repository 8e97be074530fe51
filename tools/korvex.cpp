// KORVEX in a window.
#include <cstdio>
#include <string>

#include "app/korvex.h"
#include "screen/window/backends/platform_window.h"

int main() {
  std::string why;
  if (!PLATFORM_WINDOW::OPEN("KORVEX", why)) {
    std::fprintf(stderr, "korvex: no display can be opened (%s); korvex-replay runs KORVEX without one.\n",
                 why.c_str());
    return 1;
  }
  KORVEX::MAIN__();
}
