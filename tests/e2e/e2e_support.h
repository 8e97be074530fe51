// Running korvex-replay as a person would use it, in a scratch working directory, and
// reading back its files and screenshots.
#pragma once

#include <png.h>
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../test_support.h"

extern char** environ;

struct ReplayResult {
  int status = -1;
  std::string errors;  // what the run wrote on standard error
  std::string output;  // and on standard output (the window's status notes)
};

// Runs a program with its arguments in the working directory; its standard output and
// error are kept. `overrides` ("NAME=value") replace or add variables of the environment.
// With a time limit, a run still going after it is killed and its status is 124.
inline ReplayResult run_process(std::vector<std::string> args, const std::vector<std::string>& overrides = {},
                                double timeLimitSeconds = 0.0) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = overrides;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    bool overridden = false;
    for (const std::string& o : overrides) overridden = overridden || v.substr(0, v.find('=') + 1) == o.substr(0, o.find('=') + 1);
    if (!overridden) environment.push_back(v);
  }
  std::vector<char*> envp;
  for (std::string& v : environment) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "replay.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "replay.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ReplayResult result;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    while (waitpid(pid, &status, timeLimitSeconds > 0.0 ? WNOHANG : 0) == 0) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeLimitSeconds) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        killed = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.status = killed ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.errors = read_whole_file("replay.err");
  result.output = read_whole_file("replay.out");
  return result;
}

// Runs korvex-replay on the script text in the working directory; screenshots go there.
inline ReplayResult run_replay(const std::string& script, const std::vector<std::string>& overrides = {},
                               double timeLimitSeconds = 0.0) {
  write_whole_file("script.replay", script);
  return run_process({KORVEX_REPLAY, "script.replay", "."}, overrides, timeLimitSeconds);
}

// The lines the replay's "read" wrote, one after another.
inline std::vector<std::string> read_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("korvex-replay: reads: ", 0) == 0) lines.push_back(line.substr(22));
  }
  return lines;
}

// Runs one of the companion programs (miksu, bandivo, fenrik) built beside KORVEX.
inline ReplayResult run_companion(const std::string& name, const std::vector<std::string>& args) {
  std::vector<std::string> all = {std::string(COMPANIONS_DIR) + "/" + name};
  all.insert(all.end(), args.begin(), args.end());
  return run_process(all);
}

// The first line of text that starts with key, or "".
inline std::string line_of(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return {};
}

// A real number in columns a..b (1-based) of that line; NaN when there is none.
inline float field_of(const std::string& text, const std::string& key, size_t a, size_t b) {
  const std::string line = line_of(text, key);
  if (line.size() < b) return std::nanf("");
  const std::string field = line.substr(a - 1, b - a + 1);
  char* end = nullptr;
  const float v = std::strtof(field.c_str(), &end);
  return end == field.c_str() ? std::nanf("") : v;
}

struct Segment {
  int x0, y0, x1, y1;
};

struct Text {
  int x, y, size;
  std::string text;
};

// One record of a drawing file as written: a stroke, a circle or a text, with the colour
// set before it; a text with its direction and its blanks.
struct DrawingRecord {
  enum Kind { STROKE, CIRCLE, TEXT } kind = STROKE;
  int colour = 7;
  Segment s{};             // a stroke
  std::array<int, 6> c{};  // a circle: centre, start, end
  Text t{};                // a text
  int direction = 0;
};

// The one reader of drawing files for the tests ("SC BAR" sets the colour; "LI", "CI" and
// "CH" records in their columns).
inline std::vector<DrawingRecord> drawing_records(const std::string& file) {
  std::vector<DrawingRecord> out;
  std::istringstream in(read_whole_file(file));
  int colour = 7;
  for (std::string r; std::getline(in, r);) {
    DrawingRecord x;
    if (r.rfind("SC BAR", 0) == 0) {
      colour = std::stoi(r.substr(8));
      continue;
    }
    if (r.rfind("LI ", 0) == 0) {
      std::istringstream f(r.substr(3));
      f >> x.s.x0 >> x.s.y0 >> x.s.x1 >> x.s.y1;
    } else if (r.rfind("CI ", 0) == 0) {
      x.kind = DrawingRecord::CIRCLE;
      std::istringstream f(r.substr(3));
      for (int& v : x.c) f >> v;
    } else if (r.rfind("CH ", 0) == 0 && r.size() > 20) {
      x.kind = DrawingRecord::TEXT;
      x.t = {std::stoi(r.substr(3, 5)), std::stoi(r.substr(9, 5)), std::stoi(r.substr(15, 2)),
             r.size() > 22 ? r.substr(22) : std::string()};
      x.direction = r[20] - '0';
    } else {
      continue;
    }
    x.colour = colour;
    out.push_back(x);
  }
  return out;
}

// One drawing file of the plot layer: its strokes, texts and circles, each with the
// colour set before it.
struct Drawing {
  std::vector<std::pair<int, Segment>> strokes;
  std::vector<std::pair<int, Text>> texts;
  std::vector<std::pair<int, std::array<int, 6>>> circles;  // centre, start, end

