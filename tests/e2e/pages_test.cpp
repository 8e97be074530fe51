// Pages as a user clicks them, through korvex-replay: every red label of every template
// reaches its own property menu and stands clear of the drawing; a click goes to the
// caption under the pointer; the window's File menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "layout_support.h"

namespace {

std::string number(int32_t n) { return std::to_string(n); }

//----------------------------------------------------------------------------
// Every label reaches its own menu
//----------------------------------------------------------------------------

// Each label is clicked as a user clicks it, and a value unique to it is typed there:
// line i gets 0.5 + i/1000 m, load k 100 + k ohms, the generator 2.5 V, the frequency
// 123 MHz. "KORVEX.KVX" then shows that every click reached the right menu.
TEST(Pages, EveryPropertyLabelOfEveryTemplateOpensItsMenu) {
  for (const Template& t : TEMPLATES) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 1024}}) {
      const std::string size = std::to_string(width) + " x " + std::to_string(height);
      ScratchDir dir;
      Script script(width, height);
      script.choose(t).button("Change the settings.").button("MHz").button("Impedance").button("RMS").button("Back");
      for (int32_t i = 1; i <= t.lines; ++i) {
        const std::string metres = "0.5" + std::string(i < 10 ? "0" : "") + number(i);
        script.button("Line #" + number(i)).cell(9, 36).clear(10).type(metres).enter().button("Continue...");
      }
      for (int32_t k = 1; k <= t.loads; ++k) {
        script.button("Load #" + number(k)).cell(13, 36).clear(10).type(number(100 + k)).enter().button("Continue...");
      }
      script.button("Generator").cell(7, 36).clear(10).type("2.5").enter().button("Continue...");
      script.button("Frequency").cell(7, 36).clear(12).type("123").enter().button("Continue...");
      const ReplayResult r = run_replay(script.button("Exit"));
      ASSERT_EQ(r.status, 0) << "template " << t.number << " " << size << r.errors;
      const std::string kvx = read_whole_file("KORVEX.KVX");
      for (int32_t i = 1; i <= t.lines; ++i) {
        const std::string key = std::string(i < 10 ? "    " : "   ") + number(i) + "  ";
        EXPECT_NEAR(field_of(kvx, key, 36, 50), 0.5 + 0.001 * i, 1e-6) << "template " << t.number << " line " << i;
      }
      for (int32_t k = 1; k <= t.loads; ++k) {
        const std::string key = std::string(k < 10 ? "  " : " ") + number(k) + "  ";
        EXPECT_FLOAT_EQ(field_of(kvx, key, 6, 20), 100.0f + k) << "template " << t.number << " load " << k;
      }
      EXPECT_FLOAT_EQ(field_of(kvx, "GENERATOR:", 12, 26), 2.5f) << t.number;
      EXPECT_FLOAT_EQ(field_of(kvx, "FREQUENCY:", 12, 26), 123.0f) << t.number;
    }
  }
}

//----------------------------------------------------------------------------
// Every label stands clear of the drawing, on the drawing file
//----------------------------------------------------------------------------

struct Box {
  double x0, y0, x1, y1;
  bool meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// Whether the segment P-Q meets the box: clipped against its four sides in turn.
bool segment_meets(double px, double py, double qx, double qy, const Box& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = qx - px, dy = qy - py;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {px - b.x0, b.x1 - px, py - b.y0, b.y1 - py};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
    } else if (p[i] < 0.0) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  return t0 <= t1;
}

// A text of the stroke font: at size s a character advances 45/7 s, its strokes stand
// 45/7 s high above the baseline and reach 10/7 s below it, starting s/1.4 right.
Box text_box(double x, double y, int size, size_t n) {
  const double s = size, unit = s * 5.0 / 7.0;
  return {x + s / 1.4, y - 2.0 * unit, x + s / 1.4 + static_cast<double>(n - 1) * 9.0 * unit + 6.0 * unit, y + 9.0 * unit};
}

