/*
 * Builds and takes apart file paths from the fixed-width name and directory texts, writes the main
 * title, and runs the File Name Menu. GET_EXISTING_FILE_NAME loops over FILE_NAME_FORM. That form
 * draws the page, lets the user edit FILE_NAME in a 14-character text field, and returns the
 * action under the final click. The loop then reads the directory, leaves, or checks the name with
 * ADD_EXTENSION and FILE_EXISTS. FILE_NAME, DIRECTORY, EXTENSION and STD_MENUS::MAINTITLE are
 * shared state, so MAKE_MAINTITLE must run before the form is drawn.
 */
#include "menus/the_file_name.h"

#include <filesystem>
#include <system_error>

#include "menus/commsubs.h"
#include "menus/read_directory.h"
#include "menus/text_button_menu.h"
#include "screen/window/text_menus.h"
#include "support/edit_formats.h"
#include "menus/std_menus.h"

namespace THE_FILE_NAME {

namespace {

// The text up to its first blank, NUL characters taken as blanks.
std::string up_to_first_blank(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\0') break;
    out.push_back(c);
  }
  return out;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void MAKE_LONG_NAME(FText<80>& longName, const FText<66>& directory, const FText<14>& name) {
  std::string path = up_to_first_blank(directory.view());
  // A separator goes only between a non-empty directory and the name. An empty directory therefore
  // gives the bare name, and a directory already ending in "/" gets no second one.
  if (!path.empty() && !is_separator(path.back())) path.push_back('/');
  path += up_to_first_blank(name.view());
  longName = path;
}

void SPLIT_UP_LONG_NAME(const FText<80>& longName, FText<66>& directory, FText<14>& name) {
  FText<80> text = longName;
  int32_t used = 0;
  COMMSUBS::LEFT_JUSTIFY(text, 80, used);
  const std::string_view s = text.trimmed();
  // Both separators count, so "work\a.cir" splits into "work" and "a.cir". With neither, the whole
  // text is the name.
  const size_t cut = s.find_last_of("/\\");
  if (cut == std::string_view::npos) {
    directory = "";
    name = s;
  } else {
    // A name in the root keeps the root as its directory.
    directory = cut == 0 ? s.substr(0, 1) : s.substr(0, cut);
    name = s.substr(cut + 1);
  }
  COMMSUBS::NAMELEFT(name);
}

void ADD_EXTENSION(FText<14>& name, const FText<3>& extension) {
  COMMSUBS::DNCASE(name, 14);
  COMMSUBS::NAMELEFT(name);
  const int32_t used = name.len_trim();
  if (used == 0) return;
  // The extension's "." is looked for in the stem, after any directory part, so that
  // "../zz" becomes "../zz.kvx" and not ".kvx".
  int32_t stem = 1;
  // stem ends one past the last separator, so a dot inside a directory part such as "../" is never
  // taken as the extension's dot.
  for (int32_t i = 1; i <= used; ++i) {
    if (name(i) == '/' || name(i) == '\\') stem = i + 1;
  }
  int32_t dot = 0;
  for (int32_t i = stem; i <= used; ++i) {
    if (name(i) == '.') {
      dot = i;
      break;
    }
  }
  // Example: "zz" has used 2 and no dot, so dot is 3 and the result is "zz.kvx".
  if (dot == 0) dot = used + 1;
  // The extension must fit in the 14 characters.
  if (dot > 11) dot = 11;
  FText<3> ext = extension;
  COMMSUBS::DNCASE(ext, 3);
  name(dot) = '.';
  name.set_sub(dot + 1, 14, ext.trimmed());
}

void MAKE_MAINTITLE() {
  std::string title = "*** ";
  title += PROGRAM_NAME.view();
  title += " ** VERSION ";
  title += PROGRAM_VERSION.view();
  title += " **** ";
  title += EDIT_FORMATS::A(RELEASEDATE.trimmed(), 15);
  title += " ****";
  STD_MENUS::MAINTITLE = title;
}

bool FILE_EXISTS(const FText<14>& name) {
  FText<80> path;
  MAKE_LONG_NAME(path, DIRECTORY, name);
  std::error_code ec;
  // The error_code overload does not throw for a missing or unreadable path; it gives false
  // instead.
  return std::filesystem::is_regular_file(RESOLVE_EXISTING(path.trimmed()), ec);
}

int32_t FILE_NAME_FORM(std::string_view banner, std::string_view indent, std::string_view lastAction,
                       int32_t fieldColumn) {
  TEXT_MENUS::ERASE();
  TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
  TEXT_MENUS::CURPOS(3, 1);
  TEXT_MENUS::TEXT(banner, 80);
  TEXT_MENUS::CURPOS(5, 1);
  TEXT_MENUS::TEXT("File Name:", 10);
  TEXT_BUTTON_MENU::LEGEND_LIST legends;
  legends(1) = std::string(indent) + "Look for files on the disc.";
  legends(2) = std::string(indent) + "Exit from the program.";
  legends(3) = std::string(indent) + std::string(lastAction);
  TEXT_BUTTON_MENU::ACTION_LIST actions;
  actions(1) = LOOK_FOR_FILES;
  actions(2) = EXIT_FROM_PROGRAM;
  actions(3) = LAST_ACTION;
  TEXT_BUTTON_MENU::CREATE_TEXT_LIST_MENU(7, 2, 1, legends, actions);
  std::string text(FILE_NAME.view());
  int32_t row = 0, column = 0, ivalue = 0;
  float rvalue = 0.0f;
  TEXT_BUTTON_MENU::ONE_FIELD_TEXT_MENU(row, column, text, 14, "A ", 5, fieldColumn, ivalue, rvalue);
  FILE_NAME = text;
  // The action comes from the click's cell. A click off every button gives 0, and the caller's
  // loop draws the form again.
  return TEXT_BUTTON_MENU::ACTION_AT(row, column);
}

bool GET_EXISTING_FILE_NAME(int32_t flag) {
  for (;;) {
    COMMSUBS::NAMELEFT(FILE_NAME);
    const int32_t choice =
        FILE_NAME_FORM("********* File Name Menu ****** File Name Menu ****** File Name Menu ***********",
                       "               ", "Open the file.", 16);
    if (choice == LOOK_FOR_FILES) {
      FText<14> chosen;
      READ_DIRECTORY::GET_FILE_FROM_DIRECTORY(chosen, EXTENSION);
      FILE_NAME = chosen;
    } else if (choice == EXIT_FROM_PROGRAM) {
      return false;
    } else if (choice == LAST_ACTION) {
      COMMSUBS::NAMELEFT(FILE_NAME);
      // A name starting with "?" is not accepted, and the user is asked again.
      if (FILE_NAME(1) == '?') {
        STD_MENUS::GIVEMESSAGE("Please enter a file name.");
        continue;
      }
      // Only flag 1 forces the extension; otherwise the name is checked exactly as typed.
      if (flag == 1) ADD_EXTENSION(FILE_NAME, EXTENSION);
      if (FILE_EXISTS(FILE_NAME)) return true;
      // After the message, the loop shows the form again with the same name ready for editing.
      STD_MENUS::STARTMESSAGE("Error: The program cannot open file: " + std::string(FILE_NAME.trimmed()));
      STD_MENUS::WAITMESSAGE1("Please type another file name.");
    }
  }
}

}  // namespace THE_FILE_NAME
