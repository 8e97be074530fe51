// The keyboard alone, as a user without a mouse goes through the pages: Tab and
// Shift+Tab mark the captions in the order the window reads them, Enter and Space click
// the one marked, Esc clicks "Back". The pages reached are the pages the mouse reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "e2e_support.h"

namespace {

constexpr uint32_t MARK = 0xFFE070;  // the focus mark's yellow

// The captions of the page read at the end of a run, in reading order.
std::vector<std::string> captions_read(const std::string& output) {
  std::vector<std::string> captions;
  for (const std::string& line : read_lines(output)) {
    for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', open + 1)) {
      const size_t close = line.find(']', open);
      if (close == std::string::npos) break;
      captions.push_back(line.substr(open + 1, close - open - 1));
    }
  }
  return captions;
}

// The keys that reach each caption of `path` in turn, from a page with no mark: found by
// reading each page the keys reach, Tab (or Shift+Tab from the end, when that is
// shorter) to the caption, then Enter or Space by turns.
std::string keys_to(const std::vector<std::string>& path) {
  std::string keys;
  for (size_t step = 0; step < path.size(); ++step) {
    const ReplayResult r = run_replay(Script().steps(keys).line("read"));
    const std::vector<std::string> order = captions_read(r.output);
    size_t at = 0;
    while (at < order.size() && order[at] != path[step]) ++at;
    if (at == order.size()) {
      ADD_FAILURE() << "\"" << path[step] << "\" is not read on the page\n" << r.output;
      return keys;
    }
    const size_t back = order.size() - at;
    for (size_t k = 0; k < std::min(at + 1, back); ++k) keys += at + 1 <= back ? "key Tab\n" : "key Shift+Tab\n";
    keys += step % 2 == 0 ? "key Enter\n" : "key Space\n";
  }
  return keys;
}

std::string mouse_to(const std::vector<std::string>& path) {
  std::string clicks;
  for (const std::string& caption : path) clicks += "button " + caption + "\n";
  return clicks;
}

bool same_pictures(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.width > 0;
}

}  // namespace

TEST(Keyboard, ReachesThePagesTheMouseReaches) {
  // Through a template, its main menu, a property form and back, a chart page and back.
  const std::vector<std::vector<std::string>> paths = {
      {"Single-stub matching circuit.", "Draw a Smith Chart."},
      {"Single-stub matching circuit.", "Smith Chart Calculations."},
      {"More circuit templates.", "Back"},
      {"Power splitter.", "Find voltages, currents, and power."},
  };
  for (const auto& path : paths) {
    ScratchDir dir;
    const std::string keys = keys_to(path);
    ASSERT_EQ(run_replay(Script().steps(keys).shot("keys.png")).status, 0);
    ASSERT_EQ(run_replay(Script().steps(mouse_to(path)).shot("mouse.png")).status, 0);
    EXPECT_TRUE(same_pictures(read_png("keys.png"), read_png("mouse.png"))) << path.back() << "\n" << keys;
  }
}

TEST(Keyboard, EscapeIsBackAndTheMarkOnlyLightsTheCaption) {
  ScratchDir dir;
  const ReplayResult r = run_replay(Script()
                                        .button("Single-stub matching circuit.")
                                        .shot("main.png")
                                        .button("Draw a Smith Chart.")
                                        .key("Esc")
                                        .shot("back.png")
                                        .key("Tab")
                                        .shot("marked.png")
                                        .key("Shift+Tab")
                                        .shot("last.png")
                                        .key("Esc")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const Picture main = read_png("main.png"), back = read_png("back.png"), marked = read_png("marked.png"),
                last = read_png("last.png");
  // Esc on the chart menu is its "Back": the main menu again, as it was. On the main menu,
  // which has no "Back", Esc does nothing (Exit is still to be clicked).
  EXPECT_TRUE(same_pictures(main, back));
  // The mark turns only white pixels to its yellow, behind the first caption in reading order
  // ("Generator", at the top left of the schematic's labels), and Shift+Tab from the first
  // goes round to the last ("Exit", lowest on the right).
  ASSERT_TRUE(main.width == marked.width && main.width == last.width);
  auto marked_box = [&](const Picture& p, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    int32_t other = 0;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        if (p.at(x, y) == main.at(x, y)) continue;
        if (p.at(x, y) != MARK || main.at(x, y) != 0xFFFFFF) ++other;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
    return other;
  };
  int32_t x0, y0, x1, y1, u0, v0, u1, v1;
  EXPECT_EQ(marked_box(marked, x0, y0, x1, y1), 0);
  EXPECT_EQ(marked_box(last, u0, v0, u1, v1), 0);
  ASSERT_GT(x1, x0);
  ASSERT_GT(u1, u0);
  EXPECT_LT(y1, v0) << "the last caption's mark stands below the first's";
  EXPECT_GT(u0, main.width / 2) << "the last caption stands on the right";
  // A red caption's letters stand inside each lit box.
  for (const auto& [a0, b0, a1, b1] : {std::tuple{x0, y0, x1, y1}, std::tuple{u0, v0, u1, v1}}) {
    int32_t red = 0;
    for (int32_t y = b0; y <= b1; ++y) {
      for (int32_t x = a0; x <= a1; ++x) red += main.at(x, y) == 0xFF0000 ? 1 : 0;
    }
    EXPECT_GT(red, 20);
  }
}
