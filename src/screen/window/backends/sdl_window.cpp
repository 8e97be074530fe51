#include "screen/window/backends/sdl_window.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "screen/window/backends/platform_window.h"

namespace SDL_WINDOW {

namespace WS = WINDOW_SYSTEM;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// While alive, what is allocated is not looked at by the leak checker (sanitizer builds).
using SdlAllocations = __lsan::ScopedDisabler;
#else
struct SdlAllocations {};
#endif

// Window-system key value of a key that produces no text.
int32_t special_key(const SDL_Keysym& k) {
  static const struct {
    SDL_Keycode sym;
    const char* name;
  } NAMES[] = {
      {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_BACKSPACE, "Backspace"}, {SDLK_TAB, "Tab"},
      {SDLK_ESCAPE, "Esc"}, {SDLK_UP, "Up"}, {SDLK_DOWN, "Down"}, {SDLK_RIGHT, "Right"}, {SDLK_LEFT, "Left"},
      {SDLK_HOME, "Home"}, {SDLK_END, "End"}, {SDLK_DELETE, "Delete"},
      {SDLK_F1, "F1"}, {SDLK_F2, "F2"}, {SDLK_F3, "F3"}, {SDLK_F4, "F4"}, {SDLK_F5, "F5"}, {SDLK_F6, "F6"},
      {SDLK_F7, "F7"}, {SDLK_F8, "F8"}, {SDLK_F9, "F9"}, {SDLK_F10, "F10"}, {SDLK_F11, "F11"}, {SDLK_F12, "F12"},
  };
  for (const auto& n : NAMES) {
    if (n.sym == k.sym) return WS::KEY_VALUE_OF(n.name);
  }
  return -1;
}

// The smallest window in which the program's texts stay legible (the text grid's 80
// columns at a font 7 pixels wide, rows of 20 pixels), or the screen where it is smaller.
constexpr int32_t LEGIBLE_WIDTH = 960, LEGIBLE_HEIGHT = 640;

}  // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, std::string& why) {
  // The program's name heads the window's caption ("MIKSU - SWEEP.MKU").
  program_ = title;
  for (char& c : program_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // SDL and what it loads (D-Bus, the X libraries, the GL driver) keep a few blocks
  // for the life of the process, some of them in libraries unloaded again at SDL_Quit,
  // where a leak report cannot even name them, let alone a suppression match them.
  // What is allocated inside SDL's calls is therefore not looked at: none of it is the
  // program's own memory.
  [[maybe_unused]] const SdlAllocations notLeaks;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back on drivers that show nothing; a window there
  // would wait for input that can never come.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    why = "no display server was found";
    SDL_Quit();
    return false;
  }
  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  width_ = usable.w;
  height_ = usable.h;
  window_ = SDL_CreateWindow(title.c_str(), usable.x, usable.y, width_, height_,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED);
  if (window_ == nullptr) {
    why = SDL_GetError();
    SDL_Quit();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    why = SDL_GetError();
    close();
    return false;
  }
  // A resized window has the program draw its page again at the new size (RESIZE); until
  // it has, the picture at the old size is scaled, and clicks come back in its pixels.
  SDL_SetWindowMinimumSize(window_, std::min(LEGIBLE_WIDTH, width_), std::min(LEGIBLE_HEIGHT, height_));
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  crosshair_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  SDL_StartTextInput();
  return texture_ != nullptr;
}

