/*
 * Lists the files of one extension from THE_FILE_NAME::DIRECTORY into the shared FILELIST and
 * FILE_COUNT, then offers them as big buttons to pick from. GET_FILE_FROM_DIRECTORY runs
 * GETFILELIST first and then CHOOSE_A_FILE_MENU. Each button carries its file's number in
 * FILELIST, and the menu reads the name back through that number, so it must follow a listing.
 */
#include "menus/read_directory.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "menus/big_button_menu.h"
#include "menus/std_menus.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "menus/the_file_name.h"

namespace READ_DIRECTORY {

namespace {

// The file page's actions; a file's caption carries its number in FILELIST.
enum FileAction : int32_t { CHOOSE_FILE = 1, BACK };

// Folds only the ASCII capitals, so the suffix comparison ignores case without depending on a
// locale.
std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

void GETFILELIST(const FText<3>& extension) {
  namespace fs = std::filesystem;
  FILE_COUNT = 0;
  // An extension of "DAT" gives the suffix ".dat".
  const std::string suffix = std::string(".").append(lower(std::string(extension.trimmed())));
  // A blank DIRECTORY means the process's current directory.
  const std::string folder = THE_FILE_NAME::DIRECTORY.is_blank() ? "." : std::string(THE_FILE_NAME::DIRECTORY.trimmed());

  std::error_code ec;
  std::vector<std::string> names;
  // The loop stops at the first iteration error. A file whose type cannot be read is skipped
  // without ending the listing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const std::string name = it->path().filename().string();
    // A name must be longer than the suffix, so a file named only ".dat" is not listed.
    if (name.size() > suffix.size() && lower(name.substr(name.size() - suffix.size())) == suffix) names.push_back(name);
  }
  // An unreadable directory, or an error part way through, gives this message and leaves
  // FILE_COUNT at 0.
  if (ec) {
    STD_MENUS::GIVEMESSAGE("No files were found with extension " + std::string(extension.view()));
    return;
  }
  // The names are sorted before the cut, so with more than 35 matches the first 35 in byte order
  // are kept.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (FILE_COUNT >= MAX_FILES) break;
    // A longer name is only warned about, once for each such name, and is still listed.
    if (name.size() > 14) {
      STD_MENUS::GIVEMESSAGE("File name found with more than 14 characters");
    }
    ++FILE_COUNT;
    FILELIST(FILE_COUNT) = name;
  }
}

void GET_FILE_FROM_DIRECTORY(FText<14>& name, const FText<3>& extension) {
  THE_QMOUSE::SET_MOUSE_MESSAGE("Click the mouse on a file name, in ");
  GETFILELIST(extension);
  if (FILE_COUNT > 0) {
    CHOOSE_A_FILE_MENU(name);
    return;
  }
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(10, 1);
  TEXT_MENUS::TEXT("There are no data files available with extension " + std::string(extension.view()), 80);
  THE_QSCREEN::MESSAGE_ROW = 400;
  THE_QSCREEN::END_MESSAGE();
  // A blank name tells the caller that nothing was chosen.
  name = "";
}

void CHOOSE_A_FILE_MENU(FText<14>& name) {
  TEK613::TEKMODE(0);
  BIG_BUTTON_MENU::START_NEW_BUTTON_MENU();
  TEK613::TEKPLOT(-1700.0f, 1070.0f);
  TEK613::TEKCHAR(10, 0, "Choose a file:", 14);
  for (int32_t k = 1; k <= FILE_COUNT; ++k) {
    // The first 18 names in one column, the rest in a second.
    const float x = k <= 18 ? -1250.0f : -250.0f;
    // File 20 goes to the second column at y = 1070 - 120 * (20 - 18) = 830.
    const float y = 1070.0f - 120.0f * static_cast<float>(k <= 18 ? k : k - 18);
    BIG_BUTTON_MENU::ENTRY(x, y, FILELIST(k).view(), CHOOSE_FILE, k);
  }
  BIG_BUTTON_MENU::ENTRY(1250.0f, -1050.0f, "Back", BACK);
  int32_t number = 0;
  BIG_BUTTON_MENU::GET_BUTTON_PRESS(number);
  // A press on any other button, "Back" included, gives a blank name. ACTION_INDEX is the chosen
  // file's number in FILELIST.
  name = BIG_BUTTON_MENU::ACTION(number) == CHOOSE_FILE ? FILELIST(BIG_BUTTON_MENU::ACTION_INDEX(number)) : FText<14>();
  TEK613::TEKFLUSH(1);
}

}  // namespace READ_DIRECTORY
