// Soak: korvex-replay driven by seeded random clicks (on captions and anywhere), right
// clicks, keys and typed text, garbage included, through every page. Each run must end
// through the orderly exit within its time, leaving a circuit file that reads back.
// A run of another seed: KORVEX_SOAK_SEED=N korvex_tests --gtest_filter='Soak.*'; with
// KORVEX_SOAK_KEEP=FOLDER its script is kept there for korvex-replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/app_fixture.h"
#include "../screen/screen_fixture.h"
#include "e2e_support.h"
#include "app/setup_file.h"
#include "menus/the_file_name.h"

namespace {

constexpr int EVENTS = 2000;
constexpr double TIME_LIMIT_SECONDS = 300.0;

std::string soak_script(uint32_t seed, int events) {
  std::mt19937 rng(seed);
  const auto below = [&](uint32_t n) { return static_cast<int>(rng() % n); };
  const char* const keys[] = {"Enter", "Enter", "Enter", "Enter", "Tab", "Esc", "Backspace", "Up", "Down", "Left",
                              "Right", "F1", "F2", "F5", "F10", "F12", "Space", "a", "1", "-", ".", "y", "n"};
  const std::string typed[] = {"1e99", "-0", "nan", "0", "-1", "1e-45", "abc", "50", "0.25", "300", "2", "101",
                               "korvex.kvx", "x.kvx", "soak.kvx", "inf", "1e38", "   ", std::string(200, '9'),
                               std::string(120, 'w') + ".kvx", "3.5.6", "1,5", "%s%n", "-1e-30", "5000", "11"};
  std::string s = "size 1280 1024\nlenient\n";
  for (int i = 0; i < events; ++i) {
    const int r = below(100);
    if (r < 38) {
      s += "pick " + std::to_string(below(1000)) + "\n";
    } else if (r < 48) {
      s += "click " + std::to_string(below(1280)) + " " + std::to_string(below(1024)) + "\n";
    } else if (r < 51) {
      s += "rclick " + std::to_string(below(1280)) + " " + std::to_string(below(1024)) + "\n";
    } else if (r < 56) {
      s += "plot " + std::to_string(below(4800) - 2400) + " " + std::to_string(below(2600) - 1300) + "\n";
    } else if (r < 61) {
      s += "cell " + std::to_string(1 + below(25)) + " " + std::to_string(1 + below(80)) + "\n";
    } else if (r < 85) {
      s += "key " + std::string(keys[below(sizeof keys / sizeof keys[0])]) + "\n";
    } else if (r < 98) {
      s += "type " + typed[below(sizeof typed / sizeof typed[0])] + "\n";
    } else {
      s += "menu Save...\n";
    }
  }
  return s;
}

class Soak : public OffscreenPage {
 protected:
  void run(uint32_t seed) {
    ScratchDir dir;
    // A circuit file from before: a run that ends without a circuit of its own keeps it.
    std::filesystem::copy_file(fixture_path("template8.kvx"), "KORVEX.KVX");
    const std::string script = soak_script(seed, EVENTS);
    // KORVEX_SOAK_KEEP=FOLDER keeps the script there, to run it by hand.
    if (const char* keep = std::getenv("KORVEX_SOAK_KEEP")) {
      write_whole_file(std::filesystem::path(keep) / ("soak-" + std::to_string(seed) + ".replay"), script);
    }
    const ReplayResult r = run_replay(script, {}, TIME_LIMIT_SECONDS);
    ASSERT_EQ(r.status, 0) << "seed " << seed << " (KORVEX_SOAK_SEED=" << seed << " repeats it)\n"
                           << r.errors.substr(0, 4000);
    // The circuit left behind reads back.
    open("size 1024 768\nkey Enter\nkey Enter\n");
    start_up_program();
    THE_FILE_NAME::DIRECTORY = "";
    THE_FILE_NAME::FILE_NAME = "KORVEX.KVX";
    bool ok = false;
    SETUP_FILE_CLASS::READ_PROBLEM(ok);
    EXPECT_TRUE(ok) << "seed " << seed << ": KORVEX.KVX does not read back\n" << read_whole_file("KORVEX.KVX");
  }
};

class SoakSeeds : public Soak, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SoakSeeds, RandomRunEndsInOrder) { run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Seeds, SoakSeeds,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u, 377u, 610u, 987u,
                                           1597u, 2584u, 4181u, 6765u, 10946u));

TEST_F(Soak, SeedFromTheEnvironment) {
  const char* seed = std::getenv("KORVEX_SOAK_SEED");
  if (seed == nullptr) GTEST_SKIP() << "KORVEX_SOAK_SEED is not set";
  run(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
}

}  // namespace
