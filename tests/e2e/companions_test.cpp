// The companion programs on the files KORVEX writes for them: the plotter's and the
// chart program's curves hold KORVEX's numbers, the viewer redraws a page to the pixel,
// the Touchstone file of a sweep comes back as a load, and bad files are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using Complex = std::complex<double>;
constexpr double PI = 3.14159265358979323846;

// Searching resumes one character past each match, so overlapping matches each count: "aaa" holds
// "aa" twice.
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The records of a data file: frequency -> the values after it.
std::map<double, std::vector<double>> rows_of(const std::string& file, const std::string& code) {
  // Only lines that begin with `code` are records; the first number after the code is the key and
  // the rest are the values, so a line "RE 150.0 42.1" read with code "RE" gives 150 -> {42.1}.
  std::map<double, std::vector<double>> rows;
  std::istringstream in(read_whole_file(file));
  for (std::string line; std::getline(in, line);) {
    // rfind from position 0 checks the prefix alone, without scanning the rest of the line.
    if (line.rfind(code, 0) != 0) continue;
    std::istringstream fields(line.substr(code.size()));
    double f = 0, v = 0;
    fields >> f;
    std::vector<double> values;
    while (fields >> v) values.push_back(v);
    // Rounding the key to thousandths lets callers look up an exact decimal such as 150.0 even
    // when the text parses to 150.0000001 (150000.0001 rounds to 150000, then 150.0); a later
    // record at the same rounded frequency replaces the earlier one.
    rows[std::round(f * 1000.0) / 1000.0] = values;
  }
  return rows;
}

// The frame of a graph page: its long horizontal edges.
void frame_of(const Drawing& d, int& left, int& right, int& bottom, int& top) {
  // left and right come from the last long horizontal stroke, while bottom and top are the lowest
  // and highest of all of them; a stroke counts only if it is flat and spans more than 1500 units.
  left = right = 0;
  // The sentinels make the first qualifying stroke set both bottom and top; if none qualifies,
  // left and right stay 0 and bottom stays above top.
  bottom = 1 << 30;
  top = -(1 << 30);
  for (const auto& [colour, s] : d.strokes) {
    if (s.y0 == s.y1 && std::abs(s.x1 - s.x0) > 1500) {
      left = std::min(s.x0, s.x1);
      right = std::max(s.x0, s.x1);
      bottom = std::min(bottom, s.y0);
      top = std::max(top, s.y0);
    }
  }
}

// Template 4's sweep menu.
Script template_4_sweep() {
  Script s;
  s.button("Quarter-wave transformer.").button("Plot a parameter as a function of the frequency.");
  return s;
}

