// One look on every circuit, measured from the drawing files of the eight pages that show
// the schematic (main menu, transmission-line menu, standing waves, power-flow menu, a
// line's report, Smith chart menu, calculations, sweep menu):
// - the schematic at one size and one place on all of them;
// - every list of captions in reading order (the property labels, the power menu's
//   lists, the lines' buttons, the sweep's port buttons), the same blocks on every page;
// - no text of two or more characters struck by any drawn stroke;
// - each label of the drawing beside what it names: a port's label and a port's name
//   within 150 of their junction (placed by the layout read from "KORVEX.KVX").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "layout_support.h"

namespace {

//----------------------------------------------------------------------------
// The circuit's junctions, laid out from its file as the schematic lays them out
//----------------------------------------------------------------------------

struct CircuitFile {
  std::vector<int> type;          // 1 line, 2 stub, by line
  std::vector<double> length;     // metres
  std::vector<int> left, right1, right2;  // by junction
};

CircuitFile read_circuit(const std::string& kvx) {
  CircuitFile c;
  std::istringstream in(kvx);
  std::string r;
  enum { NONE, LINES, JUNCTIONS } table = NONE;
  while (std::getline(in, r)) {
    if (r.rfind("LINE ", 0) == 0) {
      table = LINES;
      continue;
    }
    if (r.rfind("  JXN", 0) == 0) {
      table = JUNCTIONS;
      continue;
    }
    if (r.rfind("CM", 0) == 0 || r.rfind("NUMBER", 0) == 0 || r.rfind("LOAD", 0) == 0 || r.rfind("END", 0) == 0) {
      table = NONE;
      continue;
    }
    std::istringstream f(r);
    if (table == LINES) {
      int n = 0;
      double z = 0, v = 0, l = 0;
      std::string kind;
      if (f >> n >> z >> v >> l >> kind) {
        c.type.push_back(kind == "STUB" ? 2 : 1);
        c.length.push_back(l);
      }
    } else if (table == JUNCTIONS) {
      int j = 0, left = 0, a = 0, b = 0, load = 0;
      if (f >> j >> left >> a >> b >> load) {
        c.left.push_back(left);
        c.right1.push_back(a);
        c.right2.push_back(b);
      }
    }
  }
  return c;
}

// Each junction's lower terminal in plot units: the walk of the layout in metres (a
// stub's slant counted with its cosine, twice at its far end, its rise with the sine),
// the junction 1 at (-1250, ymain), at the scale the drawing shows: `width` plot units
// from junction 1 to the furthest junction.
std::vector<std::pair<double, double>> junctions(const CircuitFile& c, double width, double ymain) {
  const double cosine = std::cos(0.61086524), sine = std::sin(0.61086524);
  const size_t n = c.left.size();
  std::vector<double> x(n, 0.0), rise(n, 0.0);
  std::vector<bool> placed(n, false);
  placed[0] = true;
  for (size_t pass = 0; pass < n; ++pass) {
    for (size_t j = 0; j < n; ++j) {
      if (!placed[j]) continue;
      for (const int line : {c.right1[j], c.right2[j]}) {
        if (line == 0) continue;
        for (size_t k = 0; k < n; ++k) {
          if (c.left[k] != line || placed[k]) continue;
          const bool stub = c.type[line - 1] == 2;
          const double l = c.length[line - 1];
          x[k] = x[j] + (stub ? l * cosine - l * (1.0 - cosine) : l);
          rise[k] = stub ? l * sine : 0.0;
          placed[k] = true;
        }
      }
    }
  }
  // The drawn width reaches the furthest junction as placed.
  double reach = 0.0;
  for (size_t k = 1; k < n; ++k) reach = std::max(reach, x[k]);
  const double s = width / reach;
  std::vector<std::pair<double, double>> p;
  for (size_t k = 0; k < n; ++k) p.push_back({-1250.0 + s * x[k], ymain + s * rise[k]});
  return p;
}

//----------------------------------------------------------------------------
// The tour
//----------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> PAGES = {
    {"main menu", "Choose an action by clicking the mouse on a red text string:"},
    {"transmission-line menu", "Tranmission line menu: (Click on red text!)"},
    {"standing waves", "Voltage amplitude as a function of distance."},
    {"power flow menu", "Click the mouse on a name (in red) to report the voltage, and power:"},
    {"line report", "Transmission Line #"},
    {"Smith chart menu", "Click the mouse on a transmission line name to draw the Smith Chart."},
    {"Smith chart calculations", "Choose a port to monitor:"},
    {"sweep menu", "Choose a parameter to graph:"},
};

