/*
 * Runs a companion program from its command line: it parses the options, installs a stop handler
 * and sets the name stem for saved pictures, then loads the input through the Program's callbacks.
 * What comes next is one of three things: a Touchstone file, pictures drawn in an off-screen
 * window, or an interactive window. That window is driven by a script, by the KORVEX_OFFSCREEN
 * variable, or is a platform window. Every path that draws opens a window first and only then
 * calls start_screen, which sets the display globals and runs the program's prepare step.
 */
#include "companions/companion_shell.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "companions/drawing_records.h"
#include "model/global_variables.h"
#include "screen/window/backends/offscreen_window.h"
#include "screen/window/backends/platform_window.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"
#include "support/edit_formats.h"
#include "support/program_stop.h"

namespace COMPANION_SHELL {

namespace {

// outputs keeps the order given, and WRITE_PICTURE writes each one in that order. The picture size
// defaults to 1920 by 1080.
struct Options {
  std::vector<std::pair<std::string, std::string>> outputs;  // kind, path
  std::string s1p, script, file;
  int32_t width = 1920, height = 1080;
  bool sized = false;
};

// Returns 2, the same status as a failed load, and lists the --s1p form only when the program has
// that callback.
int usage(const Program& p, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", p.name.c_str(), why.c_str());
  std::fprintf(stderr, "usage: %s FILE | %s [--size W H] [--png OUT] [--svg OUT] [--fnr OUT] FILE | %s --replay SCRIPT FILE%s\n",
               p.name.c_str(), p.name.c_str(), p.name.c_str(),
               p.s1p ? (" | " + p.name + " --s1p OUT FILE").c_str() : "");
  return 2;
}

bool parse(int argc, char** argv, const Program& p, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value: "--png" as the last argument gives "--png
    // needs a value."
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        why = a + " needs a value.";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (a == "--png" || a == "--svg" || a == "--fnr") {
      std::string out;
      if (!value(out)) return false;
      // The kind is the option without its dashes ("svg" for --svg), which WRITE_PICTURE
      // dispatches on.
      o.outputs.push_back({a.substr(2), out});
    } else if (a == "--s1p" && p.s1p) {
      if (!value(o.s1p)) return false;
    } else if (a == "--replay") {
      if (!value(o.script)) return false;
    } else if (a == "--size") {
      // Both numbers must follow: i + 2 must still be an argument index.
      if (i + 2 >= argc) {
        why = "--size needs a width and a height in pixels.";
        return false;
      }
      // A value that READ_I rejects becomes 0, which then fails the range check below.
      o.width = EDIT_FORMATS::READ_I(argv[++i], o.width) ? o.width : 0;
      o.height = EDIT_FORMATS::READ_I(argv[++i], o.height) ? o.height : 0;
      o.sized = true;
      if (o.width < 320 || o.width > 8000 || o.height < 240 || o.height > 8000) {
        why = "--size takes 320..8000 by 240..8000 pixels.";
        return false;
      }
    } else if (a.rfind("--", 0) == 0) {
      why = "\"" + a + "\" is not an option.";
      return false;
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      why = "one input file only.";
      return false;
    }
  }
  if (o.file.empty()) {
    why = "no input file is named.";
    return false;
  }
  // A replay is interactive, so it cannot be combined with pictures or a Touchstone file.
  if (!o.script.empty() && (!o.outputs.empty() || !o.s1p.empty())) {
    why = "--replay runs the window; pictures are saved from its buttons.";
    return false;
  }
  return true;
}

// Flushes output and closes any open window, then leaves at once with std::_Exit, which runs no
// atexit handlers or static destructors. The status is 0 for an orderly stop and 1 for anything
// else.
void stop_handler(PROGRAM_STOP::Kind kind, std::string_view) {
  std::fflush(stdout);
  if (WINDOW_SYSTEM::IS_OPEN()) WINDOW_SYSTEM::CLOSE();
  std::_Exit(kind == PROGRAM_STOP::Kind::ORDERLY ? 0 : 1);
}

void start_screen(const Program& p, const std::string& file) {
  std::string title = p.name;
  // Uppercased for the screen title: "bandivo" gives "BANDIVO".
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  QSYSTEM::QSYSTEM_INIT(title);
  // Only what the pictures use: the display settings, and the aspect factor KORVEX
  // draws with.
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  // The default aspect is set before prepare, so a program's own aspect (the chart's, in the
  // Smith-chart program) replaces it.
  TEK613::ASPECT = GLOBAL_VARIABLES_CLASS::DEFAULT_ASPECT_RATIO;
  THE_QSCREEN::SET_WINDOW_FILE_NAME(file);
  if (p.prepare) p.prepare();
}

}  // namespace