TEST(CompanionPrograms, PlotterDrawsTheImpedanceSweep) {
  ScratchDir dir;
  ASSERT_EQ(run_replay(template_4_sweep()
                           .button("Impedance.")
                           .button("Calculate the frequency response graph on rectangular axes.").enter()
                           .button("Back")
                           .button("Exit"))
                .status,
            0);
  // The plotter reads the sweep file KORVEX wrote and records its own drawing as trace.fnr, which
  // is then measured just like KORVEX's own drawings.
  const ReplayResult r = run_companion("miksu", {"--fnr", "trace.fnr", "--svg", "plot.svg", "--png", "plot.png", "SWEEP.MKU"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing trace("trace.fnr");
  int left, right, bottom, top;
  frame_of(trace, left, right, bottom, top);
  ASSERT_GT(right - left, 2500);  // the whole width without buttons
  const auto re = rows_of("SWEEP.MKU", "RE"), im = rows_of("SWEEP.MKU", "IM");
  const std::string mku = read_whole_file("SWEEP.MKU");
  const std::string yx = line_of(mku, "YX");
  // The "YX" record holds the vertical range: characters 2 to 18 give the low value and the rest
  // the high one. perUnit turns drawing units into data units; for example, a range of 0 to 100
  // over a 2000-unit frame gives 0.05 per unit.
  const double ylo = std::stod(yx.substr(2, 17)), yhi = std::stod(yx.substr(19));
  const double perUnit = (yhi - ylo) / (top - bottom);
  // The curve's value at a frequency, from the file's points on either side.
  const auto data_at = [](const std::map<double, std::vector<double>>& rows, double f) {
    // lower_bound gives the first point at or after f. Before the first point or past the last,
    // the nearest end value is used; between points the value is linear: points 10 at 149 and 14
    // at 151 give 12 at 150.
    const auto after = rows.lower_bound(f);
    if (after == rows.begin()) return after->second[0];
    const auto before = std::prev(after);
    if (after == rows.end()) return before->second[0];
    const double t = (f - before->first) / (after->first - before->first);
    return before->second[0] + t * (after->second[0] - before->second[0]);
  };
  for (double f : {150.0, 300.0, 450.0}) {
    // The horizontal axis is taken to run from 100 to 600 MHz across the frame, so 300 MHz lands
    // at left + 0.4 of the width.
    const double px = left + (f - 100.0) / 500.0 * (right - left);
    // Colour 9 strokes are checked against the file's RE rows and colour 4 strokes against its IM
    // rows.
    for (const auto& [colour, rows] : {std::pair{9, &re}, std::pair{4, &im}}) {
      // The drawn point nearest that frequency, read back through the axes; the dashed
      // reactance is drawn a dash of 10 in every 40 along the curve.
      double best = 1e9, value = 0, x = 0;
      for (const auto& [c, s] : trace.strokes) {
        if (c != colour) continue;
        for (const auto& [sx, sy] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
          if (std::fabs(sx - px) < best) {
            best = std::fabs(sx - px);
            value = ylo + (sy - bottom) * perUnit;
            x = sx;
          }
        }
      }
      // A solid curve must have an endpoint within one unit of the column; the dashed one may miss
      // by up to a dash period.
      ASSERT_LE(best, colour == 9 ? 1.0 : 40.0) << f;
      // The expected value is taken at the frequency of the endpoint actually found, not at the
      // column aimed for, so a gap in the dashes adds no error; the tolerance is 1.5 drawing units
      // plus 0.05 in data units.
      const double fx = 100.0 + (x - left) / (right - left) * 500.0;
      EXPECT_NEAR(value, data_at(*rows, fx), 1.5 * perUnit + 0.05) << "colour " << colour << " at " << f << " MHz";
    }
  }
  // The reactance is dashed along its whole length (10 drawn, 30 left out), as its legend
  // shows it, not solid: its drawn strokes cover about a quarter of its length.
  double drawn = 0.0;
  for (const auto& [c, s] : trace.strokes) {
    // Only strokes with both ends at or below the frame's top edge count, which leaves out the
    // legend's sample dash drawn above the frame.
    if (c == 4 && s.y0 <= top && s.y1 <= top) drawn += std::hypot(s.x1 - s.x0, s.y1 - s.y0);  // not the legend
  }
  double curve = 0.0;
  // The curve's length in drawing units is the sum of its segments between consecutive IM points;
  // each value difference is divided by perUnit so both axes use drawing units.
  for (auto it = im.begin(); std::next(it) != im.end(); ++it) {
    const double x0 = left + (it->first - 100.0) / 500.0 * (right - left);
    const double x1 = left + (std::next(it)->first - 100.0) / 500.0 * (right - left);
    curve += std::hypot(x1 - x0, (std::next(it)->second[0] - it->second[0]) / perUnit);
  }
  // 10 drawn in every 40 gives 0.25; the 0.05 slack absorbs partial dashes at the ends and at
  // bends.
  EXPECT_NEAR(drawn / curve, 0.25, 0.05);
  // The legend, and the SVG with a text element for every text of the trace.
  EXPECT_TRUE(trace.has_text_starting("Resistance"));
  EXPECT_TRUE(trace.has_text_starting("Reactance"));
  // The SVG must hold one "<text" for each text the trace recorded, so no caption is lost or
  // doubled in the export.
  EXPECT_EQ(count_of(read_whole_file("plot.svg"), "<text"), trace.texts.size());
  EXPECT_EQ(read_png("plot.png").height, 1080);
}

// Every quantity KORVEX sweeps, written for the plotter on templates 4 and 23, is read by
// it: return and transmission losses are negative, so their "YX" fields touch. The
// plotter's axes stand for the file's ranges.
TEST(CompanionPrograms, PlotterReadsEverySweepFileKorvexWrites) {
  const struct {
    int number;         // the template
    const char* lines;  // the transmission loss's lines: the "To line #:" button
  } circuits[] = {{4, "#3"}, {23, "#11"}};
  const struct {
    const char* button;
    bool twoCurves;  // straight to the plotter; the others through the graph's "MIKSU"
  } quantities[] = {{"Impedance.", true},      {"Admittance.", true}, {"Reflection coefficient.", false},
                    {"Return loss.", false},   {"VSWR.", false},      {"Transmission loss.", false}};
  for (const auto& c : circuits) {
    const Template& t = *std::find_if(std::begin(TEMPLATES), std::end(TEMPLATES),
                                      [&](const Template& x) { return x.number == c.number; });
    for (const auto& q : quantities) {
      const std::string what = "template " + std::to_string(t.number) + " " + q.button;
      ScratchDir dir;
      Script script;
      script.choose(t).button("Plot a parameter as a function of the frequency.").button(q.button);
      // Transmission loss needs a second line: the second caption with this name is the "To line
      // #:" button, and the first is left as the "From" row.
      if (std::string(q.button) == "Transmission loss.") script.nth(2, c.lines);
      script.button("Calculate the frequency response graph on rectangular axes.");
      // The four one-curve quantities reach the plotter through the graph's "MIKSU" button rather
      // than directly.
      if (!q.twoCurves) script.button("MIKSU");
      const ReplayResult r = run_replay(script.enter().button("Back").button("Exit"));
      ASSERT_EQ(r.status, 0) << what << "\n" << r.errors;
      const ReplayResult m = run_companion("miksu", {"--fnr", "trace.fnr", "SWEEP.MKU"});
      ASSERT_EQ(m.status, 0) << what << "\n" << m.errors;
      // The file's ranges, by the writer's columns ('XX',E17.5,E10.3).
      const std::string mku = read_whole_file("SWEEP.MKU");
      const std::string xx = line_of(mku, "XX"), yx = line_of(mku, "YX");
      // The XX and YX records are read by fixed columns: after the two-letter code come 17
      // characters for the low value and 10 for the high one. That is why adjacent negative
      // values, whose minus signs fill the columns, can still be split.
      const double xlo = std::stod(xx.substr(2, 17)), xhi = std::stod(xx.substr(19, 10));
      const double ylo = std::stod(yx.substr(2, 17)), yhi = std::stod(yx.substr(19, 10));
      const Drawing trace("trace.fnr");
      double lo = 0, hi = 0;
      // The plotter's axes are checked against the file's ranges: first with false against XX,
      // then with true against YX. The slack is 0.1% of the horizontal span and 0.2% of the
      // vertical span.
      ASSERT_TRUE(axis_range(trace, false, lo, hi)) << what;
      EXPECT_NEAR(lo, xlo, 1e-3 * (xhi - xlo)) << what;
      EXPECT_NEAR(hi, xhi, 1e-3 * (xhi - xlo)) << what;
      ASSERT_TRUE(axis_range(trace, true, lo, hi)) << what;
      EXPECT_NEAR(lo, ylo, 2e-3 * (yhi - ylo)) << what << " " << yx;
      EXPECT_NEAR(hi, yhi, 2e-3 * (yhi - ylo)) << what << " " << yx;
    }
  }
}

TEST(CompanionPrograms, ChartProgramDrawsTheReflectionData) {
  ScratchDir dir;
  // The BANDIVO button leaves KORVEX.BDV, the chart file the chart program reads, and KORVEX.GAM,
  // whose records start with two spaces.
  ASSERT_EQ(run_replay(template_4_sweep().button("BANDIVO").enter().button("Back").button("Exit")).status, 0);
  const ReplayResult r = run_companion("bandivo", {"--fnr", "chart.fnr", "--svg", "chart.svg", "KORVEX.BDV"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Drawing chart("chart.fnr");
  const auto gam = rows_of("KORVEX.GAM", "  ");
  // at() throws for a frequency that is not a key, so each of 150, 300 and 450 MHz must be a
  // sampled point once rounded.
  ASSERT_EQ(gam.size(), 2001u);
  for (double f : {150.0, 300.0, 450.0}) {
    const double m = gam.at(f)[0], a = gam.at(f)[1] * PI / 180.0;
    // Each point is placed by magnitude and angle with the offsets the chart's drawing uses; for
    // example, m = 0.5 at angle 0 lands at (975, 0).
    const double x = 450.0 + 1050.0 * m * std::cos(a), y = 1050.0 * m * std::sin(a);
    double best = 1e9;
    for (const auto& [c, s] : chart.strokes) {
      // Only colour 4 strokes, the data curve, are searched for an endpoint near each expected
      // point.
      if (c != 4) continue;
      best = std::min({best, std::hypot(s.x0 - x, s.y0 - y), std::hypot(s.x1 - x, s.y1 - y)});
    }
    EXPECT_LE(best, 1.0) << f << " MHz";
  }
  EXPECT_TRUE(chart.has_text_starting("100.00 MHz"));
  EXPECT_TRUE(chart.has_text_starting("600.00 MHz"));
  EXPECT_TRUE(chart.has_text_starting("Impedance Chart"));  // SMITH record: impedance chart
  EXPECT_EQ(count_of(read_whole_file("chart.svg"), "<text"), chart.texts.size());
}

// A page recorded while KORVEX draws it, drawn again by the viewer at the same size.
TEST(CompanionPrograms, ViewerRedrawsRecordedPagesToThePixel) {
  ScratchDir dir;
  // The FNRFILE line makes KORVEX write a drawing file for each page, so those files can be
  // matched with the screenshots taken at the same moments.
  write_whole_file("KORVEX.SET", "korvex.kvx\nFNRFILE\n");
  ASSERT_EQ(run_replay(Script()
                           .picture()
                           .button("Single-stub matching circuit.").picture()
                           .shot("menu.png")
                           .button("Draw a Smith Chart.").picture()
                           .nth(1, "Line #2").picture()
                           .shot("chart.png")
                           .button("Back").picture()
                           .button("Back").picture()
                           .button("Exit"))
                .status,
            0);
  const std::string menuFile = drawing_with("Choose an action by clicking the mouse on a red text string:");
  const std::string chartFile = drawing_with("For line #  2");
  ASSERT_FALSE(menuFile.empty());
  ASSERT_FALSE(chartFile.empty());
  for (const auto& [fnr, shot] : {std::pair{menuFile, std::string("menu.png")}, std::pair{chartFile, std::string("chart.png")}}) {
    // The viewer redraws each recorded file at the size the comparison expects, and every pixel
    // must match the screenshot taken while KORVEX drew the page.
    const ReplayResult r = run_companion("fenrik", {"--size", "1280", "914", "--png", "again.png", "--svg", "again.svg", fnr});
    ASSERT_EQ(r.status, 0) << r.errors;
    const Picture a = read_png(shot), b = read_png("again.png");
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 914);
    int64_t differing = 0;
    for (int32_t y = 0; y < 914; ++y) {
      for (int32_t x = 0; x < 1280; ++x) differing += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << fnr;
    EXPECT_EQ(count_of(read_whole_file("again.svg"), "<text"), Drawing(fnr).texts.size()) << fnr;
  }
}

// The swept input of template 4 as a Touchstone file, read back as template 1's load:
// at 150, 300 and 450 MHz the load is the impedance the sweep reported there.
TEST(CompanionPrograms, TouchstoneFileOfASweepIsALoad) {
  ScratchDir dir;
  ASSERT_EQ(run_replay(template_4_sweep().button("BANDIVO").enter().button("Back").button("Exit")).status, 0);
  ReplayResult r = run_companion("bandivo", {"--s1p", "t4.s1p", "KORVEX.BDV"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string s1p = read_whole_file("t4.s1p");
  // The written file must open with a "! " comment and mention KORVEX. Its option line declares
  // MHz, S parameters in magnitude-angle form, and a 50-ohm reference.
  EXPECT_EQ(s1p.rfind("! ", 0), 0u);
  EXPECT_NE(s1p.find("KORVEX"), std::string::npos);
  EXPECT_NE(s1p.find("\n# MHz S MA R 50\n"), std::string::npos);
  std::filesystem::remove("KORVEX.KVX");
  write_whole_file("KORVEX.SET", "korvex.kvx\nFNRFILE\n");
  Script script;
  script.picture()
      .button("Transmission line with generator and load.").picture()
      .button("Load #1")
      .button("Specify the load with an SnP file.")
      .button("(blank)").clear(20).type("t4.s1p").enter()
      .button("Read the SnP file.")
      .button("Continue...").picture();
  // Each edit clicks the frequency value shown at that moment. The first is template 1's own
  // value, and the next two are the values typed before, redisplayed in six decimals.
  const char* shown[] = {"2.00000", "0.150000", "0.300000"};
  const char* typed[] = {"0.15", "0.3", "0.45"};
  for (int k = 0; k < 3; ++k) {
    script.button("Frequency").nth(1, shown[k]).clear(10).type(typed[k]).enter()
        .button("Continue...").picture()
        .button("Find voltages, currents, and power.").picture()
        .button("Load #1").picture().enter().picture()
        .button("Back").picture();
  }
  r = run_replay(script.button("Exit"));
  ASSERT_EQ(r.status, 0) << r.errors;
  const auto gam = rows_of("KORVEX.GAM", "  ");
  int reports = 0;
  for (const std::string& file : drawing_files()) {
    const Drawing page(file);
    // Only the load report pages matter here; every other recorded page is skipped.
    const Text* load = page.text_starting("Load impedance = ");
    if (load == nullptr) continue;
    const Text* frequency = page.text_starting("Frequency=");
    ASSERT_NE(frequency, nullptr);
    // The report gives the frequency in the unit it was typed in. Multiplying by 1000 and rounding
    // to thousandths turns "Frequency=0.3" into the key 300.000 of KORVEX.GAM.
    const double f = std::round(std::stod(frequency->text.substr(10)) * 1000.0 * 1000.0) / 1000.0;
    const std::vector<double>& g = gam.at(f);
    const Complex gamma = std::polar(g[0], g[1] * PI / 180.0);
    // Converting the reflection coefficient to impedance with a 50-ohm reference gives, for
    // example, 75 ohms for gamma 0.2 at angle 0: 50 * 1.2 / 0.8.
    const Complex z = 50.0 * (1.0 + gamma) / (1.0 - gamma);
    // "Load impedance = 66.67+j23.57 ohms."
    const std::string value = load->text.substr(17);
    const size_t j = value.find('j');
    // In "66.67+j23.57" the 'j' sits at index 6, so the real part is the 5 characters before the
    // sign and the imaginary part everything after 'j'; the sign comes from the character before
    // 'j'.
    const double re = std::stod(value.substr(0, j - 1)), im = std::stod(value.substr(j + 1));
    const double sign = value[j - 1] == '-' ? -1.0 : 1.0;
    EXPECT_NEAR(re, z.real(), 0.006) << f << " MHz: " << load->text;
    EXPECT_NEAR(sign * im, z.imag(), 0.006) << f << " MHz: " << load->text;
    ++reports;
  }
  // Exactly three reports must be seen, one for each typed frequency.
  EXPECT_EQ(reports, 3);
}

TEST(CompanionPrograms, BadFilesAreReportedWithStatusTwo) {
  ScratchDir dir;
  // A file of only blank and space lines counts as empty, not as unreadable.
  write_whole_file("empty.txt", "\n  \n");
  write_whole_file("bad.mku", "BAD.MKU\nCM\nXX 1 2\nEN\nRE 1 two\n");
  write_whole_file("bad.bdv", "K.BDV\nSMITH 1 2\nRCHAR 50\nFILES 1\nCURVE bad.gam title\n");
  // The third line holds two numbers where three are needed, which is the line the chart program
  // must name.
  write_whole_file("bad.gam", "! c\n100 0.5 0\n200 0.5\n");
  write_whole_file("bad.fnr", "CM\nLI 1 2 3 4 0\nZZ\n");
  const struct {
    const char* program;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"miksu", {"none.mku"}, "The plot data file none.mku cannot be read."},
      {"miksu", {"empty.txt"}, "The plot data file empty.txt is empty."},
      {"miksu", {"--png", "x.png", "bad.mku"}, "The plot data file bad.mku, line 5: a point needs two finite numbers."},
      {"bandivo", {"none.bdv"}, "The chart file none.bdv cannot be read."},
      {"bandivo", {"--s1p", "x.s1p", "empty.txt"}, "The chart file empty.txt is empty."},
      {"bandivo", {"bad.bdv"}, "The data file bad.gam, line 3: a point needs three numbers"},
      {"fenrik", {"none.fnr"}, "The drawing file none.fnr cannot be read."},
      {"fenrik", {"empty.txt"}, "The drawing file empty.txt is empty."},
      {"fenrik", {"--svg", "x.svg", "bad.fnr"}, "The drawing file bad.fnr, line 3: \"ZZ\" is not a record of a drawing file."},
      {"fenrik", {"--png"}, "--png needs a value."},
      {"fenrik", {"--what", "bad.fnr"}, "\"--what\" is not an option."},
  };
  // Each bad input must end with status 2 and a message on the error stream prefixed by the
  // program's name and a colon.
  for (const auto& c : cases) {
    const ReplayResult r = run_companion(c.program, c.args);
    EXPECT_EQ(r.status, 2) << c.program << " " << c.message;
    EXPECT_NE(r.errors.find(std::string(c.program) + ": " + c.message), std::string::npos) << r.errors;
  }
  // None of the failing runs may leave an output file behind.
  for (const char* out : {"x.png", "x.svg", "x.s1p"}) EXPECT_FALSE(std::filesystem::exists(out)) << out;
}

// Each companion in the scripted window: its buttons save the picture and quit.
TEST(CompanionPrograms, ButtonsInTheScriptedWindow) {
  ScratchDir dir;
  // This run writes SWEEP.MKU for the plotter and, after switching to return loss, KORVEX.BDV for
  // the chart program; the window tests below need both files.
  ASSERT_EQ(run_replay(template_4_sweep()
                           .button("Impedance.")
                           .button("Calculate the frequency response graph on rectangular axes.").enter()
                           .button("Return loss.")
                           .button("BANDIVO").enter()
                           .button("Back")
                           .button("Exit"))
                .status,
            0);
  write_whole_file("m.replay", Script().shot("miksu.png").button("PNG").button("SVG").button("Quit"));
  // The plotter's PNG and SVG buttons must save next to the input under its base name, and it must
  // report that the picture was saved.
  ReplayResult r = run_companion("miksu", {"--replay", "m.replay", "SWEEP.MKU"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists("SWEEP.png"));
  EXPECT_TRUE(std::filesystem::exists("SWEEP.svg"));
  EXPECT_NE(r.output.find("the picture was saved as"), std::string::npos);
  // Port 1 of template 4 is matched at 300 MHz: a click near the centre reads about 0.
  write_whole_file("b.replay", Script()
                                   .button("Dense grid")
                                   .button("Y/Z Toggle")
                                   .line("plot 450 0")
                                   .shot("bandivo.png")
                                   .button("PNG")
                                   .button("Quit"));
  r = run_companion("bandivo", {"--replay", "b.replay", "KORVEX.BDV"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists("KORVEX.png"));
  // A minimal drawing file: a comment record, a colour record, one line and one text, so the SVG
  // check can look for the word Hello.
  write_whole_file("FILE1.FNR", "CM\nSC BAR   7\nLI     0     0   500   500     0\nCH     0   600 10 S 0 Hello\n");
  write_whole_file("f.replay", Script(1024, 768).key("s").key("p").shot("fenrik.png").key("q"));
  // Keys s and p must leave FILE1.svg and FILE1.png, and q must end the viewer with status 0.
  r = run_companion("fenrik", {"--replay", "f.replay", "FILE1.FNR"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(read_whole_file("FILE1.svg").find(">Hello</text>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("FILE1.png"));
}

}  // namespace
