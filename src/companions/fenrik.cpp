/*
 * LOAD reads one drawing file into PICTURE, and DRAW replays it in colour 7. INTERACT redraws
 * after each key, saves through the shell on P or S, and returns on Q, Esc or a close request.
 */
#include "companions/fenrik.h"

#include "menus/companion_pages.h"
#include "screen/plot/qsystem.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"

namespace FENRIK {

namespace {

// The drawing file read.
DRAWING_RECORDS::Drawing PICTURE;

}  // namespace

bool LOAD(const std::string& file, std::string& error) { return DRAWING_RECORDS::READ_FILE(file, PICTURE, error); }

void DRAW(bool) {
  QSYSTEM::AUTOTEKMODE(0);
  TEK613::LCBAR(7);
  DRAWING_RECORDS::REPLAY(PICTURE);
  // Colour 7 is set again after the picture, so the last recorded colour does not carry over to
  // what is drawn next.
  TEK613::LCBAR(7);
}

void INTERACT() {
  for (;;) {
    DRAW(true);
    THE_QMOUSE::SET_KEYBOARD_MESSAGE("P saves a PNG, S an SVG, Q quits; in ");
    int32_t key = 0;
    THE_QSCREEN::GET_ONE_ASCII_NO_PROMPT(key);
    if (key == WINDOW_SYSTEM::CLOSE_REQUEST || key == 'q' || key == 'Q' || key == WINDOW_SYSTEM::KEY_ESC) return;
    if (key == 'p' || key == 'P') COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "png");
    if (key == 's' || key == 'S') COMPANION_SHELL::SAVE_FROM_WINDOW(PROGRAM(), "svg");
  }
}

// The two empty members mean there is no Touchstone writer and no prepare step.
COMPANION_SHELL::Program PROGRAM() { return {"fenrik", LOAD, DRAW, INTERACT, {}, {}}; }

}  // namespace FENRIK
