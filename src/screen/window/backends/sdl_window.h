// The real window: one SDL window the size of the display's usable area, showing the
// program's framebuffer as one texture; a resized window has the program draw its page
// again at the new size.
// The close button is the close request; Ctrl+S saves the window image; Ctrl+Q is "&Exit".
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "screen/window/window_system.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace SDL_WINDOW {

class SdlWindow : public WINDOW_SYSTEM::Backend {
 public:
  ~SdlWindow() override;
  // Opens the window captioned with `title` (the program's name); false, with the
  // reason in `why`, when no display can be opened.
  bool open(const std::string& title, std::string& why);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  void present(const uint32_t* pixels, int32_t width, int32_t height) override;
  WINDOW_SYSTEM::Event next_event(WINDOW_SYSTEM::Wait waiting) override;
  void set_title(std::string_view title) override;
  void set_cursor(WINDOW_SYSTEM::Cursor cursor) override;
  void close() override;
  bool poll_event(WINDOW_SYSTEM::Event& e) override;
  void raise() override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* crosshair_ = nullptr;
  int32_t width_ = 0, height_ = 0;
  std::deque<int32_t> typed_;
  std::string program_;  // heads the caption
  void redraw();
  // A new size of the window as a RESIZE event; false for any other event.
  bool resized(const SDL_Event& ev, WINDOW_SYSTEM::Event& e);
};

}  // namespace SDL_WINDOW
