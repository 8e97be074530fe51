/*
 * Drives a program from a text script instead of a person. The constructor splits the script into
 * lines and reads an optional leading "size" line. Each call of next_event then walks forward from
 * next_ until some line yields an event that fits what the program waits for. Click lines are
 * turned into pixels by CLICK_OF from the captions, plot layer and text grid as they stand when
 * the line is reached, not when the script is read. A line that does not fit goes through skip,
 * which ends the run with status 2 unless a "lenient" line came before it. When the lines run out,
 * the window reports a close.
 */
#include "screen/window/backends/offscreen_window.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "screen/window/the_qtext_screen.h"
#include "support/texts.h"

namespace OFFSCREEN_WINDOW {

namespace WS = WINDOW_SYSTEM;

namespace {

std::string trim(const std::string& s) { return TEXTS::TRIMMED(s, " \t\r"); }

const char* waiting_for(WS::Wait w) {
  switch (w) {
    case WS::Wait::KEY: return "a key";
    case WS::Wait::LEFT_BUTTON: return "a left click";
    default: return "a click";
  }
}

// A script line's first word, and the rest of it trimmed.
void split_line(const std::string& line, std::string& command, std::string& rest) {
  std::istringstream in(trim(line));
  in >> command;
  std::getline(in, rest);
  rest = trim(rest);
}

}  // namespace

// The three Ctrl names are checked before the window system's named keys. A lone character falls
// back to its byte, read as unsigned so that a Latin-1 byte gives 128 to 255 and not a negative
// value that could pass for -1.
int32_t KEY_VALUE(const std::string& name) {
  if (name == "Ctrl+S") return WS::SAVE_IMAGE_KEY;
  if (name == "Ctrl+P") return WS::PRINT_IMAGE_KEY;
  if (name == "Ctrl+Q") return WS::CLOSE_REQUEST;
  const int32_t named = WS::KEY_VALUE_OF(name);
  if (named != -1) return named;
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  return -1;
}

bool CLICK_OF(const std::string& line, int32_t& button, int32_t& x, int32_t& y, std::string& why) {
  std::string command, rest;
  split_line(line, command, rest);
  std::istringstream args(rest);
  // The button is set before the command is known, so it is 1 or 2 even when the line turns out
  // not to be a click.
  button = command == "rclick" || command == "rplot" ? 2 : 1;
  if (command == "click" || command == "rclick") {
    if (args >> x >> y) return true;
    why = "the line needs a pixel X Y";
    return false;
  }
  if (command == "plot" || command == "rplot") {
    float u = 0, v = 0;
    if (!(args >> u >> v)) {
      why = "the line needs plot units U V";
      return false;
    }
    if (WS::PLOT_POINT == nullptr) {
      why = "no plot layer is started";
      return false;
    }
    WS::PLOT_POINT(u, v, x, y);
    return true;
  }
  if (command == "cell") {
    int32_t row = 0, column = 0;
    if (!(args >> row >> column)) {
      why = "the line needs a ROW and a COLUMN";
      return false;
    }
    // The call gives the cell's top-left pixel; half a column and half a row are added so the
    // click lands in the cell's middle.
    THE_QTEXT_SCREEN::FIND_TEXT_COORDINATES(row, column, x, y);
    x += THE_QTEXT_SCREEN::COLUMN_WIDTH / 2;
    y += THE_QTEXT_SCREEN::ROW_HEIGHT / 2;
    return true;
  }
  if (command == "pick") {
    // The K-th caption on the screen, counted round; "Exit" is left out.
    int64_t k = 0;
    std::vector<const WS::Caption*> shown;
    for (const WS::Caption& c : WS::CAPTIONS) {
      if (c.text != "Exit") shown.push_back(&c);
    }
    if (!(args >> k) || shown.empty()) {
      why = "no caption to pick";
      return false;
    }
    const auto n = static_cast<int64_t>(shown.size());
    // K may be negative or past the end. For example, k = -1 with n = 4 gives (-1 % 4 + 4) % 4 =
    // 3, the last caption, and k = 5 gives 1.
    const WS::Caption* c = shown[static_cast<size_t>((k % n + n) % n)];
    x = c->x;
    y = c->y;
    return true;
  }
  if (command == "button" || command == "nth") {
    // "nth K CAPTION": the K-th caption that reads CAPTION, in the order they were made.
    int32_t wanted = 1;
    // For "button" the whole rest is the caption and wanted stays 1. For "nth", the count is read
    // first and the remainder of the line is the caption.
    std::string caption = rest;
    if (command == "nth") {
      if (!(args >> wanted) || wanted < 1) {
        why = "the line needs a count K and a CAPTION";
        return false;
      }
      std::getline(args, caption);
      caption = trim(caption);
    }
    int32_t seen = 0;
    for (const WS::Caption& c : WS::CAPTIONS) {
      // seen is increased only for a matching text (short-circuit), so after the loop it holds how
      // many captions read CAPTION.
      if (c.text == caption && ++seen == wanted) {
        x = c.x;
        y = c.y;
        return true;
      }
    }
    why = seen == 0 ? "no caption on the screen reads \"" + caption + "\""
                    : "only " + std::to_string(seen) + " captions on the screen read \"" + caption + "\"";
    return false;
  }
  why = "\"" + command + "\" is not a click";
  return false;
}

ScriptedWindow::ScriptedWindow(const std::string& script, std::string outputFolder)
    : outputFolder_(std::move(outputFolder)) {
  // Companion programs started from a scripted run draw off-screen too, and end at once.
  setenv("KORVEX_OFFSCREEN", "1", 1);
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) lines_.push_back(line);
  // "size" on the first line that is not a comment.
  size_t k = 0;
  while (k < lines_.size() && (trim(lines_[k]).empty() || trim(lines_[k])[0] == '#')) ++k;
  if (k < lines_.size()) {
    std::istringstream first(lines_[k]);
    std::string word;
    first >> word;
    if (word == "size") {
      first >> width_ >> height_;
      next_ = k + 1;
    }
  }
}

