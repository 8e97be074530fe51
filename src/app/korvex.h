// Program driver: the program's identity, the start-up order of every module, and the
// single orderly way out.
#pragma once

namespace KORVEX {

// NOTE: for tests and fuzzing only. When set, GRACEFUL_EXIT calls it first and it must
// not return (it throws or jumps back to the caller's harness).
inline void (*EXIT_OVERRIDE)() = nullptr;

// Identity texts, default names, the screen layers (when a window is open), every
// module's defaults in their fixed order, then the setup file of the previous run.
void START_UP();

// The program: start-up, then circuits chosen, solved and worked on until the user
// leaves. NOTE: the window system must be open. Does not return.
[[noreturn]] void MAIN__();

// Writes the setup file, saves the circuit in memory as "KORVEX.KVX" and ends the
// program with exit status 0. Does not return.
[[noreturn]] void GRACEFUL_EXIT();

}  // namespace KORVEX
