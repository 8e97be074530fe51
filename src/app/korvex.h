// Program driver: the program's identity, the start-up order of every module, and the
// ways out that it installs for every layer (support/program_stop.h).
#pragma once

#include <string>

#include <string_view>

#include "support/program_stop.h"

namespace KORVEX {

// Every module's defaults, in their fixed order: constants, display settings (with the
// plot layer's aspect factor), solver, schematic layout, Smith chart, frequency sweep,
// loads; and the program's pages that the analyses open (PROGRAM_PAGES).
void INITIALIZE_MODULES();

// Built-in circuit N chosen: the circuit, with the sweep range and markers it brings
// applied; FOUND is false when N names none.
void USE_TEMPLATE(bool& FOUND, int32_t N);

// Identity texts, default names, the screen layers (when a window is open), every
// module's defaults, the ways out, then the setup file of the previous run.
void START_UP();

// A circuit file of the working folder to start with (a link opened in the browser):
// read in place of the first choice on the entry page, so the main menu shows it first.
// A bare name of at most 12 characters ending in ".kvx"; one that is none, or cannot be
// read, is said and the entry page follows as usual.
inline std::string START_FILE;

// The program: start-up, then circuits chosen, solved and worked on until the user
// leaves. NOTE: the window system must be open. Does not return.
[[noreturn]] void MAIN__();

// Writes the setup file, saves the circuit in memory as "KORVEX.KVX" and ends the
// program with exit status 0. Does not return.
[[noreturn]] void GRACEFUL_EXIT();

// The setup file and "KORVEX.KVX" written as the orderly exit writes them, while the
// program goes on where it is (in the browser at every wait: the page may be reloaded or
// closed next). Nothing before START_UP has read the setup file of the previous run.
void KEEP_FILES();

// The circuit in memory solved. One that cannot be ends the program as the driver's
// stops do: a topology that cannot be solved in an orderly way after its message, a
// zero pivot at once with the circuit and settings saved first (a circuit read from a
// file is then not lost with the program).
void SOLVE_OR_STOP();

// What the driver does for each kind of stop; START_UP installs it.
[[noreturn]] void STOP_HANDLER(PROGRAM_STOP::Kind kind, std::string_view message);

}  // namespace KORVEX
