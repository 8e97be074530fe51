// A full text page: erase, then 25 rows of 80 characters through TEXT, at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <string>

#include "screen/window/backends/offscreen_window.h"
#include "screen/plot/qsystem.h"
#include "screen/window/text_menus.h"
#include "screen/window/window_system.h"

namespace {

// Each pass erases the screen, then writes the same line at column 1 of rows 1 to 25;
// DoNotOptimize keeps the framebuffer writes.
void BM_FullTextPage(benchmark::State& state) {
  OFFSCREEN_WINDOW::ScriptedWindow window("size 1920 1080\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1920, 1080, "KORVEX");
  QSYSTEM::QSYSTEM_INIT("KORVEX");
  std::string line;
  // Steps through 90 printable characters from '!' in strides of 7: i=0 gives '!' and i=1 gives
  // '('.
  for (int i = 0; i < 80; ++i) line.push_back(static_cast<char>('!' + (i * 7) % 90));
  for (auto _ : state) {
    TEXT_MENUS::ERASE();
    for (int row = 1; row <= 25; ++row) {
      TEXT_MENUS::CURPOS(row, 1);
      TEXT_MENUS::TEXT(line, 80);
    }
    benchmark::DoNotOptimize(WINDOW_SYSTEM::FRAMEBUFFER.data());
  }
  WINDOW_SYSTEM::CLOSE();
}
BENCHMARK(BM_FullTextPage)->Unit(benchmark::kMillisecond);

}  // namespace