void SdlWindow::present(const uint32_t* pixels, int32_t width, int32_t height) {
  [[maybe_unused]] const SdlAllocations notLeaks;
  if (texture_ == nullptr || width < 1 || height < 1) return;
  if (width != width_ || height != height_) {
    // The framebuffer at its new size: a texture of that size, one pixel to a pixel.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return;
    SDL_DestroyTexture(texture_);
    texture_ = texture;
    width_ = width;
    height_ = height;
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

WS::Event SdlWindow::next_event(WS::Wait waiting) {
  WS::Event e;
  if (!typed_.empty()) {
    e.kind = WS::Event::KEY;
    e.key = typed_.front();
    typed_.pop_front();
    return e;
  }
  SDL_Event ev;
  [[maybe_unused]] const SdlAllocations notLeaks;
  while (SDL_WaitEvent(&ev) != 0) {
    switch (ev.type) {
      case SDL_QUIT:
        e.kind = WS::Event::CLOSE;
        return e;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.kind = WS::Event::CLOSE;
          return e;
        }
        if (resized(ev, e)) return e;
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) redraw();
        break;
      case SDL_KEYDOWN: {
        const bool ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
        if (ctrl && ev.key.keysym.sym == SDLK_s) {
          e.kind = WS::Event::KEY;
          e.key = WS::SAVE_IMAGE_KEY;
          return e;
        }
        if (ctrl && ev.key.keysym.sym == SDLK_p) {
          e.kind = WS::Event::KEY;
          e.key = WS::PRINT_IMAGE_KEY;
          return e;
        }
        if (ctrl && ev.key.keysym.sym == SDLK_q) {
          e.kind = WS::Event::CLOSE;
          return e;
        }
        // Shift+Tab: the previous field while keys are read, else the focus mark back.
        const bool backTab = ev.key.keysym.sym == SDLK_TAB && (ev.key.keysym.mod & KMOD_SHIFT) != 0;
        const int32_t key = backTab ? (waiting == WS::Wait::KEY ? WS::KEY_VALUE_OF("Up") : WS::BACKTAB_VALUE)
                                    : special_key(ev.key.keysym);
        if (key >= 0) {
          e.kind = WS::Event::KEY;
          e.key = key;
          return e;
        }
        break;
      }
      case SDL_TEXTINPUT: {
        // Characters as the program's 8-bit codes: ASCII, and Latin-1 from two-byte UTF-8.
        const unsigned char* t = reinterpret_cast<const unsigned char*>(ev.text.text);
        for (size_t i = 0; t[i] != 0; ++i) {
          if (t[i] < 0x80) {
            typed_.push_back(t[i]);
          } else if ((t[i] == 0xC2 || t[i] == 0xC3) && t[i + 1] != 0) {
            typed_.push_back(((t[i] & 0x03) << 6) | (t[i + 1] & 0x3F));
            ++i;
          }
        }
        if (!typed_.empty()) {
          e.kind = WS::Event::KEY;
          e.key = typed_.front();
          typed_.pop_front();
          return e;
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT || ev.button.button == SDL_BUTTON_RIGHT) {
          e.kind = WS::Event::BUTTON;
          e.button = ev.button.button == SDL_BUTTON_LEFT ? 1 : 2;
          e.x = ev.button.x;
          e.y = ev.button.y;
          return e;
        }
        break;
      default:
        break;
    }
  }
  e.kind = WS::Event::CLOSE;
  return e;
}

bool SdlWindow::resized(const SDL_Event& ev, WS::Event& e) {
  if (ev.type != SDL_WINDOWEVENT || ev.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
  // The window's size in pixels (more than its size on a high-density screen).
  int w = ev.window.data1, h = ev.window.data2;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  redraw();
  if (w < 1 || h < 1 || (w == width_ && h == height_)) return false;
  e = WS::Event{};
  e.kind = WS::Event::RESIZE;
  e.x = w;
  e.y = h;
  return true;
}

void SdlWindow::redraw() {
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// While another program runs: the window is redrawn when uncovered; a close request is
// the one event passed on, everything else is dropped (the program is not waiting for it).
bool SdlWindow::poll_event(WS::Event& e) {
  [[maybe_unused]] const SdlAllocations notLeaks;
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) {
    const bool closing = ev.type == SDL_QUIT ||
                         (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE) ||
                         (ev.type == SDL_KEYDOWN && (ev.key.keysym.mod & KMOD_CTRL) != 0 && ev.key.keysym.sym == SDLK_q);
    if (closing) {
      e = WS::Event{};
      e.kind = WS::Event::CLOSE;
      return true;
    }
    if (resized(ev, e)) return true;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) redraw();
  }
  return false;
}

void SdlWindow::raise() {
  if (window_ == nullptr) return;
  SDL_RaiseWindow(window_);
  // Without a window manager nobody gives the focus back when another window goes.
  SDL_SetWindowInputFocus(window_);
  typed_.clear();
}

void SdlWindow::set_title(std::string_view title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, (program_ + " - " + std::string(title)).c_str());
}

void SdlWindow::set_cursor(WS::Cursor cursor) {
  if (cursor == WS::Cursor::CROSSHAIR && crosshair_ != nullptr) {
    SDL_SetCursor(crosshair_);
    SDL_ShowCursor(SDL_ENABLE);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
}

void SdlWindow::close() {
  [[maybe_unused]] const SdlAllocations notLeaks;
  if (crosshair_ != nullptr) SDL_FreeCursor(crosshair_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  crosshair_ = nullptr;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace SDL_WINDOW

namespace PLATFORM_WINDOW {

bool OPEN(const std::string& program, std::string& why) {
  static SDL_WINDOW::SdlWindow window;
  if (!window.open(program, why)) return false;
  WINDOW_SYSTEM::OPEN(&window, window.width(), window.height(), program);
  return true;
}

}  // namespace PLATFORM_WINDOW
