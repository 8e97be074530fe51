// The ways the program ends. Every layer names the kind of stop it needs here; the
// driver installs what each kind does at start-up (saving the setup file and the
// circuit), so that no layer below the application reaches up into it.
//   kind          what the installed driver does                      status
//   ORDERLY       its message shown and a key awaited (when there is
//                 one), setup file, "KORVEX.KVX", screen closed        0
//   FATAL_SAVED   setup file, "KORVEX.KVX", then the message          1
//   FATAL         the message, nothing saved (the screen is unusable) 1
// Without an installed handler: the message on standard error and the status only.
#pragma once

#include <string_view>

namespace PROGRAM_STOP {

enum class Kind { ORDERLY, FATAL_SAVED, FATAL };

// Must not return: it ends the process (or, in tests, throws).
using Handler = void (*)(Kind kind, std::string_view message);

// The handler every stop goes through from now on; nullptr puts the plain one back.
void INSTALL(Handler handler);
Handler INSTALLED();

// The orderly exit.
[[noreturn]] void ORDERLY();
// The orderly exit after message pages the user reads first (pages apart at a form
// feed, a page's two lines at a newline), as for a circuit that cannot be solved.
[[noreturn]] void ORDERLY_AFTER(std::string_view message);
// The circuit and settings are saved, then the message goes to standard error; status 1.
[[noreturn]] void FATAL_SAVED(std::string_view message);
// The message goes to standard error; status 1; nothing is saved.
[[noreturn]] void FATAL(std::string_view message);

}  // namespace PROGRAM_STOP
