// KORVEX in a window; or, with --check, the grading of a class's answers to an exercise,
// with no window and no display.
#include <cstdio>
#include <string>

#include "app/korvex.h"
#include "exercises/exercise_check.h"
#include "screen/window/backends/platform_window.h"

int main(int argc, char** argv) {
  int32_t status = 0;
  std::string out, err;
  if (EXERCISE_CHECK::CHECK_COMMAND(argc, argv, status, out, err)) {
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
  }
  // korvex CIRCUIT.kvx: start with that circuit of the working folder.
  if (argc == 2 && argv[1][0] != '-') KORVEX::START_FILE = argv[1];
  std::string why;
  if (!PLATFORM_WINDOW::OPEN("KORVEX", why)) {
    std::fprintf(stderr, "korvex: no display can be opened (%s); korvex-replay runs KORVEX without one.\n",
                 why.c_str());
    return 1;
  }
  KORVEX::MAIN__();
}