// Each page's picture answered (skipped where none is asked for); the standing waves and
// the report each end at a key, and the page before them is drawn again.
Script tour(const Template& t, Script s) {
  s.line("lenient").picture().choose_pictured(t)
      .button("Plot V(z) or I(z), and find the VSWR.").picture()
      .button("Plot the voltage amplitude on all lines.").picture().enter().picture()
      .button("Back").picture()
      .button("Find voltages, currents, and power.").picture()
      .button("Line #1").picture().enter().picture()
      .button("Back").picture()
      .button("Draw a Smith Chart.").picture()
      .button("Back").picture()
      .button("Smith Chart Calculations.").picture()
      .button("Back").picture()
      .button("Plot a parameter as a function of the frequency.").picture()
      .button("Back").picture();
  return s.button("Exit");
}

// A caption of a list: its text and pen position.
struct Listed {
  std::string text;
  double x, y;
};

// Whether the captions, in their order, stand down a column and then on in the next
// column to the right (columns: one x each; a later column wholly right of an earlier
// one).
bool in_columns(const std::vector<Listed>& list, std::string& why) {
  for (size_t i = 1; i < list.size(); ++i) {
    const Listed &a = list[i - 1], &b = list[i];
    const bool down = b.x == a.x && b.y < a.y;
    const bool next = b.x > a.x && b.y > a.y;
    if (!down && !next) {
      why = a.text + " then " + b.text;
      return false;
    }
  }
  return true;
}

// Whether they stand along a row, then along the next row below.
bool in_rows(const std::vector<Listed>& list, std::string& why) {
  for (size_t i = 1; i < list.size(); ++i) {
    const Listed &a = list[i - 1], &b = list[i];
    const bool along = b.y == a.y && b.x > a.x;
    const bool next = b.y < a.y;
    if (!along && !next) {
      why = a.text + " then " + b.text;
      return false;
    }
  }
  return true;
}

// The red size-10 captions of a page that read `prefix` and a number, in numeric order,
// above or below the schematic's middle.
std::vector<Listed> list_of(const Page& page, const std::string& prefix, bool above, double middle) {
  std::map<int, Listed> found;
  const std::regex number(std::regex_replace(prefix, std::regex("#"), "#") + "([0-9]{1,2})");
  for (const PageText& t : page.texts) {
    std::smatch m;
    if (!t.button || !std::regex_match(t.text.text, m, number)) continue;
    if ((t.text.y > middle) != above) continue;
    found[std::stoi(m[1])] = {t.text.text, double(t.text.x), double(t.text.y)};
  }
  std::vector<Listed> list;
  for (const auto& [n, l] : found) list.push_back(l);
  return list;
}

const Listed* caption(const Page& page, const std::string& text, bool above, double middle) {
  static Listed found;
  for (const PageText& t : page.texts) {
    if (t.button && t.text.text == text && (t.text.y > middle) == above) {
      found = {t.text.text, double(t.text.x), double(t.text.y)};
      return &found;
    }
  }
  return nullptr;
}

