// Message pages: information, warnings and errors as text pages built downward from
// row 3, usually ending in a wait for a key. Each call takes the line it shows.
// Any key ends a wait; the window's close request during a wait is the orderly exit.
// NOTE: with no window open (tools, tests of the lower layers) the pages are written to
// MESSAGE_STREAM and the waits return at once with Enter.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "support/ftext.h"

namespace STD_MENUS {

inline FText<80> MAINTITLE;     // headline of the current menu, row 1 of a message page
inline FText<80> MESSAGE_LINE;  // the line to show
inline int32_t MESSAGE_ROW = 3;  // row of the last message line written
inline std::FILE* MESSAGE_STREAM = stderr;  // where pages go while no window is open

// New page: main title on row 1, the message line on row 3.
void STARTMESSAGE();
// The message line two rows further down.
void ADDMESSAGE();
// The message line on the next row.
void ADD1MESSAGE();
// The message line two rows down, the prompt two rows below it, then a key; returns it.
int32_t WAITMESSAGE1();
// Whole page: title (55 characters), the message line on row 5, prompt, key; returns it.
int32_t GIVEMESSAGE();
// The same, each with its line given (kept in MESSAGE_LINE, cut at 80 characters): a
// message is shown by one call that takes its text.
void STARTMESSAGE(std::string_view line);
void ADDMESSAGE(std::string_view line);
void ADD1MESSAGE(std::string_view line);
int32_t WAITMESSAGE1(std::string_view line);
int32_t GIVEMESSAGE(std::string_view line);
// Message pages a lower layer gave back as text: pages apart at a form feed, each a
// line (GIVEMESSAGE) or two apart at a newline (a page with the first, the second
// below it, and a key).
void SHOW_PAGES(std::string_view pages);
// From the graphics page: a message of two lines, acknowledged with a key, and the
// page back as it was.
void GRAPHICS_PAGE_MESSAGE(std::string_view first, std::string_view second);

}  // namespace STD_MENUS
