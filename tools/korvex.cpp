// KORVEX in a window.
#include <cstdio>
#include <string>

#include "app/korvex.h"
#include "screen/window/backends/sdl_window.h"
#include "screen/window/window_system.h"

int main() {
  static SDL_WINDOW::SdlWindow window;
  std::string why;
  if (!window.open("KORVEX", why)) {
    std::fprintf(stderr, "korvex: no display can be opened (%s); korvex-replay runs KORVEX without one.\n",
                 why.c_str());
    return 1;
  }
  WINDOW_SYSTEM::OPEN(&window, window.width(), window.height(), "KORVEX");
  KORVEX::MAIN__();
}
