/*
 * Saves and reads circuit files, keeps the program's settings in the setup file KORVEX.SET, and
 * runs the form that asks for a file name to save under. WRITE_SETUP_FILE gathers the folder and
 * name of the current circuit, the display settings, the sweep, the markers and the units into one
 * record set. USE_SETUP reverses this: it splits the stored path back into DIRECTORY and FILE_NAME
 * and applies each record through take, which leaves a setting at its current value when the
 * record's value cannot be used. SAVE_PROBLEM and READ_PROBLEM both rebuild LONG_NAME from
 * DIRECTORY and FILE_NAME, so those two must be set before either is called.
 */
#include "app/setup_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/display_settings.h"
#include "circuit_display/circuit_graphics.h"
#include "files/circuit_file.h"
#include "files/setup_records.h"
#include "graphs/markers.h"
#include "menus/commsubs.h"
#include "menus/read_directory.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "model/global_variables.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qscreen.h"
#include "smith/smith_chart.h"
#include "support/program_stop.h"
#include "support/whole_file.h"
#include "sweep/frequency_sweep.h"

namespace SETUP_FILE_CLASS {

namespace GV = GLOBAL_VARIABLES_CLASS;
namespace FS = FREQUENCY_SWEEP_CLASS;
namespace FN = THE_FILE_NAME;
namespace SR = SETUP_RECORDS;

namespace {

// A bare name: it is written as given, and on reading it is resolved through RESOLVE_EXISTING.
const char* const SETUP_FILE = "KORVEX.SET";

// Any value other than 1 or 2 becomes 1; for example, 0 or 3 gives 1.
int32_t one_or_two(int32_t v) { return (v == 1 || v == 2) ? v : 1; }

// Whether the schematic of the circuit just read can be laid out.
bool drawable() {
  // This is passed to CIRCUIT_FILE::READ, so the schematic's layout is tested as a circuit is read
  // in.
  int32_t junction = 0;
  return CIRCUIT_GRAPHICS_CLASS::LAYOUT_JUNCTIONS(junction) == CIRCUIT_GRAPHICS_CLASS::LAYOUT_FAULT::NONE;
}

// One record of the setup file taken, when its values can be used.
void take(const SR::RECORD& r) {
  switch (r.key) {
    case SR::KEY::ASPECT: {
      // A ratio the pages cannot be used with is left at its default; the largest one
      // comes back rounded up in the seventh digit it was written with.
      float a = r.reals[0];
      // A value just above the maximum, by at most a relative 1e-6, is snapped to it. The
      // usability test then sees the maximum itself.
      if (a > GV::MAX_ASPECT_RATIO && a <= GV::MAX_ASPECT_RATIO * (1.0f + 1.0e-6f)) a = GV::MAX_ASPECT_RATIO;
      if (GV::USABLE_ASPECT_RATIO(a)) GV::ASPECT_RATIO = a;
      break;
    }
    case SR::KEY::SMITH:
      // The Smith chart mode is forced to 1 or 2, like the unit flags below.
      GV::ZY_MODE = one_or_two(r.ints[0]);
      SMITH_CHART_CLASS::GRID_DENSITY = r.ints[1];
      break;
    case SR::KEY::SWEEP1:
      FS::SWEEP_PORT = r.ints[0];
      FS::JUNCTION_RANGE(1) = r.ints[1];
      FS::JUNCTION_RANGE(2) = r.ints[2];
      FS::SWEEP_PARAMETER = r.ints[3];
      break;
    case SR::KEY::SWEEP2:
      // A range the sweep cannot take (the range form refuses it too) leaves the default.
      if (FS::USABLE_RANGE(r.reals[0], r.reals[1])) {
        FS::SWEEP_START = r.reals[0];
        FS::SWEEP_STOP = r.reals[1];
        // A count below 2 cannot divide the range; one above 5000 would not fit the
        // sweep's arrays.
        FS::SWEEP_COUNT = r.ints[0] < 2 ? FS::MIN_SWEEP : std::min(r.ints[0], FS::MAX_SWEEP);
      }
      break;
    case SR::KEY::TL:
      FS::FROM_LINE = r.ints[0];
      FS::TO_LINE = r.ints[1];
      break;
    case SR::KEY::MARKERS:
      MARKERS_CLASS::XMARKER(1) = r.reals[0];
      MARKERS_CLASS::YMARKER(1) = r.reals[1];
      MARKERS_CLASS::XMARKER(2) = r.reals[2];
      MARKERS_CLASS::YMARKER(2) = r.reals[3];
      break;
    case SR::KEY::SNAP: MARKERS_CLASS::SNAP_VALUE = r.reals[0]; break;
    // Only the presence of the record turns recording on; without it, RECORDING keeps the value it
    // had before the file was read.
    case SR::KEY::FNRFILE: TEK613::RECORDING = 1; break;
    case SR::KEY::UNITSFREQ: GV::UNITSFREQ = one_or_two(r.ints[0]); break;
    case SR::KEY::UNITSVOLTS: GV::UNITSVOLTS = one_or_two(r.ints[0]); break;
    case SR::KEY::FLAGCOMP: GV::FLAGCOMP = one_or_two(r.ints[0]); break;
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Circuit file
//----------------------------------------------------------------------------

bool SAVE_PROBLEM(const std::vector<std::string>& comments) {
  // A blank name is saved as KORVEX.KVX, and LONG_NAME is rebuilt from the current DIRECTORY and
  // FILE_NAME.
  if (FN::FILE_NAME.is_blank()) FN::FILE_NAME = "KORVEX.KVX";
  FN::MAKE_LONG_NAME(FN::LONG_NAME, FN::DIRECTORY, FN::FILE_NAME);
  std::string fault;
  const bool saved = CIRCUIT_FILE::WRITE(std::string(FN::LONG_NAME.trimmed()), fault, comments);
  // SAVE_FAULT keeps the reason from this call, so a caller can report it after a false return.
  SAVE_FAULT = fault;
  return saved;
}

void READ_PROBLEM(bool& OK) {
  // OK stays false on every early return and is set only by the circuit reader.
  OK = false;
  if (FN::FILE_NAME.is_blank()) {
    STD_MENUS::GIVEMESSAGE("ERROR: YOU MUST GIVE A FILE NAME.");
    return;
  }
  // The .kvx extension is added to the name itself, so FILE_NAME shows it after the call.
  FN::ADD_EXTENSION(FN::FILE_NAME, "kvx");
  FN::MAKE_LONG_NAME(FN::LONG_NAME, FN::DIRECTORY, FN::FILE_NAME);
  const std::string path = FN::RESOLVE_EXISTING(FN::LONG_NAME.trimmed());
  std::string text;
  if (!WHOLE_FILE::READ(path, text)) {
    STD_MENUS::GIVEMESSAGE("ERROR: THE FILE CANNOT BE OPENED.");
    return;
  }
  std::string pages;
  OK = CIRCUIT_FILE::READ(text, FN::FILE_NAME.trimmed(), pages, drawable);
  // The reader's pages are shown whether or not the circuit was taken.
  STD_MENUS::SHOW_PAGES(pages);
}

//----------------------------------------------------------------------------
// Setup file
//----------------------------------------------------------------------------

void WRITE_SETUP_FILE() {
  SR::SETUP s;
  // A blank name is stored as KORVEX.KVX, matching SAVE_PROBLEM, so the next USE_SETUP splits it
  // back into a usable folder and name.
  FN::MAKE_LONG_NAME(s.circuit, FN::DIRECTORY, FN::FILE_NAME.is_blank() ? FText<14>("KORVEX.KVX") : FN::FILE_NAME);
  s.aspect = GV::ASPECT_RATIO;
  s.zyMode = GV::ZY_MODE;
  s.gridDensity = SMITH_CHART_CLASS::GRID_DENSITY;
  s.sweepPort = FS::SWEEP_PORT;
  s.rangeFirst = FS::JUNCTION_RANGE(1);
  s.rangeLast = FS::JUNCTION_RANGE(2);
  s.sweepParameter = FS::SWEEP_PARAMETER;
  s.sweepStart = FS::SWEEP_START;
  s.sweepStop = FS::SWEEP_STOP;
  s.sweepCount = FS::SWEEP_COUNT;
  s.fromLine = FS::FROM_LINE;
  s.toLine = FS::TO_LINE;
  s.markers = {MARKERS_CLASS::XMARKER(1), MARKERS_CLASS::YMARKER(1), MARKERS_CLASS::XMARKER(2),
               MARKERS_CLASS::YMARKER(2)};
  s.snap = MARKERS_CLASS::SNAP_VALUE;
  // Recording is stored as a flag, which turns into the FNRFILE record that take reads back.
  s.recording = TEK613::RECORDING == 1;
  s.unitsFreq = GV::UNITSFREQ;
  s.unitsVolts = GV::UNITSVOLTS;
  s.flagComp = GV::FLAGCOMP;
  SR::WRITE(SETUP_FILE, s);
}

void READ_SETUP_FILE() {
  std::string text;
  // When there is no setup file, or it cannot be read, every setting keeps its default.
  if (WHOLE_FILE::READ(FN::RESOLVE_EXISTING(SETUP_FILE), text)) USE_SETUP(text);
}

void USE_SETUP(std::string_view text) {
  FText<80> first;
  std::vector<SR::RECORD> records;
  // Text that cannot be parsed changes nothing, not even the file names.
  if (!SR::PARSE(text, first, records)) return;
  // The folder and name are taken before any record, so the directory check below sees the stored
  // folder.
  FN::SPLIT_UP_LONG_NAME(first, FN::DIRECTORY, FN::FILE_NAME);
  // A folder that is gone (or never was) would swallow every circuit saved from now on:
  // the working directory serves instead.
  std::error_code missing;
  if (!FN::DIRECTORY.is_blank() && !std::filesystem::is_directory(std::string(FN::DIRECTORY.trimmed()), missing)) {
    FN::DIRECTORY = "";
  }
  // Records apply in file order, so a later record with the same key overrides an earlier one.
  for (const SR::RECORD& r : records) take(r);
}

//----------------------------------------------------------------------------
// Save-name form
//----------------------------------------------------------------------------

void GET_KVX_SAVE_FILE_NAME(int32_t flag) {
  COMMSUBS::NAMELEFT(FN::FILE_NAME);
  for (;;) {
    // A name whose first five characters are blank is shown as "?". That mark is refused below
    // until a real name is typed.
    if (FN::FILE_NAME.sub(1, 5) == "     ") FN::FILE_NAME = "?";
    const int32_t choice =
        FN::FILE_NAME_FORM("********* Save File Menu ****** Save File Menu ****** Save File Menu ***********",
                           "           ", "Save and continue...", 12);
    COMMSUBS::NAMELEFT(FN::FILE_NAME);
    // The name picked from the folder listing replaces the typed one, and the form is shown again.
    if (choice == FN::LOOK_FOR_FILES) {
      FText<14> chosen;
      READ_DIRECTORY::GET_FILE_FROM_DIRECTORY(chosen, FN::EXTENSION);
      FN::FILE_NAME = chosen;
    } else if (choice == FN::EXIT_FROM_PROGRAM) {
      PROGRAM_STOP::ORDERLY();
    } else if (choice == FN::LAST_ACTION) {
      COMMSUBS::NAMELEFT(FN::FILE_NAME);
      const char first = FN::FILE_NAME(1);
      // A name starting with '?', a space or '(' is taken as not given. The message appears and
      // the form comes back.
      if (first == '?' || first == ' ' || first == '(') {
        // At row 10, as the file chooser's messages stand.
        TEXT_MENUS::ERASE();
        TEXT_MENUS::CURPOS(10, 1);
        TEXT_MENUS::TEXT("Please enter a file name.", 80);
        THE_QSCREEN::MESSAGE_ROW = 400;
        THE_QSCREEN::END_MESSAGE();
        continue;
      }
      // The extension is added only when flag is 1; with any other flag the name is kept as typed.
      if (flag == 1) FN::ADD_EXTENSION(FN::FILE_NAME, FN::EXTENSION);
      return;
    }
  }
}

}  // namespace SETUP_FILE_CLASS
