/*
 * Starts the screen layers in order and hooks the plot mapping and resize handling into the window
 * system. It also runs companion programs: it locates one by name, splits the command line into an
 * argument vector, sends its standard error to a scratch file and waits for it while the window
 * stays alive. The outcome is kept in LAST_LAUNCH, and FAILURE_LINES turns it into at most five
 * screen lines.
 */
#include "screen/plot/qsystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_stop.h"
#include "screen/window/window_system.h"
#include "screen/plot/jkshell.h"
#include "screen/window/qshell.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/plot/the_qcharacters.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"
#include "support/spawn.h"
#include "support/texts.h"


namespace QSYSTEM {

void QSYSTEM_INIT(std::string_view name) {
  THE_QSCREEN::WINDOW_TITLE = name;
  // The title is set first so the window opens with it; the text font size is then taken from the
  // new window before the graphics layer maps onto it.
  THE_QSCREEN::QINITIALIZE_SCREEN();
  THE_QTEXT_SCREEN::SET_FONT_SIZE();
  THE_QTEXT_SCREEN::CLEAR_SCREEN_IMAGE();
  THE_QGRAPHICS_SCREEN::QINITIALIZE_GRAPHICS_SCREEN();
  THE_QCHARACTERS::QCHARINIT();
  JKSHELL::JINIT();
  JKSHELL::JCLIP(-1);
  TEK613::TEK_SET_ASPECT(1.0f);
  // Plot units go through TEK613's scale and aspect (here 1.0) to screen units, then to pixels.
  WINDOW_SYSTEM::PLOT_POINT = [](float u, float v, int32_t& x, int32_t& y) {
    THE_QGRAPHICS_SCREEN::UVTOXY(TEK613::SCREEN_U(u), TEK613::SCREEN_V(v), x, y);
  };
  // A window given another size: the text grid and the plot mapping follow it as at
  // start-up, and the page is played again; the cells stay as the program left them.
  WINDOW_SYSTEM::NEW_SIZE = [](const std::function<void()>& play) {
    THE_QSCREEN::TAKE_WINDOW_SIZE();
    THE_QTEXT_SCREEN::SET_FONT_SIZE();
    THE_QGRAPHICS_SCREEN::QINITIALIZE_GRAPHICS_SCREEN();
    // The cells are copied before play() and put back after it, so replaying the page cannot
    // change the text grid.
    const THE_QTEXT_SCREEN::GRID_STATE cells = THE_QTEXT_SCREEN::KEPT_GRID();
    play();
    THE_QTEXT_SCREEN::PUT_GRID(cells);
  };
  WINDOW_SYSTEM::PAGE_STARTS = THE_QTEXT_SCREEN::GRID_PAGE_STARTS;
  TEXT_MENUS::CURINI();
  QSHELL::KEYINI();
  THE_QSCREEN::SET_WINDOW_FILE_NAME("no file open");
  THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
  THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
}

// No menu bar is built here; the result is always true.
bool INITIALSETTINGS() { return true; }

namespace {

bool executable_file(const std::filesystem::path& p) {
  struct stat info {};
  // Only a regular file that this process may execute counts; a directory with the x bit set does
  // not.
  return stat(p.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(p.c_str(), X_OK) == 0;
}

bool same_name(std::string a, std::string b) {
  // The comparison is byte by byte with case folded, so names of different length never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// An executable in `folder` named `name` in any case, or "".
std::string found_in(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
  // The exact name is tried first, so the directory is scanned only when that fails; a scan error
  // makes ec set and the loop end.
  if (executable_file(folder / name)) return (folder / name).string();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (same_name(entry.path().filename().string(), name) && executable_file(entry.path())) return entry.path().string();
  }
  return {};
}

}  // namespace

std::string FIND_COMPANION(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  // The working directory, the running program's own folder, then the PATH.
  if (std::string p = found_in(".", name); !p.empty()) return "./" + std::filesystem::path(p).filename().string();
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (std::string p = found_in(self.parent_path(), name); !p.empty()) return p;
  }
  if (const char* path = std::getenv("PATH")) {
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      // An empty PATH entry stands for the working directory, as in POSIX.
      if (std::string p = found_in(folder.empty() ? "." : folder, name); !p.empty()) return p;
    }
  }
  return name;
}

