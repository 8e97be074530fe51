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
#include <sstream>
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

// One drawing file of the plot layer: its strokes, texts and circles, each with the
// colour set before it.
struct Drawing {
  std::vector<std::pair<int, Segment>> strokes;
  std::vector<std::pair<int, Text>> texts;
  std::vector<std::pair<int, std::array<int, 6>>> circles;  // centre, start, end

  explicit Drawing(const std::string& file) {
    std::istringstream in(read_whole_file(file));
    int colour = 7;
    for (std::string r; std::getline(in, r);) {
      if (r.rfind("SC BAR", 0) == 0) colour = std::stoi(r.substr(8));
      if (r.rfind("LI ", 0) == 0) {
        std::istringstream f(r.substr(3));
        Segment s{};
        f >> s.x0 >> s.y0 >> s.x1 >> s.y1;
        strokes.push_back({colour, s});
      }
      if (r.rfind("CI ", 0) == 0) {
        std::istringstream f(r.substr(3));
        std::array<int, 6> c{};
        for (int& v : c) f >> v;
        circles.push_back({colour, c});
      }
      if (r.rfind("CH ", 0) == 0) {
        texts.push_back({colour, {std::stoi(r.substr(3, 5)), std::stoi(r.substr(9, 5)), std::stoi(r.substr(15, 2)),
                                  r.size() > 22 ? r.substr(22) : std::string()}});
      }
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
// for the standard screen: 0.95 x 1280 / 4700 pixels a unit), aspect factor included.
inline void plot_pixel_1280(float u, float v, float aspect, int32_t& x, int32_t& y) {
  const float scale = 0.95f * 1280.0f / 4700.0f;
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

// Keys that clear a left-justified field of width w.
inline std::string clear_field(int32_t w) {
  std::string s;
  for (int32_t i = 0; i < w; ++i) s += "key Right\n";
  for (int32_t i = 0; i < w; ++i) s += "key Backspace\n";
  return s;
}
