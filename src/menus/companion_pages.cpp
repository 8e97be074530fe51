/*
 * Starts companion programs and reports on them, and opens a new numbered drawing file each time a
 * fresh picture is started while TEK613 is recording. AUTOTEKMODE uses the file counter and name
 * kept in THE_FILE_NAME and the open file kept in TEK613, then hands the mode on to TEKMODE.
 * LAUNCHMIKSU builds a message page from MIKSU_PAGE, runs the plotter, adds whatever FAILURE_LINES
 * reports for LAST_LAUNCH, waits for a key and returns to the graphics page.
 */
#include "menus/companion_pages.h"

#include <cstdio>
#include <string>

#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "screen/plot/tek613.h"

namespace QSYSTEM {

void AUTOTEKMODE(int32_t mode) {
  // Only a new picture (mode 0) while recording gets its own file, and only when DRAWING_FILE_HELD
  // is not keeping the current one open; the previous file is closed before the next is opened.
  if (TEK613::RECORDING == 1 && mode == 0 && !TEK613::DRAWING_FILE_HELD) {
    if (TEK613::DRAWING_FILE != nullptr) std::fclose(TEK613::DRAWING_FILE);
    TEK613::DRAWING_FILE = nullptr;
    // The count is raised before the name is built: a count of 1 becomes 2 and gives the name
    // FILE2.FNR.
    ++THE_FILE_NAME::FNR_FILE_COUNT;
    THE_FILE_NAME::FNR_FILE_NAME = "FILE" + std::to_string(THE_FILE_NAME::FNR_FILE_COUNT) + ".FNR";
    STD_MENUS::GIVEMESSAGE("OPEN FENRIK FILE NAME: " + std::string(THE_FILE_NAME::FNR_FILE_NAME.sub(1, 14)));
    FText<80> path;
    THE_FILE_NAME::MAKE_LONG_NAME(path, THE_FILE_NAME::DIRECTORY, FText<14>(THE_FILE_NAME::FNR_FILE_NAME.sub(1, 14)));
    TEK613::DRAWING_FILE = std::fopen(std::string(path.trimmed()).c_str(), "w");
    // A failed open leaves DRAWING_FILE null and only shows a message; TEKMODE is still called
    // below.
    if (TEK613::DRAWING_FILE == nullptr) {
      STD_MENUS::GIVEMESSAGE("Error: The program cannot write the drawing file " + std::string(path.trimmed()));
    }
  }
  TEK613::TEKMODE(mode);
}

void SHOW_FAILURE(std::string_view program) {
  bool first = true;
  // The first line starts two rows below the page so far (ADDMESSAGE) and the rest follow on the
  // next rows (ADD1MESSAGE), so one report stays together as a block.
  for (const std::string& line : FAILURE_LINES(LAST_LAUNCH, program)) {
    if (first) {
      STD_MENUS::ADDMESSAGE(line);
    } else {
      STD_MENUS::ADD1MESSAGE(line);
    }
    first = false;
  }
}

namespace {

// The page before the plotter starts. In the browser the plotter is a page of the same
// site over KORVEX's, and the file stays in the browser's storage.
#if defined(__EMSCRIPTEN__)
constexpr const char* MIKSU_PAGE[] = {
    "KORVEX creates an \"mku\" data file for the cut and keeps it in this browser.",
    "Then KORVEX opens the plotter MIKSU over this page to read the \"mku\" file.",
    "MIKSU comes with KORVEX on this web page; there is nothing to install.",
    "KORVEX waits until you close the MIKSU page (\"Close\" above it, or its \"Quit\").",
};
#else
constexpr const char* MIKSU_PAGE[] = {
    "KORVEX creates an \"mku\" data file for the cut and writes it to the hard disc.",
    "Then KORVEX uses MIKSU.EXE to read the \"mku\" file and draw it.",
    "You must have MIKSU.EXE in the same directory as KORVEX.EXE.",
    "The plotter MIKSU is installed with KORVEX, in the same folder.",
    "The execution of KORVEX is suspended until you exit from the MIKSU program.",
};
#endif

}  // namespace

void LAUNCHMIKSU(const FText<14>& fileName) {
  // TEKFLUSH(1) before the text page and TEKMODE(1) at the end bracket the launch, in the same way
  // GRAPHICS_PAGE_MESSAGE brackets its message.
  TEK613::TEKFLUSH(1);
  bool first = true;
  for (const char* line : MIKSU_PAGE) {
    if (first) {
      STD_MENUS::STARTMESSAGE(line);
    } else {
      STD_MENUS::ADDMESSAGE(line);
    }
    first = false;
  }
  // The numbers passed are the lengths of the program name "miksu" (5 characters) and of the
  // 14-character file name.
  QORV_LAUNCH1("miksu", 5, fileName.view(), 14);
  SHOW_FAILURE("miksu");
  STD_MENUS::WAITMESSAGE1("");
  TEK613::TEKMODE(1);
}

}  // namespace QSYSTEM