// The faults of one page, a line each.
std::vector<std::string> faults_of(const Page& page, const std::string& name, const CircuitFile& circuit,
                                   double& width, std::vector<Listed>& labels) {
  std::vector<std::string> faults;
  double xmin = 1e9, xmax = -1e9, ymain = 1e9, ytop = -1e9;
  for (const auto& [x, y] : page.terminals) {
    xmin = std::min<double>(xmin, x);
    xmax = std::max<double>(xmax, x);
    ytop = std::max<double>(ytop, y);
    if (x == xmin) ymain = std::min<double>(ymain, y);
  }
  width = xmax - xmin;
  if (std::abs(xmin + 1250.0) > 1.0) faults.push_back("the schematic starts at " + std::to_string(xmin));
  const double middle = ymain + 225.0;

  // Struck texts: any stroke through any text of two characters or more.
  for (const PageText& t : page.texts) {
    if (std::count_if(t.text.text.begin(), t.text.text.end(), [](char c) { return c != ' '; }) < 2) continue;
    for (const Segment& s : page.strokes) {
      if (segment_crosses(s.x0, s.y0, s.x1, s.y1, t.ink)) {
        faults.push_back("a stroke through \"" + t.text.text + "\"@" + std::to_string(t.text.x) + "," +
                         std::to_string(t.text.y) + ": " + std::to_string(s.x0) + "," + std::to_string(s.y0) + " " +
                         std::to_string(s.x1) + "," + std::to_string(s.y1));
        break;
      }
    }
  }

  std::string why;
  auto blocks = [&](const std::vector<std::vector<Listed>>& lists, const char* what) {
    double reached = -1e9;
    for (const auto& list : lists) {
      if (!in_columns(list, why)) faults.push_back(std::string(what) + " out of reading order: " + why);
      if (list.empty()) continue;
      double left = 1e9, right = -1e9;
      for (const Listed& l : list) {
        left = std::min(left, l.x);
        right = std::max(right, l.x + 61.875 * static_cast<double>(l.text.size()));
      }
      if (left < reached) faults.push_back(std::string(what) + ": a block starts left of the one before: " + list[0].text);
      reached = right;
    }
  };
  // The property labels above the schematic.
  if (name == "main menu" || name == "transmission-line menu" || name == "Smith chart menu") {
    std::vector<Listed> gf;
    for (const char* c : {"Generator", "Frequency"}) {
      if (const Listed* l = caption(page, c, true, middle)) gf.push_back(*l);
    }
    if (gf.size() != 2) faults.push_back("no Generator and Frequency labels");
    const std::vector<Listed> lines = list_of(page, "Line #", true, middle), loads = list_of(page, "Load #", true, middle);
    blocks({gf, lines, loads}, "the property labels");
    labels = gf;
    labels.insert(labels.end(), lines.begin(), lines.end());
    labels.insert(labels.end(), loads.begin(), loads.end());
  }
  if (name == "power flow menu") {
    std::vector<Listed> g;
    if (const Listed* l = caption(page, "Generator", false, middle)) g.push_back(*l);
    blocks({g, list_of(page, "Line #", false, middle), list_of(page, "Load #", false, middle)}, "the power menu");
  }
  // The lines' buttons under the schematic, and the sweep's ports.
  if (name == "transmission-line menu" || name == "Smith chart menu" || name == "Smith chart calculations") {
    const std::vector<Listed> row = list_of(page, "Line #", false, middle);
    if (row.size() != circuit.type.size()) faults.push_back("not a button for every line below the schematic");
    if (!in_rows(row, why)) faults.push_back("the lines' buttons out of reading order: " + why);
  }
  if (name == "sweep menu") {
    const std::vector<Listed> row = list_of(page, "#", false, middle);
    if (row.size() != circuit.left.size()) faults.push_back("not a button for every port");
    if (!in_rows(row, why)) faults.push_back("the port buttons out of reading order: " + why);
  }

  // Labels by their junctions: "Port # k" on the sweep menu, "03i" / "03o" on the
  // calculations page (the line's input and output junctions). A junction is where the
  // lines meet, from its lower terminal up to its upper one, 450 higher.
  const std::vector<std::pair<double, double>> at = junctions(circuit, width, ymain);
  auto within_reach = [&](const PageText& t, size_t k) {
    if (k >= at.size()) return;
    const double x = at[k].first, y = at[k].second;
    const double d = std::hypot(std::max({t.ink.x0 - x, 0.0, x - t.ink.x1}),
                                std::max({t.ink.y0 - (y + 450.0), 0.0, y - t.ink.y1}));
    if (d > 150.0) faults.push_back("\"" + t.text.text + "\" stands " + std::to_string(int(d)) + " from its junction");
  };
  for (const PageText& t : page.texts) {
    std::smatch m;
    static const std::regex port("Port # ?([0-9]{1,2})"), name3("([0-9]{2})([io])");
    if (name == "sweep menu" && std::regex_match(t.text.text, m, port)) within_reach(t, std::stoi(m[1]) - 1);
    if (name == "Smith chart calculations" && t.text.size == 8 && !t.button && std::regex_match(t.text.text, m, name3)) {
      const int line = std::stoi(m[1]);
      for (size_t j = 0; j < circuit.left.size(); ++j) {
        const bool input = circuit.right1[j] == line || circuit.right2[j] == line;
        if ((m[2] == "i" && input) || (m[2] == "o" && circuit.left[j] == line)) within_reach(t, j);
      }
    }
  }
  (void)ytop;
  return faults;
}