  explicit Drawing(const std::string& file) {
    for (const DrawingRecord& r : drawing_records(file)) {
      if (r.kind == DrawingRecord::STROKE) strokes.push_back({r.colour, r.s});
      if (r.kind == DrawingRecord::CIRCLE) circles.push_back({r.colour, r.c});
      if (r.kind == DrawingRecord::TEXT) texts.push_back({r.colour, r.t});
    }
  }
  bool has_text_starting(const std::string& start) const {
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.second.text.rfind(start, 0) == 0; });
  }
  const Text* text_starting(const std::string& start) const {
    for (const auto& t : texts) {
      if (t.second.text.rfind(start, 0) == 0) return &t.second;
    }
    return nullptr;
  }
  // The text written right after the one that starts with `start` (a panel's value).
  std::string text_after(const std::string& start) const {
    for (size_t k = 0; k + 1 < texts.size(); ++k) {
      if (texts[k].second.text.rfind(start, 0) == 0) return texts[k + 1].second.text;
    }
    return {};
  }
};

// The data range a graph page's frame stands for, read from the frame, its long ticks
// and their labels: vertical from the left edge and the labels beside it (each just
// below its tick), horizontal from the bottom edge and the labels under it (each
// written 360 or 384 left of its tick, centred in 14 characters). False when the page
// has no frame with two labelled ticks.
inline bool axis_range(const Drawing& d, bool vertical, double& lo, double& hi) {
  int left = 1 << 30, bottom = 1 << 30, top = 0, right = 0;
  for (const auto& [colour, s] : d.strokes) {
    if (s.x0 == s.x1 && std::abs(s.y1 - s.y0) > 1000 && s.x0 < left) {
      left = s.x0;
      bottom = std::min(s.y0, s.y1);
      top = std::max(s.y0, s.y1);
    }
  }
  for (const auto& [colour, s] : d.strokes) {
    if (s.y0 == s.y1 && s.y0 == bottom && std::abs(s.x1 - s.x0) > 1000) right = std::max(s.x0, s.x1);
  }
  if (left == 1 << 30 || right <= left) return false;
  std::vector<int> ticks = vertical ? std::vector<int>{bottom, top} : std::vector<int>{left, right};
  for (const auto& [colour, s] : d.strokes) {
    if (vertical && s.x0 == left && s.y0 == s.y1 && s.x1 - s.x0 == 50) ticks.push_back(s.y0);
    if (!vertical && s.y0 == bottom && s.x0 == s.x1 && s.y1 - s.y0 == 50) ticks.push_back(s.x0);
  }
  std::vector<std::pair<double, int>> labelled;  // value, tick
  for (const auto& [colour, t] : d.texts) {
    if (t.text.empty()) continue;
    const bool beside = t.x < left && t.y >= bottom - 50 && t.y <= top + 50;
    const bool under = t.y < bottom && t.y > bottom - 150 && t.x + 372 >= left - 40 && t.x + 372 <= right + 40;
    if (vertical ? !beside : !under) continue;
    char* end = nullptr;
    const double v = std::strtod(t.text.c_str(), &end);
    if (end == t.text.c_str()) continue;
    const int at = vertical ? t.y + 20 : t.x + 372;  // labels stand 2.5 x 8 below their ticks
    int best = ticks[0];
    for (int tick : ticks) best = std::abs(tick - at) < std::abs(best - at) ? tick : best;
    if (!vertical && std::abs(best - at) > 40) continue;
    labelled.push_back({v, best});
  }
  if (labelled.size() < 2) return false;
  const auto [v1, p1] = labelled.front();
  const auto [v2, p2] = vertical ? labelled.back() : labelled[1];
  if (p1 == p2) return false;
  const double perUnit = (v2 - v1) / (p2 - p1);
  lo = v1 + ((vertical ? bottom : left) - p1) * perUnit;
  hi = v1 + ((vertical ? top : right) - p1) * perUnit;
  return true;
}

// A screenshot as 0x00RRGGBB pixels.
struct Picture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

inline Picture read_png(const std::string& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return p;
  p.width = static_cast<int32_t>(image.width);
  p.height = static_cast<int32_t>(image.height);
  p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    p.pixels[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  }
  return p;
}

// The pixel of a plot point on a 1280 x 1024 window (graphics bottom 914, too narrow
// for the standard screen: 0.95 x 1280 / 4700 pixels a unit), aspect factor included;
// above the default factor of 1.03 the whole picture is drawn smaller by 1.03 / factor.
inline void plot_pixel_1280(float u, float v, float aspect, int32_t& x, int32_t& y) {
  const float scale = 0.95f * 1280.0f / 4700.0f * (aspect > 1.03f ? 1.03f / aspect : 1.0f);
  x = static_cast<int32_t>(scale * u + 640.0f);
  y = static_cast<int32_t>(-scale * v * aspect + 457.0f);
}

