// korvex-replay SCRIPT [OUTDIR [CIRCUIT.kvx]]: the whole program on an off-screen window,
// its input taken from SCRIPT, screenshots written to OUTDIR (default: the working
// directory); with a circuit file of the working folder, KORVEX starts with it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/korvex.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/window/window_system.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: korvex-replay SCRIPT [OUTDIR [CIRCUIT.kvx]]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvex-replay: the script %s cannot be read.\n", argv[1]);
    return 2;
  }
  std::ostringstream script;
  script << in.rdbuf();
  static OFFSCREEN_WINDOW::ScriptedWindow window(script.str(), argc >= 3 ? argv[2] : "");
  if (argc == 4) KORVEX::START_FILE = argv[3];
  WINDOW_SYSTEM::OPEN(&window, window.width(), window.height(), "KORVEX");
  KORVEX::MAIN__();
}