// Every template at the narrowest, the default and the tallest height-to-width factor,
// at 1280 x 1024; and at 1920 x 1080 at the default factor.
struct Look {
  double aspect;
  int width, height;
};

// A case as its name shows it: "aspect 1.03, 1280 x 1024".
void PrintTo(const Look& l, std::ostream* os) { *os << "aspect " << l.aspect << ", " << l.width << " x " << l.height; }

class OneLook : public ::testing::TestWithParam<Look> {};

TEST_P(OneLook, EveryPageOfACircuitShowsItAlike) {
  const Look look = GetParam();
  char setting[40];
  std::snprintf(setting, sizeof setting, "ASPECT    %15.7E\n", look.aspect);
  int total = 0;
  for (const Template& t : TEMPLATES) {
    ScratchDir dir;
    write_whole_file("KORVEX.SET", std::string("KORVEX.KVX\nFNRFILE\n") + setting);
    const ReplayResult r = run_replay(tour(t, Script(look.width, look.height)));
    ASSERT_EQ(r.status, 0) << t.number << r.errors;
    const CircuitFile circuit = read_circuit(read_whole_file("KORVEX.KVX"));
    std::map<std::string, double> widths;
    std::map<std::string, std::vector<Listed>> labels;
    for (const std::string& file : drawing_files()) {
      const Drawing d(file);
      std::string name;
      for (const auto& [page, text] : PAGES) {
        if (name.empty() && d.has_text_starting(text)) name = page;
      }
      if (name.empty() || widths.count(name)) continue;
      double width = 0.0;
      std::vector<Listed> pageLabels;
      for (const std::string& f : faults_of(Page(file), name, circuit, width, pageLabels)) {
        ++total;
        ADD_FAILURE() << "template " << t.number << ", " << name << ": " << f;
      }
      widths[name] = width;
      if (!pageLabels.empty()) labels[name] = pageLabels;
    }
    for (const auto& [page, text] : PAGES) {
      ASSERT_TRUE(widths.count(page)) << "template " << t.number << ": no " << page;
      EXPECT_NEAR(widths[page], widths["main menu"], 0.01 * widths["main menu"]) << "template " << t.number << ", " << page;
    }
    // The property labels stand alike on every page that has them.
    for (const auto& [page, list] : labels) {
      const std::vector<Listed>& main = labels["main menu"];
      ASSERT_EQ(list.size(), main.size()) << "template " << t.number << ", " << page;
      for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(list[i].x == main[i].x && list[i].y == main[i].y)
            << "template " << t.number << ", " << page << ": " << list[i].text << " stands elsewhere than on the main menu";
      }
    }
  }
  std::printf("%d %d, aspect %.3f: %d faults\n", look.width, look.height, look.aspect, total);
}

INSTANTIATE_TEST_SUITE_P(Looks, OneLook,
                         ::testing::Values(Look{0.5, 1280, 1024}, Look{1.03, 1280, 1024},
                                           Look{1250.0 / 1100.0, 1280, 1024}, Look{1.03, 1920, 1080}));

}  // namespace
