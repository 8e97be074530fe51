// A window given another size while a page waits: the page is drawn again at the new
// size, as a fresh start at that size draws it, and not an old picture scaled. The same
// clicks and keys then go on as they would at that size from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

struct Way {
  const char* name;
  std::vector<std::string> steps;  // script lines from the first page
};

std::string lines_of(const std::vector<std::string>& steps, size_t from, size_t to) {
  std::string script;
  for (size_t k = from; k < to && k < steps.size(); ++k) script += steps[k] + "\n";
  return script;
}

// How many pixels differ, or -1 when the sizes differ or a picture is missing.
int64_t pixels_apart(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
  int64_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return n;
}

// The pages: the first menu, a schematic page, a Smith chart, a page of text, a menu of
// text buttons, a form's field being typed in (the cursor in it), and a caption marked
// from the keyboard.
const std::vector<Way> WAYS = {
    {"first menu", {}},
    {"schematic", {"button Quarter-wave transformer."}},
    {"Smith chart", {"button Single-stub matching circuit.", "button Draw a Smith Chart."}},
    {"power report", {"button Power splitter.", "button Find voltages, currents, and power."}},
    {"more templates", {"button More circuit templates."}},
    {"field typed in", {"button Quarter-wave transformer.", "button Frequency", "button 300.000", "type 45"}},
    {"focus mark", {"button Single-stub matching circuit.", "key Tab", "key Tab"}},
};

}  // namespace

TEST(Resize, APageDrawnAgainIsTheFreshStartAtThatSize) {
  // 1280 x 800 to 800 x 600 and back: each picture against a fresh start at its size, and
  // what the window reads the same.
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.name);
    ScratchDir dir;
    const std::string steps = lines_of(way.steps, 0, way.steps.size());
    const ReplayResult resized = run_replay(Script(1280, 800)
                                                .steps(steps)
                                                .line("resize 800 600")
                                                .shot("small.png")
                                                .line("read")
                                                .line("resize 1280 800")
                                                .shot("large.png")
                                                .line("read"));
    ASSERT_EQ(resized.status, 0) << resized.errors;
    const ReplayResult small = run_replay(Script(800, 600).steps(steps).shot("fresh_small.png").line("read"));
    ASSERT_EQ(small.status, 0) << small.errors;
    const ReplayResult large = run_replay(Script(1280, 800).steps(steps).shot("fresh_large.png").line("read"));
    ASSERT_EQ(large.status, 0) << large.errors;
    EXPECT_EQ(pixels_apart(read_png("small.png"), read_png("fresh_small.png")), 0);
    EXPECT_EQ(pixels_apart(read_png("large.png"), read_png("fresh_large.png")), 0);
    std::vector<std::string> reads = read_lines(resized.output), expected = read_lines(small.output);
    const std::vector<std::string> more = read_lines(large.output);
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(reads, expected);
  }
}

TEST(Resize, TheProgramGoesOnAtTheNewSize) {
  // Resized after the first step: the clicks that follow find the captions where the new
  // size put them, pages put back from a kept picture are drawn at the new size, and the
  // field typed in takes the keys as it would have.
  const std::vector<Way> ways = {
      {"chart and back", {"button Single-stub matching circuit.", "button Draw a Smith Chart.", "button Back"}},
      {"form typed in", {"button Quarter-wave transformer.", "button Frequency", "button 300.000", "type 45",
                         "key Enter"}},
      {"report and back", {"button Power splitter.", "button Find voltages, currents, and power.", "key Enter"}},
      // The marker page puts its graph back from a kept picture at every pass, and the snap
      // form's return puts back the one kept before it.
      {"markers and snap", {"button Quarter-wave transformer.", "button Plot a parameter as a function of the frequency.",
                            "button VSWR.", "button Calculate the frequency response graph on rectangular axes.",
                            "button Marker #1", "plot 0 0", "button Snap", "button Snap the markers and continue."}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    for (size_t at = 1; at < way.steps.size(); ++at) {
      ScratchDir dir;
      const ReplayResult resized = run_replay(Script(1024, 768)
                                                  .steps(lines_of(way.steps, 0, at))
                                                  .line("resize 1400 1000")
                                                  .steps(lines_of(way.steps, at, way.steps.size()))
                                                  .shot("resized.png"));
      ASSERT_EQ(resized.status, 0) << resized.errors;
      const ReplayResult fresh =
          run_replay(Script(1400, 1000).steps(lines_of(way.steps, 0, way.steps.size())).shot("fresh.png"));
      ASSERT_EQ(fresh.status, 0) << fresh.errors;
      EXPECT_EQ(pixels_apart(read_png("resized.png"), read_png("fresh.png")), 0) << "resized after step " << at;
    }
  }
}

TEST(Resize, ABadSizeIsNamed) {
  ScratchDir dir;
  const ReplayResult r = run_replay("size 800 600\nresize 0 600\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("resize 0 600"), std::string::npos) << r.errors;
}
