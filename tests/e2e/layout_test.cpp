// Pages that hold up on every circuit: on every page that shows the schematic with
// captions, and on the graphs and charts that follow them, no caption stands on another
// text, on the drawing, off the window or out of a click's reach; read from the drawing
// files of a tour through every page of every built-in circuit.
#include <gtest/gtest.h>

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
// file asks for (skipped where none is asked for).
std::string tour(const Template& t) {
  const std::string k = "key Enter\n";
  std::string s = "lenient\n" + k + std::string(t.secondPage ? "button More circuit templates.\n" + k : "") + "button " +
                  t.caption + "\n" + k;
  s += "button Plot V(z) or I(z), and find the VSWR.\n" + k;
  s += "button Plot the voltage amplitude on all lines.\n" + k + k + k;
  s += "nth 2 Line #1\n" + k + "button Back\n" + k + "button Back\n" + k;
  s += "button Find voltages, currents, and power.\n" + k + "button Line #1\n" + k + k + k + "button Back\n" + k;
  s += "button Smith Chart Calculations.\n" + k + "button Line #1\n" + k + "button Back\n" + k + "button Back\n" + k;
  s += "button Draw a Smith Chart.\n" + k + "button Line #1\n" + k + "button Back\n" + k + "button Back\n" + k;
  s += "button Plot a parameter as a function of the frequency.\n" + k +
       "button Calculate the frequency response graph on rectangular axes.\n" + k + "button Back\n" + k +
       "button Calculate the frequency response on a Smith Chart.\n" + k + "button Back\n" + k + "button Back\n" + k;
  return s + "button Exit\n";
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
    const ReplayResult r = run_replay("size 1280 1024\n" + tour(t));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    std::map<std::string, int> seen;
    for (int n = 1; std::filesystem::exists("FILE" + std::to_string(n) + ".FNR"); ++n) {
      const std::string file = "FILE" + std::to_string(n) + ".FNR";
      const Drawing d(file);
      std::string page;
      for (const auto& [name, text] : PAGES) {
        if (page.empty() && d.has_text_starting(text)) page = name;
      }
      if (page.empty() || seen[page]++ > 0) continue;
      // On graphs and charts the labels stand on the grid and the curves by nature.
      const bool strokes = page != "voltage graph" && page != "sweep graph" && page != "line chart" &&
                           page != "swept chart";
      for (const std::string& f : layout_faults(Page(file), aspect, strokes, kind_of)) {
        ++total;
        ADD_FAILURE() << "template " << t.number << ", " << page << ": " << f;
      }
    }
    for (const auto& [name, text] : PAGES) EXPECT_TRUE(seen.count(name)) << "template " << t.number << ": no " << name;
  }
  std::printf("aspect %.3f, faults: %d\n", aspect, total);
}

INSTANTIATE_TEST_SUITE_P(Aspects, PageLayout, ::testing::Values(0.5, 1.03, 1250.0 / 1100.0));

}  // namespace

namespace {

// Every standing-wave page (voltage, current, both, and each with its phase), the
// voltage graph of line 1 and the sweep graph with its markers (the template's own
// quantity: the return loss on the filters), each page's Enter that its drawing file
// asks for after it.
std::string graph_tour(const Template& t) {
  const std::string k = "key Enter\n";
  std::string s = "lenient\n" + k + std::string(t.secondPage ? "button More circuit templates.\n" + k : "") + "button " +
                  t.caption + "\n" + k + "button Plot V(z) or I(z), and find the VSWR.\n" + k;
  for (const char* mode : {"Plot the voltage amplitude on all lines.", "Plot the current amplitude on all lines.",
                           "Plot both the voltage and the current.", "Plot the voltage including phase.",
                           "Plot the current including phase."}) {
    s += "button " + std::string(mode) + "\n" + k + k + k;
  }
  s += "nth 2 Line #1\n" + k + "button Back\n" + k + "button Back\n" + k;
  s += "button Plot a parameter as a function of the frequency.\n" + k +
       "button Calculate the frequency response graph on rectangular axes.\n" + k + "button Back\n" + k +
       "button Back\n" + k;
  return s + "button Exit\n";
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
    const ReplayResult r =
        run_replay("size " + std::to_string(c.width) + " " + std::to_string(c.height) + "\n" + graph_tour(t));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    int wavePages = 0, voltageGraphs = 0, sweepGraphs = 0;
    for (int n = 1; std::filesystem::exists("FILE" + std::to_string(n) + ".FNR"); ++n) {
      const std::string file = "FILE" + std::to_string(n) + ".FNR";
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
