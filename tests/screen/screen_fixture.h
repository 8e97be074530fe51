// An off-screen window with the screen layers started on it, for tests of pages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/backends/offscreen_window.h"
#include "screen/qsystem.h"
#include "screen/the_qtext_screen.h"
#include "screen/window_system.h"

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

  std::unique_ptr<OFFSCREEN_WINDOW::ScriptedWindow> window_;
};