TEST(Pages, NoPropertyLabelCrossesTheSchematic) {
  for (const Template& t : TEMPLATES) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");  // drawing files from the start
    // A key for the "OPEN FENRIK FILE NAME" message of every page.
    Script script;
    script.picture();
    if (t.secondPage) script.button("More circuit templates.").picture();
    const ReplayResult r = run_replay(script.button(t.caption).picture().button("Exit"));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    const std::string page = drawing_with("Plot V(z) or I(z), and find the VSWR.");
    ASSERT_FALSE(page.empty()) << t.number;
    std::vector<Box> labels, texts;
    std::vector<std::string> labelTexts;
    std::vector<std::array<double, 4>> strokes;
    std::vector<Box> circles;
    for (const DrawingRecord& record : drawing_records(page)) {
      if (record.kind == DrawingRecord::STROKE) {
        const Segment& s = record.s;
        strokes.push_back({double(s.x0), double(s.y0), double(s.x1), double(s.y1)});
      } else if (record.kind == DrawingRecord::CIRCLE) {
        const double cx = record.c[0], cy = record.c[1], sx = record.c[2], sy = record.c[3];
        const double radius = std::hypot(sx - cx, sy - cy);
        circles.push_back({cx - radius, cy - radius, cx + radius, cy + radius});
      } else {
        const double x = record.t.x, y = record.t.y;
        const int size = record.t.size;
        const std::string& text = record.t.text;
        if (size == 10 && (text.rfind("Line #", 0) == 0 || text.rfind("Load #", 0) == 0)) {
          // The click area of a big button, with its strokes' descenders.
          labels.push_back({x, y - 15.0, x + 61.875 * static_cast<double>(text.size()), y + 78.75});
          labelTexts.push_back(text);
        } else if (!text.empty()) {
          texts.push_back(text_box(x, y, size, text.size()));
        }
      }
    }
    ASSERT_EQ(labels.size(), static_cast<size_t>(t.lines + t.loads)) << t.number;
    for (size_t i = 0; i < labels.size(); ++i) {
      const Box& b = labels[i];
      const std::string what = "template " + number(t.number) + " " + labelTexts[i];
      EXPECT_LE(b.x1, 1650.0) << what << ": beyond the reach of a click";
      EXPECT_GE(b.x0, -1650.0) << what;
      for (const auto& s : strokes) EXPECT_FALSE(segment_meets(s[0], s[1], s[2], s[3], b)) << what << " crosses a stroke";
      for (const Box& c : circles) EXPECT_FALSE(b.meets(c)) << what << " touches a terminal";
      for (const Box& tb : texts) EXPECT_FALSE(b.meets(tb)) << what << " touches a text";
      for (size_t k = 0; k < i; ++k) EXPECT_FALSE(b.meets(labels[k])) << what << " touches " << labelTexts[k];
    }
  }
}

//----------------------------------------------------------------------------
// A click goes to the caption under it
//----------------------------------------------------------------------------

