// Every caption that names a part of the circuit, on every page that shows the schematic
// with captions, clicked as a user clicks it on every built-in circuit and at the
// narrowest, the default and the tallest aspect factor, reaches what it names:
//   the property labels       their own menu (a value typed there lands in "KORVEX.KVX")
//   "Plot V(z) on:" entries   the graph of that line ("VZ.MKU" names it)
//   the power-flow names      the report of that line, load or the generator
//   Smith chart line names    the chart "For line #" that line
//   port buttons              the monitored port, or the sweep's "Use port #"
//   sweep parameters          "Parameter:" that one; "From line #" and "to line #" rows
// The captions of each page are read from the drawing file of a first tour, and each is
// clicked by its caption in the order the page made them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "layout_support.h"

namespace {

const std::string K = "key Enter\n";

// A script with the Enter that a page's drawing file asks for after every step.
std::string with_enters(const std::string& steps) {
  std::istringstream in(steps);
  std::string s;
  for (std::string line; std::getline(in, line);) s += line + "\n" + K;
  return s;
}

std::string settings(double aspect, bool drawings) {
  char line[40];
  std::snprintf(line, sizeof line, "ASPECT    %15.7E\n", aspect);
  return std::string("KORVEX.KVX\n") + (drawings ? "FNRFILE\n" : "") + line;
}

std::string i4(int n) {
  char s[8];
  std::snprintf(s, sizeof s, "%4d", n);
  return s;
}

// The drawing files of a run, in order.
std::vector<Drawing> drawings() {
  std::vector<Drawing> d;
  for (const std::string& f : drawing_files()) d.emplace_back(f);
  return d;
}

// The red captions of a page, in the order it made them.
std::vector<std::string> captions(const std::string& file) {
  std::vector<std::string> c;
  for (const PageText& t : Page(file).texts) {
    if (t.button) c.push_back(t.text.text);
  }
  return c;
}

// The click of the n-th caption reading `text` on a page.
std::string click(const std::string& text, int n) { return "nth " + std::to_string(n) + " " + text + "\n"; }

const std::vector<std::pair<std::string, std::string>> PAGES = {
    {"line menu", "Tranmission line menu: (Click on red text!)"},
    {"power flow", "Click the mouse on a name (in red) to report the voltage, and power:"},
    {"calculations", "Choose a port to monitor:"},
    {"smith menu", "Click the mouse on a transmission line name to draw the Smith Chart."},
    {"sweep ports", "Choose a port:"},
    {"sweep lines", "From line #:"},
};

const std::string TO_LINE_MENU = "button Plot V(z) or I(z), and find the VSWR.\n";
const std::string TO_POWER = "button Find voltages, currents, and power.\n";
const std::string TO_CALCULATIONS = "button Smith Chart Calculations.\n";
const std::string TO_SMITH_MENU = "button Draw a Smith Chart.\n";
const std::string TO_SWEEP = "button Plot a parameter as a function of the frequency.\n";

// What a click on a page's caption must reach: a text on the next page drawn.
struct Expected {
  std::string script;   // the click and the steps back to the page
  std::string text;     // the text the next drawing must hold
  bool leaves = false;  // the page is drawn again after it
};

// The value typed in a property menu, as "KORVEX.KVX" shows it.
struct PropertyEdit {
  std::string script;
  std::string key;
  int from, to;
  double value;
};

// The property labels of a page: each opens its menu, where a value unique to it is
// typed (line i 0.5 + i/1000 m, load k 100 + k ohms, the generator 2.5 V, 123 MHz). A
// line's label is the `lineLabel`-th caption of its name (the page may name lines
// twice).
std::vector<PropertyEdit> property_edits(const std::vector<std::string>& page, int lineLabel) {
  std::vector<PropertyEdit> edits;
  std::map<std::string, int> seen;
  for (const std::string& c : page) {
    int n = 0;
    const bool line = std::sscanf(c.c_str(), "Line #%d", &n) == 1;
    if (++seen[c] != (line ? lineLabel : 1)) continue;
    if (line) {
      edits.push_back({click(c, lineLabel) + "cell 9 36\n" + clear_field(10) + "type " + std::to_string(0.5 + n / 1000.0) +
                           "\nkey Enter\nbutton Continue...\n",
                       (n < 10 ? "    " : "   ") + std::to_string(n) + "  ", 36, 50, 0.5 + n / 1000.0});
    } else if (std::sscanf(c.c_str(), "Load #%d", &n) == 1) {
      edits.push_back({click(c, 1) + "cell 13 36\n" + clear_field(10) + "type " + std::to_string(100 + n) +
                           "\nkey Enter\nbutton Continue...\n",
                       (n < 10 ? "  " : " ") + std::to_string(n) + "  ", 6, 20, 100.0 + n});
    } else if (c == "Generator") {
      edits.push_back({click(c, 1) + "cell 7 36\n" + clear_field(10) + "type 2.5\nkey Enter\nbutton Continue...\n",
                       "GENERATOR:", 12, 26, 2.5});
    } else if (c == "Frequency") {
      edits.push_back({click(c, 1) + "cell 7 36\n" + clear_field(12) + "type 123\nkey Enter\nbutton Continue...\n",
                       "FREQUENCY:", 12, 26, 123.0});
    }
  }
  return edits;
}

class EveryCaption : public ::testing::TestWithParam<std::tuple<Template, double>> {
 protected:
  void SetUp() override {
    std::tie(t_, aspect_) = GetParam();
    name_ = "template " + std::to_string(t_.number) + ", aspect " + std::to_string(aspect_) + ": ";
  }
  // Runs a script on the template, from a fresh setup; false when it did not end well.
  bool run(const std::string& steps, bool drawings) {
    for (const char* f : {"KORVEX.KVX", "VZ.MKU"}) std::filesystem::remove(f);
    for (const std::string& f : drawing_files()) std::filesystem::remove(f);
    write_whole_file("KORVEX.SET", settings(aspect_, drawings));
    // Lenient: steps that do not fit (the Enter of a page that asks for none) are
    // skipped; a click that goes astray shows in what the pages and files hold.
    Script script;
    script.line("lenient");
    const std::string all = choose(t_) + steps + "button Exit\n";
    const ReplayResult r = run_replay(drawings ? script.picture().steps(with_enters(all)) : script.steps(all));
    EXPECT_EQ(r.status, 0) << name_ << r.errors;
    return r.status == 0;
  }
  // Clicks, each followed by its steps back, and the text each must reach on the page
  // drawn next (the page itself, drawn again, after a click that stays there).
  void expect_pages(const std::string& to, const std::vector<Expected>& clicks, const std::string& what) {
    std::string steps = to;
    for (const Expected& e : clicks) steps += e.script;
    if (!run(steps + "button Back\n", true)) return;
    const std::vector<Drawing> d = drawings();
    // The first drawing of the page, after the menus that led to it.
    size_t at = d.size() - 1;
    for (size_t k = 0; k < d.size(); ++k) {
      if (d[k].has_text_starting(what)) {
        at = k;
        break;
      }
    }
    for (const Expected& e : clicks) {
      ++at;
      ASSERT_LT(at, d.size()) << name_ << "no page after " << e.script;
      bool found = false;
      for (const auto& [colour, text] : d[at].texts) found = found || text.text.find(e.text) != std::string::npos;
      EXPECT_TRUE(found) << name_ << e.script << " reached no \"" << e.text << "\"";
      if (e.leaves) ++at;
    }
  }
  void expect_properties(const std::string& to, const std::vector<std::string>& page, int lineLabel) {
    const std::vector<PropertyEdit> edits = property_edits(page, lineLabel);
    // In metres, ohms, MHz and RMS volts.
    std::string steps = "button Change the settings.\nbutton MHz\nbutton Impedance\nbutton RMS\nbutton Back\n" + to;
    for (const PropertyEdit& e : edits) steps += e.script;
    if (!run(steps + "button Back\n", false)) return;
    const std::string kvx = read_whole_file("KORVEX.KVX");
    for (const PropertyEdit& e : edits) {
      EXPECT_NEAR(field_of(kvx, e.key, e.from, e.to), e.value, 1e-6) << name_ << e.script;
    }
  }
  Template t_{};
  double aspect_ = 1.03;
  std::string name_;
};

TEST_P(EveryCaption, ReachesWhatItNames) {
  ScratchDir dir;
  // The pages and their captions, from a tour.
  ASSERT_TRUE(run(TO_LINE_MENU + "button Back\n" + TO_POWER + "button Back\n" + TO_CALCULATIONS +
                      "button Back\n" + TO_SMITH_MENU + "button Back\n" + TO_SWEEP +
                      "button Transmission loss.\nbutton Back\n",
                  true));
  std::map<std::string, std::vector<std::string>> page;
  for (const std::string& file : drawing_files()) {
    const Drawing d(file);
    for (const auto& [name, text] : PAGES) {
      if (d.has_text_starting(text) && !page.count(name)) page[name] = captions(file);
    }
  }
  ASSERT_EQ(page.size(), PAGES.size()) << name_;

  // Property labels of the line menu and the Smith chart menu.
  expect_properties(TO_LINE_MENU, page["line menu"], 1);
  expect_properties(TO_SMITH_MENU, page["smith menu"], 2);

  // "Plot V(z) on:": the second "Line #i" of the line menu, one run each.
  std::map<std::string, int> seen;
  for (const std::string& c : page["line menu"]) {
    int n = 0;
    if (seen[c]++ != 1 || std::sscanf(c.c_str(), "Line #%d", &n) != 1) continue;
    if (!run(TO_LINE_MENU + click(c, 2) + "button MIKSU\nkey Enter\nbutton Back\n", false)) continue;
    std::istringstream mku(read_whole_file("VZ.MKU"));
    std::string record;
    for (int k = 0; k < 3; ++k) std::getline(mku, record);
    EXPECT_EQ(record, "LEVZ  Voltage on line # " + i4(n)) << name_ << c;
  }

  // The power-flow names: each report, then back to the menu.
  std::vector<Expected> reports;
  for (const std::string& c : page["power flow"]) {
    int n = 0;
    const std::string back = "key Enter\n";  // the report ends at a key
    if (std::sscanf(c.c_str(), "Line #%d", &n) == 1) reports.push_back({click(c, 1) + back, "Transmission Line #" + i4(n) + ":", true});
    if (std::sscanf(c.c_str(), "Load #%d", &n) == 1) reports.push_back({click(c, 1) + back, "Load #" + i4(n) + ":", true});
    if (c == "Generator") reports.push_back({click(c, 1) + back, "The generator:", true});
  }
  expect_pages(TO_POWER, reports, PAGES[1].second);

  // The calculations' ports (the page again, monitoring it) and lines (their charts).
  std::vector<Expected> calculations;
  for (const std::string& c : page["calculations"]) {
    int n = 0;
    if (c.size() == 3 && (c[2] == 'i' || c[2] == 'o')) calculations.push_back({click(c, 1), "Monitor port #" + c});
    if (std::sscanf(c.c_str(), "Line #%d", &n) == 1) {
      char title[20];
      std::snprintf(title, sizeof title, "For line # %2d", n);
      calculations.push_back({click(c, 1) + "button Back\n", title, true});
    }
  }
  expect_pages(TO_CALCULATIONS, calculations, PAGES[2].second);

  // The Smith chart menu's line names: the first of each (the second is the label).
  std::vector<Expected> charts;
  seen.clear();
  for (const std::string& c : page["smith menu"]) {
    int n = 0;
    if (seen[c]++ > 0 || std::sscanf(c.c_str(), "Line #%d", &n) != 1) continue;
    char title[20];
    std::snprintf(title, sizeof title, "For line # %2d", n);
    charts.push_back({click(c, 1) + "button Back\n", title, true});
  }
  expect_pages(TO_SMITH_MENU, charts, PAGES[3].second);

  // The sweep menu: its ports, its parameters, and with the transmission loss the rows
  // of lines, "From" first.
  std::vector<Expected> sweep;
  for (const std::string& c : page["sweep ports"]) {
    int n = 0;
    if (std::sscanf(c.c_str(), "#%d", &n) == 1) sweep.push_back({click(c, 1), "Use port #" + i4(n)});
  }
  for (const char* p : {"Impedance.", "VSWR.", "Reflection coefficient.", "Return loss.", "Admittance."}) {
    std::string shown = p;
    if (shown == "VSWR.") shown = "VSWR";
    sweep.push_back({click(p, 1), "Parameter: " + shown});
  }
  sweep.push_back({click("Transmission loss.", 1), "Parameter: Transmission loss."});
  seen.clear();
  for (const std::string& c : page["sweep lines"]) {
    int n = 0;
    if (std::sscanf(c.c_str(), "#%d", &n) != 1) continue;
    char shown[40];
    std::snprintf(shown, sizeof shown, seen[c]++ == 0 ? "From line # %3d" : "to line # %3d", n);
    sweep.push_back({click(c, seen[c]), shown});
  }
  expect_pages(TO_SWEEP, sweep, "Choose a parameter to graph:");
}

std::string param_name(const ::testing::TestParamInfo<std::tuple<Template, double>>& info) {
  const double a = std::get<1>(info.param);
  return "Template" + std::to_string(std::get<0>(info.param).number) + (a < 1.0 ? "Narrow" : a > 1.1 ? "Tall" : "");
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryCaption,
                         ::testing::Combine(::testing::ValuesIn(TEMPLATES), ::testing::Values(0.5, 1.03, 1250.0 / 1100.0)),
                         param_name);

}  // namespace
