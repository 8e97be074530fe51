// Pages that hold up on every circuit: on every page that shows the schematic with
// captions, and on the graphs and charts that follow them, no caption stands on another
// text, on the drawing, off the window or out of a click's reach; the labels of a chart's
// points stand apart and off the grid's numbers, and the port buttons of the calculations
// page form one block in reading order; read from the drawing files of a tour through
// every page of every built-in circuit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "layout_support.h"

namespace {

// The labels the schematic and the standing waves draw as part of the drawing: the
// generator's "V", "R", "s", a load box's "Z" and its number, a short's or open's
// "Load #n", a line's "#n" and a wave graph's "#n", "z", "V", "I", "+180" and "-180";
// and the labels of a junction: the sweep menu's "Port # n", the port names "03o".
Kind kind_of(const PageText& t) {
  static const std::regex own("[VRZszI]|[0-9]{1,2}|#[0-9]{1,2}|Load #[0-9]{1,2}|[+-]180");
  static const std::regex junction("Port # ?[0-9]{1,2}|[0-9]{2}[io]");
  if (std::regex_match(t.text.text, junction) && t.text.size == 8) return Kind::AT_JUNCTION;
  return std::regex_match(t.text.text, own) && !t.button ? Kind::DRAWING_LABEL : Kind::CAPTION;
}

// Every page of the tour, by a text it holds.
const std::vector<std::pair<std::string, std::string>> PAGES = {
    {"main menu", "Choose an action by clicking the mouse on a red text string:"},
    {"transmission-line menu", "Tranmission line menu: (Click on red text!)"},
    {"standing waves", "Voltage amplitude as a function of distance."},
    {"voltage graph", "Distance ("},
    {"power flow menu", "Click the mouse on a name (in red) to report the voltage, and power:"},
    {"line report", "Transmission Line #"},
    {"Smith chart calculations", "Choose a port to monitor:"},
    {"Smith chart menu", "Click the mouse on a transmission line name to draw the Smith Chart."},
    {"line chart", "For line #"},
    {"sweep menu", "Choose a parameter to graph:"},
    {"sweep graph", "Frequency ("},
    {"swept chart", "Y/Z Toggle"},
};

// The tour of one circuit, each step followed by the Enter that a new page's drawing
// file asks for (skipped where none is asked for); the standing waves and the report
// each end at a key, and the page before them is drawn again.
Script tour(const Template& t) {
  Script s;
  s.line("lenient").picture().choose_pictured(t)
      .button("Plot V(z) or I(z), and find the VSWR.").picture()
      .button("Plot the voltage amplitude on all lines.").picture().enter().picture()
      .nth(2, "Line #1").picture()
      .button("Back").picture()
      .button("Back").picture()
      .button("Find voltages, currents, and power.").picture()
      .button("Line #1").picture().enter().picture()
      .button("Back").picture()
      .button("Smith Chart Calculations.").picture()
      .button("Line #1").picture()
      .button("Back").picture()
      .button("Back").picture()
      .button("Draw a Smith Chart.").picture()
      .button("Line #1").picture()
      .button("Back").picture()
      .button("Back").picture()
      .button("Plot a parameter as a function of the frequency.").picture()
      .button("Calculate the frequency response graph on rectangular axes.").picture()
      .button("Back").picture()
      .button("Calculate the frequency response on a Smith Chart.").picture()
      .button("Back").picture()
      .button("Back").picture();
  return s.button("Exit");
}

// At the narrowest, the default and the tallest height-to-width ratio the pages allow.
class PageLayout : public ::testing::TestWithParam<double> {};

TEST_P(PageLayout, NoCaptionCollidesOnAnyPageOfAnyCircuit) {
  const double aspect = GetParam();
  char setting[40];
  std::snprintf(setting, sizeof setting, "ASPECT    %15.7E\n", aspect);
  int total = 0;
  for (const Template& t : TEMPLATES) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", std::string("KORVEX.KVX\nFNRFILE\n") + setting);
    const ReplayResult r = run_replay(tour(t));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    std::map<std::string, int> seen;
    for (const std::string& file : drawing_files()) {
      const Drawing d(file);
      std::string page;
      for (const auto& [name, text] : PAGES) {
        if (page.empty() && d.has_text_starting(text)) page = name;
      }
      if (page.empty() || seen[page]++ > 0) continue;
      // On graphs and charts the labels stand on the grid and the curves by nature.
      const bool strokes = page != "voltage graph" && page != "sweep graph" && page != "line chart" &&
                           page != "swept chart";
      std::vector<std::string> faults = layout_faults(Page(file), aspect, strokes, kind_of);
      // The labels of a chart's points apart and off the grid's numbers; the port buttons
      // one block in reading order.
      std::vector<std::string> more;
      if (page == "line chart") more = point_label_faults(file, locus_label, locus_label_place, locus_ends(d));
      if (page == "swept chart") {
        more = point_label_faults(file, end_frequency_label, end_frequency_place, curve_end_marks(d));
      }
      if (page == "Smith chart calculations") more = port_block_faults(d);
      faults.insert(faults.end(), more.begin(), more.end());
      for (const std::string& f : faults) {
        ++total;
        ADD_FAILURE() << "template " << t.number << ", " << page << ": " << f;
      }
    }
    for (const auto& [name, text] : PAGES) EXPECT_TRUE(seen.count(name)) << "template " << t.number << ": no " << name;
  }
  std::printf("aspect %.3f, faults: %d\n", aspect, total);
}

