// fenrik: the viewer for KORVEX's drawing files (see companion_shell.h for its command line).
#include "companions/fenrik.h"

int main(int argc, char** argv) { return COMPANION_SHELL::RUN(argc, argv, FENRIK::PROGRAM()); }
