// The browser's window: the program's framebuffer drawn into the page's <canvas> by the
// page script (web/korvex-page.js), mouse and keys taken from the page. A wait for input
// yields to the browser until the page has an event for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/window/window_system.h"

namespace CANVAS_WINDOW {

// Called at every wait for input, before the page is told what the window shows: the
// program writes what it would lose if the page were closed now (korvex_web installs
// KORVEX's KEEP_FILES; the page stores what changed). Done here, inside the program,
// and not from the page while the program is suspended in its wait.
inline void (*BEFORE_WAIT)() = nullptr;

class CanvasWindow : public WINDOW_SYSTEM::Backend {
 public:
  // The canvas's size in pixels as the page gives it, and the program's name.
  explicit CanvasWindow(const std::string& program);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  void present(const uint32_t* pixels, int32_t width, int32_t height) override;
  WINDOW_SYSTEM::Event next_event(WINDOW_SYSTEM::Wait waiting) override;
  void set_title(std::string_view title) override;
  void set_cursor(WINDOW_SYSTEM::Cursor cursor) override;
  void close() override;
  void note(std::string_view text) override;
  void raise() override;
  bool print_image() override;
  void offer_file(const std::string& path) override;

 private:
  std::string program_;
  int32_t width_ = 1024, height_ = 768;
  int64_t shownFrames_ = -1;  // the frames shown, and the wait, when the page was last told
  WINDOW_SYSTEM::Wait shownWait_ = WINDOW_SYSTEM::Wait::KEY;
  std::vector<uint8_t> rgba_;  // the framebuffer as the canvas takes it
};

// What the window shows while the program waits, as JSON for the page: the status line,
// the wait, the field typed in, and the texts and captions in reading order.
std::string PAGE_SHOWS(WINDOW_SYSTEM::Wait waiting);

}  // namespace CANVAS_WINDOW