// For PNG the page is drawn without buttons into the window, and the status strip is cut off when
// saving. Any other kind is recorded in memory while drawing: "svg" is converted, and the
// remaining kind ("fnr" from the options) is written as the recorded text.
bool WRITE_PICTURE(const Program& program, const std::string& kind, const std::string& path, std::string& error) {
  if (kind == "png") {
    program.draw(false);
    if (!WINDOW_SYSTEM::SAVE_PNG(path, WINDOW_SYSTEM::HEIGHT - WINDOW_SYSTEM::STATUS_STRIP)) {
      error = "The picture cannot be written to " + path + ".";
      return false;
    }
    return true;
  }
  std::string text;
  DRAWING_RECORDS::START_MEMORY_RECORDING();
  program.draw(false);
  const DRAWING_RECORDS::Drawing d = DRAWING_RECORDS::STOP_MEMORY_RECORDING(&text);
  if (kind == "svg") return DRAWING_RECORDS::WRITE_SVG(d, TEK613::ASPECT, path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = "The drawing file cannot be written to " + path + ".";
    return false;
  }
  return true;
}

void SAVE_FROM_WINDOW(const Program& program, const std::string& extension) {
  // The file goes in the working directory as stem plus extension, e.g. "amp.png". The absolute
  // path is used only in the messages.
  const std::string name = STEM + "." + extension;
  std::string error;
  std::error_code ec;
  const std::string where = std::filesystem::absolute(name, ec).string();
  if (WRITE_PICTURE(program, extension, name, error)) {
    WINDOW_SYSTEM::SET_STATUS_NOTE("The picture was saved as " + where);
    WINDOW_SYSTEM::OFFER_FILE(name);
    std::printf("%s: the picture was saved as %s\n", program.name.c_str(), where.c_str());
  } else {
    WINDOW_SYSTEM::SET_STATUS_NOTE(error);
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
  }
  // Flushed so that a program reading stdout sees the line at once.
  std::fflush(stdout);
}

int RUN(int argc, char** argv, const Program& program) {
  Options o;
  std::string why;
  if (!parse(argc, argv, program, o, why)) return usage(program, why);
  // Installed only after parsing, so usage errors return through the normal path.
  PROGRAM_STOP::INSTALL(stop_handler);
  // "/d/amp.bdv" gives "amp"; an input name with no stem gives "picture".
  STEM = std::filesystem::path(o.file).stem().string();
  if (STEM.empty()) STEM = "picture";
  std::string error;
  if (!program.load(o.file, error)) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
    return 2;
  }
  // The Touchstone file is written first. The program ends there unless pictures were asked for
  // too.
  if (!o.s1p.empty()) {
    if (!program.s1p(o.s1p, error)) {
      std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
      return 2;
    }
    if (o.outputs.empty()) return 0;
  }
  if (!o.outputs.empty()) {
    static std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window;
    window = std::make_unique<OFFSCREEN_WINDOW::ScriptedWindow>(
        "size " + std::to_string(o.width) + " " + std::to_string(o.height + WINDOW_SYSTEM::STATUS_STRIP) + "\n", "");
    WINDOW_SYSTEM::OPEN(window.get(), window->width(), window->height(), program.name);
    start_screen(program, o.file);
    int status = 0;
    // Every picture is attempted even after one fails; any failure makes the status 2.
    for (const auto& [kind, path] : o.outputs) {
      if (!WRITE_PICTURE(program, kind, path, error)) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
        status = 2;
      }
    }
    WINDOW_SYSTEM::CLOSE();
    return status;
  }
  if (o.script.empty() && std::getenv("KORVEX_OFFSCREEN") != nullptr) {
    // Started from a scripted run of KORVEX: the page off-screen, ended at once.
    static std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window;
    // A fixed 1280 by 1024 page.
    window = std::make_unique<OFFSCREEN_WINDOW::ScriptedWindow>("size 1280 1024\n", "");
    WINDOW_SYSTEM::OPEN(window.get(), window->width(), window->height(), program.name);
  } else if (!o.script.empty()) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: the script %s cannot be read.\n", program.name.c_str(), o.script.c_str());
      return 2;
    }
    std::ostringstream script;
    script << in.rdbuf();
    static std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window;
    window = std::make_unique<OFFSCREEN_WINDOW::ScriptedWindow>(script.str(), ".");
    WINDOW_SYSTEM::OPEN(window.get(), window->width(), window->height(), program.name);
  } else {
    // A display that cannot be opened gives status 1, apart from the 2 for usage and load errors.
    if (!PLATFORM_WINDOW::OPEN(program.name, why)) {
      std::fprintf(stderr, "%s: no display can be opened (%s); --png and --svg need none.\n", program.name.c_str(),
                   why.c_str());
      return 1;
    }
  }
  // Shared by all three window paths: the screen is set up only once a window is open.
  start_screen(program, o.file);
  program.interact();
  WINDOW_SYSTEM::CLOSE();
  return 0;
}

}  // namespace COMPANION_SHELL
