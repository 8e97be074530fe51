/*
 * Sends every kind of stop through one function: an installed handler takes over completely,
 * otherwise the message goes to standard error and the process exits with 0 for ORDERLY and 1
 * otherwise.
 */
#include "support/program_stop.h"

#include <cstdio>
#include <cstdlib>

namespace PROGRAM_STOP {

namespace {

Handler HANDLER = nullptr;

[[noreturn]] void stop(Kind kind, std::string_view message) {
  if (HANDLER != nullptr) {
    HANDLER(kind, message);
    // Aborting keeps the [[noreturn]] promise of the callers even when a handler returns.
    std::abort();  // a handler that returns is a harness fault
  }
  if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(kind == Kind::ORDERLY ? 0 : 1);
}

}  // namespace

void INSTALL(Handler handler) { HANDLER = handler; }
Handler INSTALLED() { return HANDLER; }

void ORDERLY() { stop(Kind::ORDERLY, {}); }
void ORDERLY_AFTER(std::string_view message) { stop(Kind::ORDERLY, message); }
void FATAL_SAVED(std::string_view message) { stop(Kind::FATAL_SAVED, message); }
void FATAL(std::string_view message) { stop(Kind::FATAL, message); }

}  // namespace PROGRAM_STOP
