#include "support/spawn.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

#if defined(__EMSCRIPTEN__)
// In the browser a program is a page of the same module over this one: the page script
// starts it (0 when it knows no such program) and tells when it has ended, writing what
// it said on its standard error into the file behind errorFd.
EM_JS(int, korvex_start_program, (const char* words, int errorFd), {
  const page = Module["korvexPage"];
  const stream = errorFd >= 0 ? FS.getStream(errorFd) : null;
  return page ? page.startProgram(JSON.parse(UTF8ToString(words)), stream ? stream.path : null) : 0;
});
EM_ASYNC_JS(int, korvex_wait_program, (int pid), {
  const page = Module["korvexPage"];
  return page ? await page.waitProgram(pid) : 1;
});
#endif

namespace SPAWN {

#if defined(__EMSCRIPTEN__)
bool START(std::vector<std::string> args, int& pid, int errorFd) {
  std::string words = "[";
  for (const std::string& a : args) {
    words += words.size() > 1 ? ",\"" : "\"";
    for (char c : a) {
      if (c == '"' || c == '\\') words += '\\';
      if (static_cast<unsigned char>(c) >= 0x20) words += c;
    }
    words += '"';
  }
  words += "]";
  pid = korvex_start_program(words.c_str(), errorFd);
  return pid > 0;
}

int WAIT(int pid) { return korvex_wait_program(pid); }

int EXIT_STATUS(int waitStatus) { return (waitStatus >> 8) & 0xFF; }
#else
bool START(std::vector<std::string> args, int& pid, int errorFd) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  pid = started ? static_cast<int>(child) : 0;
  return started;
}

int WAIT(int pid) {
  int status = 0;
  while (waitpid(static_cast<pid_t>(pid), &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return EXIT_STATUS(status);
}

int EXIT_STATUS(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 0;
}

#endif

}  // namespace SPAWN