TEST(Pages, TheFirstLetterOfEverySecondSettingsChoiceSelectsIt) {
  ScratchDir dir;
  // Template 4 sets MHz, RMS, impedance and magnitude/angle. The second choices stand
  // at x = 400, 400, 700, 700; a click 15 units in is on their first letter.
  const ReplayResult r = run_replay(Script()
                                        .button("Quarter-wave transformer.")
                                        .button("Change the settings.")
                                        .line("plot 415 830")
                                        .line("plot 415 630")
                                        .line("plot 715 430")
                                        .button("Real/imag")
                                        .line("plot 715 230")
                                        .button("Back")
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string setup = read_whole_file("KORVEX.SET");
  EXPECT_EQ(line_of(setup, "UNITSFREQ:"), "UNITSFREQ:   2");
  EXPECT_EQ(line_of(setup, "UNITSVOLTS:"), "UNITSVOLTS:  2");
  EXPECT_EQ(line_of(setup, "FLAGCOMP:"), "FLAGCOMP:    2");
  EXPECT_EQ(line_of(setup, "SMITH").substr(0, 15), "SMITH         2");
}

// Read from the settings page's drawing file: captions on one row keep at least a blank
// (of the larger size) between their letters, and no two click areas meet.
TEST(Pages, SettingsCaptionsKeepABlankBetweenThem) {
  ScratchDir dir;
  write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
  const ReplayResult r = run_replay(Script()
                                        .line("lenient")
                                        .picture()
                                        .button("Quarter-wave transformer.").picture()
                                        .button("Change the settings.").picture()
                                        .button("Back").picture()
                                        .button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  bool seen = false;
  for (const std::string& file : drawing_files()) {
    const Page page(file);
    const bool settings = std::any_of(page.texts.begin(), page.texts.end(),
                                      [](const PageText& t) { return t.text.text == "Settings menu:"; });
    if (!settings) continue;
    seen = true;
    // Every visible part of a caption (a row's caption has the current choice in its gap).
    struct Part {
      ::Box ink;
      const PageText* of;
    };
    std::vector<Part> parts;
    for (const PageText& t : page.texts) {
      for (const ::Box& b : text_parts(t.text)) parts.push_back({b, &t});
    }
    for (const Part& a : parts) {
      for (const Part& b : parts) {
        if (a.of->text.y != b.of->text.y || a.ink.x0 >= b.ink.x0) continue;
        const double blank = 9.0 * std::max(a.of->text.size, b.of->text.size) * 5.0 / 7.0;
        EXPECT_GE(b.ink.x0 - a.ink.x1, blank) << "\"" << a.of->text.text << "\" and \"" << b.of->text.text << "\"";
        if (a.of->button && b.of->button) {
          EXPECT_LE(a.of->click.x1, b.of->click.x0) << a.of->text.text << " " << b.of->text.text;
        }
      }
    }
  }
  EXPECT_TRUE(seen);
}

//----------------------------------------------------------------------------
// Text pages read as words
//----------------------------------------------------------------------------

// The gaps (blank pixel columns) between the letters of the word in cells first..last of
// a text row of a screenshot, the grid's geometry taken from the window's size; empty
// when the word's letters are not as many separate runs of ink.
std::vector<int32_t> letter_gaps(const Picture& p, int32_t row, int32_t first, int32_t last) {
  const int32_t rowHeight = static_cast<int32_t>(static_cast<float>(p.height - 110) / 25.5f);
  const int32_t width = 14, margin = static_cast<int32_t>(0.4f * static_cast<float>(p.width - 80 * width));
  const int32_t x0 = margin + (first - 1) * width - width / 2, x1 = margin + last * width + width / 2;
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (int32_t x = x0; x < x1; ++x) {
    bool inked = false;
    for (int32_t y = (row - 1) * rowHeight; y < row * rowHeight && !inked; ++y) inked = p.at(x, y) != 0xFFFFFF;
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.push_back({x, x});
    }
  }
  std::vector<int32_t> gaps;
  if (static_cast<int32_t>(runs.size()) != last - first + 1) return gaps;
  for (size_t k = 1; k < runs.size(); ++k) gaps.push_back(runs[k].first - runs[k - 1].second - 1);
  return gaps;
}

// The rotation and the snap forms as a user sees them at two window sizes: the letters
// of "Rotation" and "Snap" in the banners, and of the red "Continue..." and "Snap the
// markers ...", stand at gaps that differ by at most 2 pixels.
TEST(Pages, TheRotationAndSnapFormsReadAsWords) {
  for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + ": ";
    ScratchDir dir;
    const ReplayResult r = run_replay(Script(width, height)
                                          .button("Quarter-wave transformer.")
                                          .button("Smith Chart Calculations.")
                                          .button("Specify the rotation of the r=1 circle.")
                                          .shot("rotation.png")
                                          .button("Continue...")
                                          .button("Back")
                                          .button("Plot a parameter as a function of the frequency.")
                                          .button("Calculate the frequency response graph on rectangular axes.")
                                          .button("Snap")
                                          .shot("snap.png")
                                          .button("Snap the markers and continue.")
                                          .button("Back")
                                          .button("Back")
                                          .button("Exit"));
    ASSERT_EQ(r.status, 0) << size << r.errors;
    struct Word {
      const char* shot;
      const char* word;
      int32_t row, column;
    };
    // Row 3 of each form is its banner; the rotation form of template 4 (three lines)
    // has "Continue..." on row 14, the snap form "Snap the markers and continue." on row 20.
    const Word words[] = {{"rotation.png", "Rotation", 3, 10}, {"rotation.png", "Rotation", 3, 32},
                          {"rotation.png", "Continue...", 14, 12}, {"snap.png", "Snap", 3, 10},
                          {"snap.png", "markers", 20, 25}, {"snap.png", "continue.", 20, 37}};
    for (const Word& w : words) {
      const Picture p = read_png(w.shot);
      const int32_t n = static_cast<int32_t>(std::string(w.word).size());
      const std::vector<int32_t> gaps = letter_gaps(p, w.row, w.column, w.column + n - 1);
      ASSERT_EQ(static_cast<int32_t>(gaps.size()), n - 1) << size << w.word << " on row " << w.row;
      EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 2)
          << size << w.word;
    }
  }
}

