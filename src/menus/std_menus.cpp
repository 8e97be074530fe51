#include "menus/std_menus.h"

#include <cstdio>

namespace STD_MENUS {

namespace {

void write_line(const FText<80>& text) {
  std::fprintf(MESSAGE_STREAM, "%.*s\n", static_cast<int>(text.len_trim()), text.view().data());
}

constexpr int32_t KEY_ENTER = 13;

}  // namespace

void STARTMESSAGE() {
  write_line(MAINTITLE);
  write_line(MESSAGE_LINE);
  MESSAGE_ROW = 3;
}

void ADDMESSAGE() {
  MESSAGE_ROW += 2;
  write_line(MESSAGE_LINE);
}

void ADD1MESSAGE() {
  MESSAGE_ROW += 1;
  write_line(MESSAGE_LINE);
}

int32_t WAITMESSAGE1() {
  MESSAGE_ROW += 2;
  write_line(MESSAGE_LINE);
  MESSAGE_ROW += 2;
  std::fflush(MESSAGE_STREAM);
  return KEY_ENTER;
}

int32_t GIVEMESSAGE() {
  write_line(FText<80>(MAINTITLE.sub(1, 55)));
  write_line(MESSAGE_LINE);
  std::fflush(MESSAGE_STREAM);
  return KEY_ENTER;
}

}  // namespace STD_MENUS
