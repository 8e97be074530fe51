// miksu: the plotter for KORVEX's plot data files (see companion_shell.h for its command line).
#include "companions/miksu.h"

int main(int argc, char** argv) { return COMPANION_SHELL::RUN(argc, argv, MIKSU::PROGRAM()); }
