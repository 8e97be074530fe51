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
#include <vector>

#include "bench_support.h"
#include "app/korvex.h"
#include "app/user_interface.h"
#include "menus/big_button_menu.h"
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

// A window that shows every frame as a real one does (the whole framebuffer uploaded)
// and delivers a burst of typed keys, then a click on a button.
class BurstWindow : public WINDOW_SYSTEM::Backend {
 public:
  BurstWindow(int32_t keys, int32_t x, int32_t y) : keys_(keys), x_(x), y_(y) {}
  void present(const uint32_t* pixels, int32_t width, int32_t height) override {
    shown_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    ++frames;
  }
  WINDOW_SYSTEM::Event next_event(WINDOW_SYSTEM::Wait) override {
    WINDOW_SYSTEM::Event e;
    if (keys_-- > 0) {
      e.kind = WINDOW_SYSTEM::Event::KEY;
      e.key = 'a';
    } else {
      e.kind = WINDOW_SYSTEM::Event::BUTTON;
      e.button = 1;
      e.x = x_;
      e.y = y_;
    }
    return e;
  }
  int32_t frames = 0;

 private:
  int32_t keys_, x_, y_;
  std::vector<uint32_t> shown_;
};

// 600 typed keys reach the main menu of the largest circuit, which waits for a click
// and ignores them; then a click on its first button. The time until the click is taken.
void BM_IgnoredKeysDrained(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow drawing("size 1920 1080\n", "");
  WINDOW_SYSTEM::OPEN(&drawing, 1920, 1080, "KORVEX");
  load_built_in_circuit(23);
  USER_INTERFACE_CLASS::DRAW_MAIN_MENU_PAGE();
  WINDOW_SYSTEM::Caption button;
  for (const WINDOW_SYSTEM::Caption& c : WINDOW_SYSTEM::CAPTIONS) {
    if (c.kind == WINDOW_SYSTEM::CaptionKind::BIG_BUTTON) {
      button = c;
      break;
    }
  }
  int32_t frames = 0;
  for (auto _ : state) {
    BurstWindow burst(600, button.x, button.y);
    WINDOW_SYSTEM::OPEN(&burst, 1920, 1080, "KORVEX");
    USER_INTERFACE_CLASS::DRAW_MAIN_MENU_PAGE();
    int32_t number = 0;
    BIG_BUTTON_MENU::GET_BUTTON_PRESS(number);
    benchmark::DoNotOptimize(number);
    frames = burst.frames;
    WINDOW_SYSTEM::CLOSE();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_IgnoredKeysDrained)->Unit(benchmark::kMillisecond);

}  // namespace
