/*
 * Starts the screen layers in a fixed order: the title and screen first, then the text font size
 * and cleared text image, the graphics screen, the cursor and keys, the window's file name, and
 * the default keyboard and mouse messages.
 */
#include "screen/qsystem.h"

#include "screen/qshell.h"
#include "screen/text_menus.h"
#include "screen/the_qgraphics_screen.h"
#include "screen/the_qmouse.h"
#include "screen/the_qscreen.h"
#include "screen/the_qtext_screen.h"

namespace QSYSTEM {

void QSYSTEM_INIT(std::string_view name) {
  THE_QSCREEN::WINDOW_TITLE = name;
  THE_QSCREEN::QINITIALIZE_SCREEN();
  THE_QTEXT_SCREEN::SET_FONT_SIZE();
  THE_QTEXT_SCREEN::CLEAR_SCREEN_IMAGE();
  THE_QGRAPHICS_SCREEN::QINITIALIZE_GRAPHICS_SCREEN();
  TEXT_MENUS::CURINI();
  QSHELL::KEYINI();
  THE_QSCREEN::SET_WINDOW_FILE_NAME("no file open");
  THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
  THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
}

}  // namespace QSYSTEM