// Ink (anything not white) within one pixel of a plot point.
inline bool inked_1280(const Picture& p, float u, float v, float aspect = 1.03f) {
  int32_t x = 0, y = 0;
  plot_pixel_1280(u, v, aspect, x, y);
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (p.at(x + dx, y + dy) != 0xFFFFFF) return true;
    }
  }
  return false;
}

// The built-in circuits: number, entry caption, on the second page, lines and loads.
struct Template {
  int32_t number;
  const char* caption;
  bool secondPage;
  int32_t lines, loads;
};

// A template as a test's parameter is shown: "template 9".
inline void PrintTo(const Template& t, std::ostream* os) { *os << "template " << t.number; }

inline const Template TEMPLATES[] = {
    {1, "Transmission line with generator and load.", false, 1, 1},
    {2, "Two transmission lines in series.", false, 2, 1},
    {3, "Two transmission lines in series, with shunt load.", false, 2, 2},
    {4, "Quarter-wave transformer.", false, 3, 1},
    {5, "Two-step quarter-wave transformer.", false, 4, 1},
    {6, "Multi-step quarter-wave transformer.", false, 5, 1},
    {7, "Two lines in series with a stub across the load.", false, 3, 2},
    {8, "Line branching to two loads.", false, 3, 2},
    {9, "Power splitter.", false, 4, 2},
    {10, "Single-stub matching circuit.", false, 3, 2},
    {11, "Double-stub matching circuit.", false, 4, 3},
    {12, "Double-stub matching circuit with shifted load.", false, 5, 3},
    {13, "Triple-stub matching circuit.", false, 7, 4},
    {20, "Low pass filter.", true, 7, 4},
    {21, "Bandstop filter.", true, 7, 4},
    {22, "N=3 bandpass filter.", true, 7, 4},
    {23, "N=5 bandpass filter.", true, 11, 6},
    {24, "Six transmission lines in series.", true, 6, 6},
    {25, "Six transmission lines in series, with load stub.", true, 7, 2},
};

inline std::string choose(const Template& t) {
  return std::string(t.secondPage ? "button More circuit templates.\n" : "") + "button " + t.caption + "\n";
}

// Keys that clear a left-justified field of width w.
inline std::string clear_field(int32_t w) {
  std::string s;
  for (int32_t i = 0; i < w; ++i) s += "key Right\n";
  for (int32_t i = 0; i < w; ++i) s += "key Backspace\n";
  return s;
}

// The drawing files of the working folder in the order they were written (FILE1.FNR,
// FILE2.FNR, ...).
inline std::vector<std::string> drawing_files() {
  std::vector<std::string> files;
  for (int n = 1; std::ifstream("FILE" + std::to_string(n) + ".FNR").good(); ++n) {
    files.push_back("FILE" + std::to_string(n) + ".FNR");
  }
  return files;
}

// The first drawing file (from the `nth` on, counting from 1) with a text that starts with
// `start`; "" when none has one. A page is found by what it shows, not by its number.
inline std::string drawing_with(const std::string& start, size_t nth = 1) {
  size_t seen = 0;
  for (const std::string& f : drawing_files()) {
    if (Drawing(f).has_text_starting(start) && ++seen == nth) return f;
  }
  return {};
}

// Every drawing file with a text that starts with `start`, in the order they were written
// (the pages of one kind, each time it was drawn).
inline std::vector<std::string> drawings_with(const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& f : drawing_files()) {
    if (Drawing(f).has_text_starting(start)) found.push_back(f);
  }
  return found;
}

// A replay script as a person uses the program: the window's size first; when drawing
// files are on, every picture asks for the drawing file's name, and picture() is the
// Enter that answers it.
class Script {
 public:
  explicit Script(int width = 1280, int height = 1024)
      : text_("size " + std::to_string(width) + " " + std::to_string(height) + "\n") {}
  Script& button(const std::string& caption) { return line("button " + caption); }
  Script& key(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) line("key " + name);
    return *this;
  }
  Script& enter(int times = 1) { return key("Enter", times); }
  Script& picture() { return enter(); }
  Script& type(const std::string& text) { return line("type " + text); }
  Script& choose(const Template& t) {
    if (t.secondPage) button("More circuit templates.");
    return button(t.caption);
  }
  // A template chosen with drawing files on: the second entry page (when it is there) and
  // the main menu each ask for their file's name.
  Script& choose_pictured(const Template& t) {
    if (t.secondPage) button("More circuit templates.").picture();
    return button(t.caption).picture();
  }
  Script& nth(int n, const std::string& caption) { return line("nth " + std::to_string(n) + " " + caption); }
  Script& cell(int row, int column) { return line("cell " + std::to_string(row) + " " + std::to_string(column)); }
  Script& clear(int width) { return steps(clear_field(width)); }
  Script& shot(const std::string& file) { return line("shot " + file); }
  // Steps written out as text elsewhere, each ending in a newline.
  Script& steps(const std::string& text) {
    text_ += text;
    return *this;
  }
  // Any other step of the replay's script ("read", "plot 415 830", "lenient", ...).
  Script& line(const std::string& step) {
    text_ += step + "\n";
    return *this;
  }
  const std::string& text() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  std::string text_;
};