//----------------------------------------------------------------------------
// The window's File menu
//----------------------------------------------------------------------------

TEST(Pages, FileMenuSavesPrintsAndExits) {
  ScratchDir dir;
  ReplayResult r = run_replay(Script().button("Quarter-wave transformer.").line("menu Save...").button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists("KORVEX_1.png"));
  EXPECT_NE(r.output.find("status: The window image was saved as " + (dir.path() / "KORVEX_1.png").string()),
            std::string::npos)
      << r.output;

  std::filesystem::create_directory("nothing");
  r = run_replay(Script().line("menu Print...").button("Exit"), {"PATH=" + (dir.path() / "nothing").string()});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("status: No print command was found (lp); the window image was not printed."),
            std::string::npos)
      << r.output;

  std::filesystem::remove("KORVEX.KVX");
  r = run_replay(Script().button("Quarter-wave transformer.").line("menu Exit"));
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("KORVEX.KVX").find("CM Quarter-wave transformer."), std::string::npos);
}

}  // namespace

//----------------------------------------------------------------------------
// What the window shows, read as text
//----------------------------------------------------------------------------


TEST(Pages, MainMenuReadsFromTheTopWithItsCaptions) {
  ScratchDir dir;
  const ReplayResult r = run_replay(Script().button("Quarter-wave transformer.").line("read").button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  std::vector<std::string> items;
  for (const std::string& line : read_lines(r.output)) {
    for (size_t from = 0;;) {
      const size_t bar = line.find(" | ", from);
      items.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 3;
    }
  }
  // The main menu's layout: the property heading at y = 1100; "Generator", "Line #1" and
  // "Load #1" at 1000 from the left, "Frequency" at 900; the action heading, then the
  // actions from the top (1 at y1, 3 at y1 - 100, 2 at y1 - 200, ...); "Exit" lowest, at
  // the right.
  const std::vector<std::string> inOrder = {
      "Click the mouse on a red label to change the properties:",
      "[Generator]",
      "[Line #1]",
      "[Load #1]",
      "[Frequency]",
      "Choose an action by clicking the mouse on a red text string:",
      "[Plot V(z) or I(z), and find the VSWR.]",
      "[Find voltages, currents, and power.]",
      "[Draw a Smith Chart.]",
      "[Smith Chart Calculations.]",
      "[Plot a parameter as a function of the frequency.]",
      "[Save the circuit to a data file.]",
      "[Choose a new circuit.]",
      "[Change the settings.]",
      "[Exit]",
  };
  size_t at = 0;
  for (const std::string& item : items) {
    if (at < inOrder.size() && item == inOrder[at]) ++at;
  }
  EXPECT_EQ(at, inOrder.size()) << "not found in order: " << (at < inOrder.size() ? inOrder[at] : "") << "\n"
                                << r.output;
}
