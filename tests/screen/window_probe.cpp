// A small program for the real-window test: a text page in the SDL window, one click
// reported as its text cell, then a key (Ctrl+Q closes).
//   window_probe FOLDER   writes FOLDER/geometry (left margin, column width, row height)
//                         and FOLDER/clicked ("row column") after the click
#include <cstdio>
#include <string>

#include "screen/window/backends/sdl_window.h"
#include "screen/plot/qsystem.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"
#include "screen/window/window_system.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
  if (std::FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  SDL_WINDOW::SdlWindow window;
  std::string why;
  if (!window.open("KORVEX", why)) {
    std::fprintf(stderr, "window_probe: no window: %s\n", why.c_str());
    return 1;
  }
  WINDOW_SYSTEM::OPEN(&window, window.width(), window.height(), "KORVEX");
  QSYSTEM::QSYSTEM_INIT("KORVEX");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::TEXT("*** KORVEX window probe ***", 27);
  TEXT_MENUS::CURPOS(5, 10);
  TEXT_MENUS::TEXT_RED("Quarter-wave transformer.", 25);
  write_file(folder + "/geometry", std::to_string(THE_QTEXT_SCREEN::LEFT_MARGIN) + " " +
                                       std::to_string(THE_QTEXT_SCREEN::COLUMN_WIDTH) + " " +
                                       std::to_string(THE_QTEXT_SCREEN::ROW_HEIGHT) + "\n");
  int32_t row = 0, column = 0;
  THE_QMOUSE::QMOUSE_TEXT(row, column);
  TEXT_MENUS::CURPOS(7, 10);
  TEXT_MENUS::TEXT("Clicked.", 8);
  write_file(folder + "/clicked", std::to_string(row) + " " + std::to_string(column) + "\n");
  int32_t key = 0;
  THE_QSCREEN::QGET_ASCII_OR_FXN(key);
  WINDOW_SYSTEM::CLOSE();
  return key == WINDOW_SYSTEM::CLOSE_REQUEST ? 0 : 4;
}