namespace {

// A scratch file for the companion's standard error; "" when none can be made.
std::string error_file(int& fd) {
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / "korvex-companion-XXXXXX").string();
  // mkstemp replaces the XXXXXX in place and creates the file, returning -1 on failure.
  fd = mkstemp(path.data());
  return fd < 0 ? std::string() : path;
}

std::string whole_file(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    // The 64 KiB cap is checked before each read, so up to 4095 bytes more than that may be kept.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < 65536;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

bool QORV_LAUNCH1(std::string_view program, int32_t n1, std::string_view argument, int32_t n2) {
  const std::string line = std::string(program.substr(0, static_cast<size_t>(std::max(n1, 0)))) + " " +
                           std::string(argument.substr(0, static_cast<size_t>(std::max(n2, 0))));
  COMMAND_LINE = line;
  LAST_LAUNCH = LAUNCH_RESULT{};
  // The words of the command line as the argument vector; nothing goes through a shell.
  std::istringstream words(std::string(COMMAND_LINE.trimmed()));
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  if (args.empty()) return false;
  args[0] = FIND_COMPANION(args[0]);
  // Its standard error goes to a scratch file, so that a failure can be shown.
  int fd = -1;
  const std::string errors = error_file(fd);
  int pid = 0;
  const bool started = SPAWN::START(args, pid, fd);
  // The parent closes its copy of the scratch descriptor whether or not the start succeeded.
  if (fd >= 0) close(fd);
  if (!started) {
    if (!errors.empty()) std::remove(errors.c_str());
    return false;
  }
  int status = 0;
  const bool ended = WINDOW_SYSTEM::WAIT_FOR_CHILD(pid, status);
  LAST_LAUNCH.started = true;
  // The raw wait status is turned into an exit code, or 128 plus the signal number.
  LAST_LAUNCH.status = SPAWN::EXIT_STATUS(status);
  if (!errors.empty()) {
    LAST_LAUNCH.errors = whole_file(errors);
    std::remove(errors.c_str());
    std::fputs(LAST_LAUNCH.errors.c_str(), stderr);
  }
  // The window's close button while the companion ran: both programs end in order.
  if (!ended) PROGRAM_STOP::ORDERLY();
  return true;
}

std::vector<std::string> FAILURE_LINES(const LAUNCH_RESULT& result, std::string_view program) {
  std::vector<std::string> lines;
  // A program that never started or ended with status 0 gives no lines.
  if (!result.started || result.status == 0) return lines;
  std::string name(program);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  lines.push_back(name + " stopped with status " + std::to_string(result.status) +
                  (result.errors.empty() ? "." : ":"));
  // Its first lines, broken at blanks to fit the screen's 80 columns.
  std::istringstream text(result.errors);
  constexpr size_t MAX_LINES = 5, WIDTH = 80;
  for (std::string line; lines.size() < MAX_LINES && std::getline(text, line);) {
    for (char& c : line) {
      // Tabs, carriage returns and other control bytes become blanks so they cannot upset the
      // screen columns.
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    while (!line.empty() && lines.size() < MAX_LINES) {
      // The cut falls at the last blank within 80 columns; a 100-character line with a blank at 70
      // gives 70 characters, then the trimmed 29 that are left.
      size_t cut = line.size() <= WIDTH ? line.size() : line.rfind(' ', WIDTH);
      // With no blank to break at, or one only at column 0, the line is cut hard at 80.
      if (cut == std::string::npos || cut == 0) cut = std::min(line.size(), WIDTH);
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
      line = TEXTS::LEFT_TRIMMED(line);
    }
  }
  return lines;
}

}  // namespace QSYSTEM
