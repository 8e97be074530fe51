// KORVEX and its companions in the browser: one module, the program chosen by the page
// (the first argument miksu, bandivo or fenrik starts that companion on the rest;
// anything else starts KORVEX).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/korvex.h"
#include "companions/bandivo.h"
#include "companions/fenrik.h"
#include "companions/miksu.h"
#include "screen/window/backends/canvas_window.h"
#include "screen/window/backends/platform_window.h"

int main(int argc, char** argv) {
  // A program that has waited for input returns to the page, not to the runtime: only
  // an explicit exit tells the page that it ended.
  if (argc > 1) {
    const std::string program = argv[1];
    if (program == "miksu") std::exit(COMPANION_SHELL::RUN(argc - 1, argv + 1, MIKSU::PROGRAM()));
    if (program == "bandivo") std::exit(COMPANION_SHELL::RUN(argc - 1, argv + 1, BANDIVO::PROGRAM()));
    if (program == "fenrik") std::exit(COMPANION_SHELL::RUN(argc - 1, argv + 1, FENRIK::PROGRAM()));
    // "korvex NAME.kvx": a link opened, its circuit stored under that name.
    if (program == "korvex" && argc > 2) KORVEX::START_FILE = argv[2];
  }
  // Nothing is lost when the page is reloaded or closed: the setup file and "KORVEX.KVX"
  // are written at every wait, as the orderly exit would leave them.
  CANVAS_WINDOW::BEFORE_WAIT = KORVEX::KEEP_FILES;
  std::string why;
  if (!PLATFORM_WINDOW::OPEN("KORVEX", why)) {
    std::fprintf(stderr, "korvex: no window can be opened (%s).\n", why.c_str());
    std::exit(1);
  }
  KORVEX::MAIN__();
}

