/*
 * Builds text message pages one line at a time. MESSAGE_ROW keeps the last row written, so
 * STARTMESSAGE, ADDMESSAGE, ADD1MESSAGE and WAITMESSAGE1 stack their lines downward; STARTMESSAGE
 * has to begin each page for the rows to fit. Every routine shows the shared MESSAGE_LINE, and the
 * string_view overloads set it first. With no window open, the same calls print to MESSAGE_STREAM
 * and the waits return Enter at once.
 */
#include "menus/std_menus.h"

#include <cstdio>

#include "support/program_stop.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"

namespace STD_MENUS {

namespace {

using WINDOW_SYSTEM::KEY_ENTER;

// Without a window (tools and tests of the lower layers) the pages go to a stream.
bool on_screen() { return WINDOW_SYSTEM::IS_OPEN(); }

void write_line(const FText<80>& text) {
  // Prints only up to the last non-blank character, leaving out the trailing padding of the
  // fixed-width text.
  std::fprintf(MESSAGE_STREAM, "%.*s\n", static_cast<int>(text.len_trim()), text.view().data());
}

void line_at(int32_t row, std::string_view text) {
  TEXT_MENUS::CURPOS(row, 1);
  TEXT_MENUS::TEXT(text, 80);
}

// Any key ends the wait; the window's close request is the orderly exit.
int32_t wait_for_key() {
  THE_QMOUSE::SET_KEYBOARD_MESSAGE("Press <enter> to continue, in ");
  int32_t key = 0;
  THE_QSCREEN::GET_ONE_ASCII_NO_PROMPT(key);
  THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
  // The close request ends the program through PROGRAM_STOP here and is never returned to the
  // caller as a key.
  if (key == WINDOW_SYSTEM::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
  return key;
}

}  // namespace

void SHOW_PAGES(std::string_view pages) {
  while (!pages.empty()) {
    // For "A\fB\nC" the first page is a GIVEMESSAGE showing A; the second shows B on row 3 and C
    // on row 5, then waits for a key.
    const size_t end = pages.find('\f');
    const std::string_view page = pages.substr(0, end);
    const size_t cut = page.find('\n');
    MESSAGE_LINE = page.substr(0, cut);
    if (cut == std::string_view::npos) {
      GIVEMESSAGE();
    } else {
      STARTMESSAGE();
      WAITMESSAGE1(page.substr(cut + 1));
    }
    // A trailing form feed leaves an empty rest, which ends the loop without showing an empty
    // page.
    pages = end == std::string_view::npos ? std::string_view() : pages.substr(end + 1);
  }
}

void STARTMESSAGE() {
  MESSAGE_ROW = 3;
  if (!on_screen()) {
    write_line(MAINTITLE);
    write_line(MESSAGE_LINE);
    return;
  }
  TEXT_MENUS::ERASE();
  line_at(1, MAINTITLE.view());
  line_at(3, MESSAGE_LINE.view());
}

void ADDMESSAGE() {
  MESSAGE_ROW += 2;
  if (!on_screen()) {
    write_line(MESSAGE_LINE);
    return;
  }
  line_at(MESSAGE_ROW, MESSAGE_LINE.view());
}

void ADD1MESSAGE() {
  MESSAGE_ROW += 1;
  if (!on_screen()) {
    write_line(MESSAGE_LINE);
    return;
  }
  line_at(MESSAGE_ROW, MESSAGE_LINE.view());
}

int32_t WAITMESSAGE1() {
  MESSAGE_ROW += 2;
  if (!on_screen()) {
    write_line(MESSAGE_LINE);
    // MESSAGE_ROW still moves past the prompt row, which is not printed here, so later rows match
    // the window layout.
    MESSAGE_ROW += 2;
    std::fflush(MESSAGE_STREAM);
    return KEY_ENTER;
  }
  line_at(MESSAGE_ROW, MESSAGE_LINE.view());
  MESSAGE_ROW += 2;
  line_at(MESSAGE_ROW, "Press <enter> to continue...");
  return wait_for_key();
}

int32_t GIVEMESSAGE() {
  if (!on_screen()) {
    // The title is cut to 55 characters on both paths.
    write_line(FText<80>(MAINTITLE.sub(1, 55)));
    write_line(MESSAGE_LINE);
    std::fflush(MESSAGE_STREAM);
    return KEY_ENTER;
  }
  TEXT_MENUS::ERASE();
  line_at(1, MAINTITLE.sub(1, 55));
  line_at(5, MESSAGE_LINE.view());
  line_at(9, "Press <enter> to continue...");
  return wait_for_key();
}

void STARTMESSAGE(std::string_view line) {
  MESSAGE_LINE = line;
  STARTMESSAGE();
}
void ADDMESSAGE(std::string_view line) {
  MESSAGE_LINE = line;
  ADDMESSAGE();
}
void ADD1MESSAGE(std::string_view line) {
  MESSAGE_LINE = line;
  ADD1MESSAGE();
}
int32_t WAITMESSAGE1(std::string_view line) {
  MESSAGE_LINE = line;
  return WAITMESSAGE1();
}
int32_t GIVEMESSAGE(std::string_view line) {
  MESSAGE_LINE = line;
  return GIVEMESSAGE();
}

void GRAPHICS_PAGE_MESSAGE(std::string_view first, std::string_view second) {
  // TEKFLUSH(1) before the page and TEKMODE(1) after it let the text page borrow the screen and
  // then restore the graphics page.
  TEK613::TEKFLUSH(1);
  STARTMESSAGE(first);
  WAITMESSAGE1(second);
  TEK613::TEKMODE(1);
}

}  // namespace STD_MENUS
