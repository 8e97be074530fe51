// An off-screen window with the screen layers started on it, for tests of pages.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "screen/window/backends/offscreen_window.h"
#include "screen/plot/qsystem.h"
#include "screen/window/the_qtext_screen.h"
#include "screen/window/window_system.h"
#include "support/program_stop.h"

// For death tests: a scripted window at the script's size with the screen layers started
// on it; it lives until the process ends.
inline void open_scripted_window(const std::string& script) {
  static std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window;
  window = std::make_unique<OFFSCREEN_WINDOW::ScriptedWindow>(script, "");
  WINDOW_SYSTEM::OPEN(window.get(), window->width(), window->height(), "KORVEX");
  QSYSTEM::QSYSTEM_INIT("KORVEX");
}

class OffscreenPage : public ::testing::Test {
 protected:
  // Opens the window the script asks for ("size W H" on its first line) and starts the
  // screen layers on it.
  void open(const std::string& script, const std::string& outputFolder = "") {
    window_ = std::make_unique<OFFSCREEN_WINDOW::ScriptedWindow>(script, outputFolder);
    WINDOW_SYSTEM::OPEN(window_.get(), window_->width(), window_->height(), "KORVEX");
    QSYSTEM::QSYSTEM_INIT("KORVEX");
  }
  void TearDown() override { WINDOW_SYSTEM::CLOSE(); }

  // Pixel bounds of a text cell: the cell's full width and height.
  static void cell_box(int32_t row, int32_t column, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    THE_QTEXT_SCREEN::FIND_TEXT_COORDINATES(row, column, x0, y0);
    x1 = x0 + THE_QTEXT_SCREEN::COLUMN_WIDTH - 1;
    y1 = y0 + THE_QTEXT_SCREEN::ROW_HEIGHT - 1;
  }

  // The characters of a text row, without trailing blanks.
  static std::string row_text(int32_t row) {
    std::string s;
    for (int32_t c = 1; c <= 80; ++c) s.push_back(THE_QTEXT_SCREEN::TEXTSCREEN(row, c));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  // Copies a screenshot to the folder named by KORVEX_KEEP_SHOTS, for a person to look at.
  static void keep_shot(const std::filesystem::path& shot, const std::string& name) {
    if (const char* keep = std::getenv("KORVEX_KEEP_SHOTS")) {
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window_;
};
