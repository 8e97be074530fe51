// The off-screen window: the program's framebuffer with its input taken from a script,
// one command a line, and screenshots written as PNG files.
//   size W H          first line, comments before it aside (default 1024 768)
//   resize W H        the window given another size, as a person drags its edge: the
//                     page waiting is drawn again at that size (any wait takes it)
//   click X Y         left button at pixel X Y;   rclick X Y  right button
//   plot U V          left button at plot units U V (aspect factor included); rplot U V
//   cell ROW COL      left button in the middle of a text-grid cell
//   button CAPTION    left button in the middle of the first caption that reads CAPTION
//   nth K CAPTION     the same for the K-th caption that reads CAPTION
//   key NAME          Enter Tab Esc Backspace Space Up Down Left Right F1..F12 Ctrl+S
//                     Ctrl+P Ctrl+Q, or one character
//   type TEXT         each character of TEXT as a key
//   menu ITEM         an item of the window's "File" menu: Save..., Print... or Exit
//   shot FILE.png     the window image, into the output folder (an absolute path as it is)
//   read              what the window shows, in reading order, to standard output: a line
//                     of texts each, parted by " | ", captions to click in brackets
//   pick K            left button on the K-th caption on the screen, counted round,
//                     "Exit" left out (for random runs)
//   close             the window's close button
//   lenient           from here on, a step that does not fit is skipped (for random runs)
//   # comment
// Input is strict: a click where the program waits for a key (or the other way round),
// or a caption that is not on the screen, stops the run with exit status 2 and a
// message naming the line, what the program waited for and the captions on the screen.
// After "lenient" such a step is skipped instead, and the number skipped is told at the end.
// The end of the script while the program waits is the close button.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "screen/window/window_system.h"

namespace OFFSCREEN_WINDOW {

class ScriptedWindow : public WINDOW_SYSTEM::Backend {
 public:
  ScriptedWindow(const std::string& script, std::string outputFolder);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  void present(const uint32_t*, int32_t, int32_t) override {}
  WINDOW_SYSTEM::Event next_event(WINDOW_SYSTEM::Wait waiting) override;
  // Status notes go to standard output, for the script's reader.
  void note(std::string_view text) override;

 private:
  [[noreturn]] void reject(WINDOW_SYSTEM::Wait waiting, const std::string& why) const;
  // True (the step is skipped) when lenient; otherwise the run stops with reject.
  bool skip(WINDOW_SYSTEM::Wait waiting, const std::string& why);
  WINDOW_SYSTEM::Event click_at(int32_t button, int32_t x, int32_t y) const;

  std::vector<std::string> lines_;
  size_t next_ = 0;         // index of the next script line
  size_t current_ = 0;      // 1-based number of the line being carried out
  std::deque<int32_t> typed_;
  std::string outputFolder_;
  int32_t width_ = 1024, height_ = 768;
  bool lenient_ = false;
  int64_t skipped_ = 0;
};

// The button (1 left, 2 right) and pixel of a click line of a script (click, rclick, plot,
// rplot, cell, button, nth, pick) on the screen as it is now; false, with the reason,
// when the line names nothing there.
bool CLICK_OF(const std::string& line, int32_t& button, int32_t& x, int32_t& y, std::string& why);

// The window-system key value of a key name, or -1 when the name means nothing.
int32_t KEY_VALUE(const std::string& name);

}  // namespace OFFSCREEN_WINDOW
