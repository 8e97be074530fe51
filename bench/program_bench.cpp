// The program as a person meets it: start-up to the entry menu, and the main menu of
// the largest circuit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "app/korvex.h"
#include "app/user_interface.h"
#include "model/templates.h"
#include "model/tl_solver.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/window/window_system.h"

extern char** environ;

namespace {

// A whole run that starts, draws the entry menu at 1920 x 1080 and leaves from it:
// the time from process start to the first complete frame, and the end after it.
void BM_StartToEntryMenu(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvex-bench-start";
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "start.replay").string();
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("size 1920 1080\nbutton Exit\n", f);
    std::fclose(f);
  }
  std::string program = KORVEX_REPLAY, scriptArg = script, out = folder.string();
  long peakKb = 0;
  for (auto _ : state) {
    char* argv[] = {program.data(), scriptArg.data(), out.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_StartToEntryMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

// Drawing the main-menu page of the N=5 bandpass filter (11 lines, 6 loads).
void BM_MainMenuPageTemplate23(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window("size 1920 1080\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  load_built_in_circuit(23);
  for (auto _ : state) {
    USER_INTERFACE_CLASS::DRAW_MAIN_MENU_PAGE();
    benchmark::DoNotOptimize(WINDOW_SYSTEM::FRAMEBUFFER.data());
  }
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_MainMenuPageTemplate23)->Unit(benchmark::kMillisecond);

}  // namespace