INSTANTIATE_TEST_SUITE_P(Aspects, PageLayout, ::testing::Values(0.5, 1.03, 1250.0 / 1100.0));

// The drawing files of a run, each with the page it shows (by a text it holds).
std::vector<std::pair<std::string, std::string>> pages_of_the_run() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& file : drawing_files()) {
    const Drawing d(file);
    for (const auto& [name, text] : PAGES) {
      if (d.has_text_starting(text)) {
        files.push_back({file, name});
        break;
      }
    }
  }
  return files;
}

// Where two labels would share a point: the circuits whose lines are whole half waves
// (the line's two ends one point on its chart: template 1, the six-line circuits), the
// triple stub (a matched line, both ends at the middle, among the grid's numbers), and
// the swept charts of the same circuits (the six lines come back at 600 MHz to where they
// were at 100 MHz). On every line's chart and on the swept chart, at both window sizes,
// the labels stand apart, off the grid's numbers and titles, each by its point; a point
// picked on the swept curve has its frequency clear of its cross.
TEST(ChartLabels, ApartWhereTheyWouldShareAPoint) {
  for (const int number : {1, 13, 24, 25}) {
    const Template& t = *std::find_if(std::begin(TEMPLATES), std::end(TEMPLATES),
                                      [&](const Template& x) { return x.number == number; });
    const struct {
      int width, height;
    } sizes[] = {{1280, 1024}, {1920, 1080}};
    for (const auto& size : sizes) {
      SCOPED_TRACE("template " + std::to_string(number) + ", " + std::to_string(size.width) + " x " +
                   std::to_string(size.height));
      // The template chosen, and the swept chart (each step's picture answered); the way
      // back from the chart to the end.
      const auto start = [&] {
        Script s(size.width, size.height);
        s.line("lenient").picture().choose_pictured(t);
        return s;
      };
      const auto swept = [](Script& s) -> Script& {
        return s.button("Plot a parameter as a function of the frequency.").picture()
            .button("Calculate the frequency response on a Smith Chart.").picture();
      };
      const auto leave = [](Script& s) -> Script& {
        return s.button("Back").picture().button("Back").picture().button("Exit");
      };
      Script charts = start();
      charts.button("Draw a Smith Chart.").picture();
      for (int32_t i = 1; i <= t.lines; ++i) {
        charts.button("Line #" + std::to_string(i)).picture().button("Back").picture();
      }
      charts.button("Back").picture();
      ScratchDir dir;
      write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
      ReplayResult r = run_replay(leave(swept(charts)));
      ASSERT_EQ(r.status, 0) << r.errors;
      int32_t lineCharts = 0;
      std::pair<int, int> onTheCurve{0, 0};
      for (const auto& [file, page] : pages_of_the_run()) {
        const Drawing d(file);
        std::vector<std::string> faults;
        if (page == "line chart") {
          ++lineCharts;
          faults = point_label_faults(file, locus_label, locus_label_place, locus_ends(d));
          EXPECT_TRUE(d.has_text_starting("LOAD") && d.has_text_starting("INPUT")) << file;
        }
        if (page == "swept chart") {
          faults = point_label_faults(file, end_frequency_label, end_frequency_place, curve_end_marks(d));
          int32_t labels = 0;
          for (const auto& [colour, text] : d.texts) labels += end_frequency_label(text, colour) ? 1 : 0;
          EXPECT_EQ(labels, 2) << file;
          // A point of the curve, half way along it, to pick.
          std::vector<Segment> curve;
          for (const auto& [colour, s] : d.strokes) {
            if (colour == 4 && std::abs(s.x1 - s.x0) != 20) curve.push_back(s);
          }
          if (!curve.empty()) onTheCurve = {curve[curve.size() / 2].x1, curve[curve.size() / 2].y1};
        }
        for (const std::string& f : faults) ADD_FAILURE() << page << " (" << file << "): " << f;
      }
      EXPECT_EQ(lineCharts, t.lines);
      // The picked point: its red cross and its red frequency.
      ScratchDir again;
      write_whole_file("KORVEX.SET", "KORVEX.KVX\nFNRFILE\n");
      Script pick = start();
      swept(pick).line("plot " + std::to_string(onTheCurve.first) + " " + std::to_string(onTheCurve.second));
      r = run_replay(leave(pick));
      ASSERT_EQ(r.status, 0) << r.errors;
      bool picked = false;
      for (const auto& [file, page] : pages_of_the_run()) {
        if (page != "swept chart") continue;
        const Drawing d(file);
        for (const auto& [colour, text] : d.texts) {
          if (colour != 1 || text.size != 5) continue;
          picked = true;
          const Box box = text_box(text);
          for (const auto& [c, s] : d.strokes) {
            if (c == 1 && segment_crosses(s.x0, s.y0, s.x1, s.y1, {box.x0 - 8, box.y0 - 8, box.x1 + 8, box.y1 + 8})) {
              ADD_FAILURE() << "the picked point's cross on its frequency " << text.text;
            }
          }
        }
      }
      EXPECT_TRUE(picked) << "no frequency at the picked point " << onTheCurve.first << "," << onTheCurve.second;
    }
  }
}

}  // namespace

