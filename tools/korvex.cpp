// The KORVEX program in a window.
#include <cstdio>

int main() {
  std::puts("KORVEX: the circuit solver is built; the program window is not there yet.");
  return 0;
}