void ScriptedWindow::note(std::string_view text) {
  // The precision argument bounds the print, since a string_view need not end in a null byte.
  std::printf("korvex-replay: status: %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

void ScriptedWindow::reject(WS::Wait waiting, const std::string& why) const {
  std::string captions;
  for (const WS::Caption& c : WS::CAPTIONS) captions += (captions.empty() ? "\"" : ", \"") + c.text + "\"";
  // Before any line is read current_ is 0, and the guard prints an empty line text instead of
  // indexing lines_.
  std::fprintf(stderr, "korvex-replay: script line %zu (%s): %s; the program waits for %s.\n", current_,
               current_ >= 1 && current_ <= lines_.size() ? trim(lines_[current_ - 1]).c_str() : "", why.c_str(),
               waiting_for(waiting));
  std::fprintf(stderr, "korvex-replay: captions on the screen: %s\n", captions.empty() ? "none" : captions.c_str());
  std::exit(2);
}

WS::Event ScriptedWindow::click_at(int32_t button, int32_t x, int32_t y) const {
  WS::Event e;
  e.kind = WS::Event::BUTTON;
  e.button = button;
  e.x = x;
  e.y = y;
  return e;
}

bool ScriptedWindow::skip(WS::Wait waiting, const std::string& why) {
  // reject never returns, so the count and the true result are reached only in lenient mode.
  if (!lenient_) reject(waiting, why);
  ++skipped_;
  return true;
}

WS::Event ScriptedWindow::next_event(WS::Wait waiting) {
  WS::Event e;
  // Keys left from a "type" line are handed out one per key wait. If a click is awaited instead,
  // they are dropped after skip rather than delivered later.
  if (!typed_.empty()) {
    if (waiting == WS::Wait::KEY) {
      e.kind = WS::Event::KEY;
      e.key = typed_.front();
      typed_.pop_front();
      return e;
    }
    skip(waiting, "typed keys are left over");
    typed_.clear();
  }
  while (next_ < lines_.size()) {
    // After the increment, current_ equals next_ and is the 1-based number of the line read below.
    current_ = ++next_;
    const std::string line = trim(lines_[current_ - 1]);
    if (line.empty() || line[0] == '#') continue;
    std::string command, rest;
    split_line(line, command, rest);
    const bool clickCommand = command == "click" || command == "rclick" || command == "plot" || command == "rplot" ||
                              command == "cell" || command == "button" || command == "nth" || command == "pick";
    // skip returns true only when lenient; in strict mode the run has already ended inside it.
    if (clickCommand && waiting == WS::Wait::KEY && skip(waiting, "a click is given")) continue;
    if (command == "lenient") {
      lenient_ = true;
      continue;
    }
    if (clickCommand) {
      int32_t button = 1, x = 0, y = 0;
      std::string why;
      if (!CLICK_OF(line, button, x, y, why)) {
        skip(waiting, why);
        continue;
      }
      return click_at(button, x, y);
    }
    if (command == "key") {
      // An empty "key" line means Space, because trimming leaves no way to write a lone space as
      // the name.
      const int32_t value = KEY_VALUE(rest.empty() ? std::string(" ") : rest);
      if (value == -1 && skip(waiting, "there is no key named \"" + rest + "\"")) continue;
      if (value == WS::CLOSE_REQUEST) {
        e.kind = WS::Event::CLOSE;
        return e;
      }
      // While a click is awaited, the keys of the focus mark (Tab, Shift+Tab, Enter, Space,
      // Esc) are the window's way through the page's captions.
      const bool focusKey = value == WS::KEY_TAB || value == WS::BACKTAB_VALUE ||
                            value == WS::KEY_ENTER || value == ' ' || value == WS::KEY_ESC;
      // While a click is awaited, only the focus keys and the save and print image keys pass
      // through; any other key is skipped.
      if (waiting != WS::Wait::KEY && !focusKey && value != WS::SAVE_IMAGE_KEY && value != WS::PRINT_IMAGE_KEY &&
          skip(waiting, "a key is given")) {
        continue;
      }
      e.kind = WS::Event::KEY;
      e.key = value;
      return e;
    }
    if (command == "type") {
      if (waiting != WS::Wait::KEY && skip(waiting, "keys are typed")) continue;
      for (char c : rest) typed_.push_back(static_cast<unsigned char>(c));
      // An empty TEXT queues nothing, and the loop goes on to the next line.
      if (typed_.empty()) continue;
      e.kind = WS::Event::KEY;
      e.key = typed_.front();
      typed_.pop_front();
      return e;
    }
    if (command == "menu") {
      // An item of the window's "File" menu, in any wait.
      for (int32_t item = 1; item <= 3; ++item) {
        const std::string caption = WS::MENU_CAPTIONS[item - 1];
        if (caption.substr(0, caption.find(' ')) == rest) {
          e.kind = WS::Event::MENU;
          e.key = item;
          return e;
        }
      }
      skip(waiting, "the File menu has no item \"" + rest + "\" (Save..., Print..., Exit)");
      continue;
    }
    if (command == "shot") {
      // An absolute path is taken as it is; a plain name goes into the output folder.
      const std::string path = outputFolder_.empty() || (!rest.empty() && rest[0] == '/') ? rest : outputFolder_ + "/" + rest;
      // A failed save goes through skip, and in lenient mode the run goes on with the next line
      // either way.
      if (!WS::SAVE_PNG(path)) skip(waiting, "the picture cannot be written to " + path);
      continue;
    }
    if (command == "read") {
      // What the window shows as a person reads it, a line each, captions in brackets.
      for (const auto& shown : WS::READING()) {
        std::string text;
        for (const WS::ReadItem& item : shown) {
          text += (text.empty() ? "" : " | ") + (item.caption ? "[" + item.text + "]" : item.text);
        }
        std::printf("korvex-replay: reads: %s\n", text.c_str());
      }
      std::fflush(stdout);
      continue;
    }
    if (command == "close") {
      e.kind = WS::Event::CLOSE;
      return e;
    }
    if (command == "resize") {
      std::istringstream args(rest);
      int32_t w = 0, h = 0;
      // Each side must be between 1 and 16384. width_ and height_ change before the event is
      // returned, so width() and height() already report the new size.
      if (!(args >> w >> h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        skip(waiting, "the line needs a width and a height in pixels (1 to 16384)");
        continue;
      }
      width_ = w;
      height_ = h;
      e.kind = WS::Event::RESIZE;
      e.x = w;
      e.y = h;
      return e;
    }
    skip(waiting, "\"" + command + "\" is not a command");
  }
  // The count is printed once and then reset, so later calls at the script's end only return the
  // close.
  if (lenient_ && skipped_ > 0) {
    std::fprintf(stderr, "korvex-replay: %lld steps of the script did not fit and were skipped.\n",
                 static_cast<long long>(skipped_));
    skipped_ = 0;
  }
  // The end of the script, or a program still waiting after it, is taken as the close button.
  e.kind = WS::Event::CLOSE;
  return e;
}

}  // namespace OFFSCREEN_WINDOW