namespace {

// Every standing-wave page (voltage, current, both, and each with its phase), the
// voltage graph of line 1 and the sweep graph with its markers (the template's own
// quantity: the return loss on the filters), each page's Enter that its drawing file
// asks for after it.
Script graph_tour(const Template& t, Script s) {
  s.line("lenient").picture().choose_pictured(t).button("Plot V(z) or I(z), and find the VSWR.").picture();
  for (const char* mode : {"Plot the voltage amplitude on all lines.", "Plot the current amplitude on all lines.",
                           "Plot both the voltage and the current.", "Plot the voltage including phase.",
                           "Plot the current including phase."}) {
    s.button(mode).picture().enter().picture();  // the page ends at a key; the menu again
  }
  s.nth(2, "Line #1").picture()
      .button("Back").picture()
      .button("Back").picture()
      .button("Plot a parameter as a function of the frequency.").picture()
      .button("Calculate the frequency response graph on rectangular axes.").picture()
      .button("Back").picture()
      .button("Back").picture();
  return s.button("Exit");
}

struct GraphCase {
  double aspect;
  int width, height;
};

// A case as a test's parameter is shown: "aspect 1.03, 1280 x 1024".
void PrintTo(const GraphCase& c, std::ostream* os) {
  *os << "aspect " << c.aspect << ", " << c.width << " x " << c.height;
}

class GraphLayout : public ::testing::TestWithParam<GraphCase> {};

// On the standing-wave pages every curve stays in its own graph (a current cut at its
// top is marked there) and no axis runs through a label; on the sweep graph the curve
// stays in its frame, through no tick label, title or caption, a null cut at the foot
// marked there; and no stroke runs through a marker's caption on it or on the voltage
// graph.
TEST_P(GraphLayout, CurvesStayInTheirGraphsOnEveryCircuit) {
  const GraphCase c = GetParam();
  char setting[40];
  std::snprintf(setting, sizeof setting, "ASPECT    %15.7E\n", c.aspect);
  int total = 0;
  for (const Template& t : TEMPLATES) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", std::string("KORVEX.KVX\nFNRFILE\n") + setting);
    const ReplayResult r = run_replay(graph_tour(t, Script(c.width, c.height)));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    int wavePages = 0, voltageGraphs = 0, sweepGraphs = 0;
    for (const std::string& file : drawing_files()) {
      const Drawing d(file);
      std::vector<std::string> faults;
      std::string page;
      if (d.has_text_starting("Voltage amplitude as a function of distance.") ||
          d.has_text_starting("Current amplitude as a function of distance.")) {
        page = "standing waves " + std::to_string(++wavePages);
        faults = wave_page_faults(file);
      } else if (d.has_text_starting("Distance (") && d.has_text_starting("Marker #1")) {
        page = "voltage graph";
        ++voltageGraphs;
        faults = graph_page_faults(file, -1);
      } else if (d.has_text_starting("Frequency (") && d.has_text_starting("Marker #1")) {
        page = "sweep graph";
        ++sweepGraphs;
        faults = graph_page_faults(file, 9);
      }
      for (const std::string& f : faults) {
        ++total;
        ADD_FAILURE() << "template " << t.number << ", " << page << " (" << file << "): " << f;
      }
    }
    EXPECT_EQ(wavePages, 5) << "template " << t.number;
    EXPECT_EQ(voltageGraphs, 1) << "template " << t.number;
    EXPECT_EQ(sweepGraphs, 1) << "template " << t.number;
  }
  std::printf("aspect %.3f, %d x %d, faults: %d\n", c.aspect, c.width, c.height, total);
}

INSTANTIATE_TEST_SUITE_P(Aspects, GraphLayout,
                         ::testing::Values(GraphCase{0.5, 1280, 1024}, GraphCase{1.03, 1280, 1024},
                                           GraphCase{1250.0 / 1100.0, 1280, 1024}, GraphCase{1.03, 1920, 1080}));

}  // namespace
