// bandivo: the Smith-chart program for KORVEX's chart files (see companion_shell.h for
// its command line).
#include "companions/bandivo.h"

int main(int argc, char** argv) { return COMPANION_SHELL::RUN(argc, argv, BANDIVO::PROGRAM()); }
