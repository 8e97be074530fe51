#include "screen/window/backends/canvas_window.h"

#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "screen/window/backends/offscreen_window.h"
#include "screen/window/backends/platform_window.h"

namespace WS = WINDOW_SYSTEM;

// The page's side, in web/korvex-page.js (Module.korvexPage).
EM_JS(int, korvex_canvas_size, (int* width, int* height), {
  const size = Module["korvexPage"].canvasSize();
  HEAP32[width >> 2] = size[0];
  HEAP32[height >> 2] = size[1];
  return 1;
});
EM_JS(void, korvex_present, (const uint8_t* rgba, int width, int height), {
  Module["korvexPage"].present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// Resolves with the next event as [kind, key, button, x, y]; the window system passes on
// only what its wait takes.
EM_ASYNC_JS(void, korvex_next_event, (int* out), {
  const e = await Module["korvexPage"].nextEvent();
  for (let i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = e[i];
});
EM_JS(void, korvex_set_title, (const char* title), { Module["korvexPage"].setTitle(UTF8ToString(title)); });
EM_JS(void, korvex_set_cursor, (int crosshair), { Module["korvexPage"].setCursor(crosshair != 0); });
EM_JS(void, korvex_closed, (), { Module["korvexPage"].closed(); });
EM_JS(void, korvex_note, (const char* text), { Module["korvexPage"].note(UTF8ToString(text)); });
EM_JS(void, korvex_focus, (), { Module["korvexPage"].focus(); });
EM_JS(void, korvex_print, (), { Module["korvexPage"].print(); });
// The bytes of stack kept for the program while it waits now, and the room there is.
EM_JS(int, korvex_kept_stack, (), {
  return Asyncify.currData ? HEAP32[Asyncify.currData >> 2] - (Asyncify.currData + 12) : 0;
});
EM_JS(int, korvex_kept_stack_room, (), { return Asyncify.StackSize; });
EM_JS(void, korvex_offer_file, (const char* path), { Module["korvexPage"].download(UTF8ToString(path)); });
// What the window shows, for the page's text of it (readers, keyboards): JSON, see below.
EM_JS(void, korvex_page_shows, (const char* json), { Module["korvexPage"].shows(JSON.parse(UTF8ToString(json))); });

namespace CANVAS_WINDOW {

namespace {

// A text as a JSON string; bytes above 127 are the font's own characters (Latin-1).
std::string json_text(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c > 0x7E) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string json_box(const WS::Box& b) {
  return "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," +
         std::to_string(b.y1) + "]";
}

}  // namespace

std::string PAGE_SHOWS(WS::Wait waiting) {
  //   status   the status line as shown
  //   wait     "key", "left" or "any": what the program waits for
  //   typing   the box of the field typed in while keys are read for it, or null
  //   focus    the caption marked from the keyboard: its index among the captions in
  //            reading order, -1 for none
  //   lines    what the window shows in reading order: lines of items, each
  //            {text, color "#rrggbb", box [x0, y0, x1, y1]} and for a caption to click
  //            also caption "button" or "field" and the pixel x, y a click takes
  std::string json = "{\"status\":" + json_text(WS::STATUS_LINE()) + ",\"wait\":\"" +
                     (waiting == WS::Wait::KEY ? "key" : waiting == WS::Wait::LEFT_BUTTON ? "left" : "any") +
                     "\",\"typing\":";
  const WS::Box typing = WS::TYPING_FIELD();
  json += waiting == WS::Wait::KEY && !typing.empty() ? json_box(typing) : "null";
  json += ",\"focus\":" + std::to_string(waiting == WS::Wait::KEY ? -1 : WS::FOCUSED_CAPTION());
  json += ",\"lines\":[";
  bool firstLine = true;
  for (const auto& line : WS::READING()) {
    json += firstLine ? "[" : ",[";
    firstLine = false;
    bool firstItem = true;
    for (const WS::ReadItem& item : line) {
      char color[8];
      std::snprintf(color, sizeof color, "#%06x", static_cast<unsigned>(item.color & 0xFFFFFF));
      json += firstItem ? "{" : ",{";
      firstItem = false;
      json += "\"text\":" + json_text(item.text) + ",\"color\":\"" + color + "\",\"box\":" + json_box(item.box);
      if (item.caption) {
        json += std::string(",\"caption\":\"") + (item.kind == WS::CaptionKind::FORM_FIELD ? "field" : "button") +
                "\",\"x\":" + std::to_string(item.x) + ",\"y\":" + std::to_string(item.y);
      }
      json += "}";
    }
    json += "]";
  }
  return json + "]}";
}

CanvasWindow::CanvasWindow(const std::string& program) : program_(program) {
  for (char& c : program_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  korvex_canvas_size(&width_, &height_);
}

void CanvasWindow::present(const uint32_t* pixels, int32_t width, int32_t height) {
  // 0x00RRGGBB to the canvas's bytes R, G, B, A.
  rgba_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* out = rgba_.data();
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i, out += 4) {
    const uint32_t p = pixels[i];
    out[0] = static_cast<uint8_t>(p >> 16);
    out[1] = static_cast<uint8_t>(p >> 8);
    out[2] = static_cast<uint8_t>(p);
    out[3] = 255;
  }
  korvex_present(rgba_.data(), width, height);
}

WS::Event CanvasWindow::next_event(WS::Wait waiting) {
  // Only when something new was shown: an ignored key writes no files and tells the page
  // nothing it does not know.
  if (WS::FRAMES_SHOWN() != shownFrames_ || waiting != shownWait_) {
    shownFrames_ = WS::FRAMES_SHOWN();
    shownWait_ = waiting;
    if (BEFORE_WAIT != nullptr) BEFORE_WAIT();
    korvex_page_shows(PAGE_SHOWS(waiting).c_str());
  }
  int32_t e[5] = {};
  korvex_next_event(e);
  WS::Event event;
  event.kind = static_cast<WS::Event::Kind>(e[0]);
  event.key = e[1];
  event.button = e[2];
  event.x = e[3];
  event.y = e[4];
  return event;
}

void CanvasWindow::set_title(std::string_view title) { korvex_set_title((program_ + " - " + std::string(title)).c_str()); }
void CanvasWindow::set_cursor(WS::Cursor cursor) { korvex_set_cursor(cursor == WS::Cursor::CROSSHAIR ? 1 : 0); }
void CanvasWindow::close() { korvex_closed(); }
void CanvasWindow::note(std::string_view text) { korvex_note(std::string(text).c_str()); }
void CanvasWindow::raise() { korvex_focus(); }

bool CanvasWindow::print_image() {
  korvex_print();
  return true;
}

void CanvasWindow::offer_file(const std::string& path) {
  std::error_code ec;
  korvex_offer_file(std::filesystem::absolute(path, ec).string().c_str());
}

}  // namespace CANVAS_WINDOW

namespace PLATFORM_WINDOW {

bool OPEN(const std::string& program, std::string&) {
  static CANVAS_WINDOW::CanvasWindow window(program);
  WS::OPEN(&window, window.width(), window.height(), program);
  return true;
}

}  // namespace PLATFORM_WINDOW

// For the page's tests, which click where a replay script's line names: the button and
// pixel as "B X Y", or "0 " and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvex_click_of(const char* line) {
  static std::string answer;
  int32_t button = 0, x = 0, y = 0;
  std::string why;
  answer = OFFSCREEN_WINDOW::CLICK_OF(line, button, x, y, why)
               ? std::to_string(button) + " " + std::to_string(x) + " " + std::to_string(y)
               : "0 " + why;
  return answer.c_str();
}

// For the page's tests: how deep the waits go, against the room kept for them.
extern "C" EMSCRIPTEN_KEEPALIVE int korvex_wait_stack() { return korvex_kept_stack(); }
extern "C" EMSCRIPTEN_KEEPALIVE int korvex_wait_stack_size() { return korvex_kept_stack_room(); }
