// The plot layer at 1920 x 1080: clipped vectors and a page of stroke-font text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/window/backends/offscreen_window.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/window_system.h"

namespace {

struct Window {
  OFFSCREEN_WINDOW::ScriptedWindow backend{"size 1920 1080\n", ""};
  Window() {
    WINDOW_SYSTEM::OPEN(&backend, 1920, 1080, "KORVEX");
    QSYSTEM::QSYSTEM_INIT("KORVEX");
  }
  ~Window() { WINDOW_SYSTEM::CLOSE(); }
};

// 10 000 segments of mixed length in a random walk: 70 % short (5..50 units), 25 %
// medium (50..500) and 5 % long (500..4000), the long ones often leaving the screen.
void BM_ClippedVectors(benchmark::State& state) {
  Window window;
  std::vector<float> points{0.0f, 0.0f};
  uint32_t seed = 12345;
  auto uniform = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 10000; ++i) {
    const float kind = uniform();
    const float length = kind < 0.70f ? 5.0f + 45.0f * uniform()
                         : kind < 0.95f ? 50.0f + 450.0f * uniform()
                                        : 500.0f + 3500.0f * uniform();
    const float angle = 6.2831853f * uniform();
    float x = points[points.size() - 2] + length * std::cos(angle);
    float y = points[points.size() - 1] + length * std::sin(angle);
    // Walk back towards the screen once well outside it.
    if (std::fabs(x) > 3500.0f) x *= 0.3f;
    if (std::fabs(y) > 2000.0f) y *= 0.3f;
    points.push_back(x);
    points.push_back(y);
  }
  for (auto _ : state) {
    TEK613::TEKPLOT(points[0], points[1]);
    for (size_t i = 2; i < points.size(); i += 2) TEK613::TEKVECT(points[i], points[i + 1]);
    benchmark::DoNotOptimize(WINDOW_SYSTEM::FRAMEBUFFER.data());
  }
}
BENCHMARK(BM_ClippedVectors)->Unit(benchmark::kMillisecond);

// 2000 characters: 40 lines of 50 at size 10.
void BM_StrokeTextPage(benchmark::State& state) {
  Window window;
  std::string line;
  for (int i = 0; i < 50; ++i) line.push_back(static_cast<char>('0' + (i * 13) % 75));
  for (auto _ : state) {
    for (int row = 0; row < 40; ++row) {
      TEK613::TEKPLOT(-2200.0f, 1200.0f - 60.0f * static_cast<float>(row));
      TEK613::TEKCHAR(10, 0, line, 50);
    }
    benchmark::DoNotOptimize(WINDOW_SYSTEM::FRAMEBUFFER.data());
  }
}
BENCHMARK(BM_StrokeTextPage)->Unit(benchmark::kMillisecond);

}  // namespace
