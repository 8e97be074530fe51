// Circuit file and setup file: layouts, round trips and unreadable input.
#include "app/display_settings.h"
#include "app/setup_file.h"

#include <gtest/gtest.h>

#include "app/korvex.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/app_fixture.h"
#include "menus/the_file_name.h"
#include "screen/plot/tek613.h"
#include "smith/smith_chart.h"
#include "test_support.h"

namespace FN = THE_FILE_NAME;
namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace FS = FREQUENCY_SWEEP_CLASS;
using SETUP_FILE_CLASS::READ_PROBLEM;
using SETUP_FILE_CLASS::SAVE_PROBLEM;

namespace {

// Everything a circuit file carries, for comparing two models: the circuit value and
// the display settings that travel with it.
struct Snapshot {
  // A copy of the whole circuit value; the static Snapshot in take_snapshot keeps this large
  // member off the stack.
  TL::CIRCUIT_VALUE circuit;
  // Copies of GV::UNITSFREQ, GV::UNITSVOLTS, GV::ZY_MODE and GV::FLAGCOMP, in that order as
  // take_snapshot fills them.
  int32_t unitsFreq, unitsVolts, zy, comp;
};

// Returns a reference to one shared static Snapshot that each call overwrites. A test that needs
// an earlier state copies it into its own static Snapshot (`written`, `before`) before the next
// call.
const Snapshot& take_snapshot() {
  static Snapshot s;  // the circuit value is large: kept off the stack
  s.circuit = TL::CIRCUIT;
  s.unitsFreq = GV::UNITSFREQ;
  s.unitsVolts = GV::UNITSVOLTS;
  s.zy = GV::ZY_MODE;
  s.comp = GV::FLAGCOMP;
  return s;
}

// Equal up to the seven significant digits of the written field.
void expect_same_model(const TL::CIRCUIT_VALUE& a, const Snapshot& now, const std::string& what) {
  const TL::CIRCUIT_VALUE& b = now.circuit;
  // The tolerance is relative to the first value: for x = 150 a difference up to 0.00015 passes,
  // which covers 0.1500000E+03 read back. The 1e-30 term lets values of zero or near zero pass as
  // well.
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::fabs(x) + 1e-30f; };
  // Counts are compared exactly, but the loops below run to a's counts, so the written model
  // decides how many rows are checked.
  EXPECT_EQ(a.NLINES, b.NLINES) << what;
  EXPECT_EQ(a.NJXN, b.NJXN) << what;
  EXPECT_EQ(a.NLOADS, b.NLOADS) << what;
  EXPECT_TRUE(close(a.FREQ, b.FREQ)) << what;
  EXPECT_TRUE(close(a.VGEN, b.VGEN)) << what;
  EXPECT_TRUE(close(a.RGEN, b.RGEN)) << what;
  // The arrays are indexed from 1 up to and including the count.
  for (int i = 1; i <= a.NLINES; ++i) {
    EXPECT_TRUE(close(a.ZCHAR(i), b.ZCHAR(i))) << what << " line " << i;
    EXPECT_TRUE(close(a.USPEED(i), b.USPEED(i))) << what << " line " << i;
    EXPECT_TRUE(close(a.LENGTH(i), b.LENGTH(i))) << what << " line " << i;
    EXPECT_EQ(a.ITYPE(i), b.ITYPE(i)) << what << " line " << i;
  }
  for (int j = 1; j <= a.NJXN; ++j) {
    EXPECT_EQ(a.JXNLEFT(j), b.JXNLEFT(j)) << what;
    // A junction has two right slots, numbered 1 and 2, besides its left line and its load; all
    // are compared as exact integers.
    EXPECT_EQ(a.JXNRIGHT(j, 1), b.JXNRIGHT(j, 1)) << what;
    EXPECT_EQ(a.JXNRIGHT(j, 2), b.JXNRIGHT(j, 2)) << what;
    EXPECT_EQ(a.JXNLOAD(j), b.JXNLOAD(j)) << what;
  }
  for (int k = 1; k <= a.NLOADS; ++k) {
    EXPECT_TRUE(close(a.ZLOAD(k).real(), b.ZLOAD(k).real())) << what << " load " << k;
    EXPECT_TRUE(close(a.ZLOAD(k).imag(), b.ZLOAD(k).imag())) << what << " load " << k;
  }
  // The three title lines are compared whole with ==, not by the float tolerance.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(a.TITLE(i) == b.TITLE(i)) << what;
}

// The circuit comparison plus the four display settings that a circuit file also carries.
void expect_same_model(const Snapshot& a, const Snapshot& b, const std::string& what) {
  expect_same_model(a.circuit, b, what);
  EXPECT_EQ(a.unitsFreq, b.unitsFreq) << what;
  EXPECT_EQ(a.unitsVolts, b.unitsVolts) << what;
  EXPECT_EQ(a.zy, b.zy) << what;
  EXPECT_EQ(a.comp, b.comp) << what;
}

// Holds the standard error output captured by the last read_back, so a test can search it for the
// expected message.
std::string& last_messages() {
  static std::string said;
  return said;
}

// READ_PROBLEM takes the file name from FN::FILE_NAME, so it is set first. `ok` starts false, so
// the result is false unless READ_PROBLEM sets it. Standard error is captured around the call
// only.
bool read_back(const char* name) {
  FN::FILE_NAME = name;
  bool ok = false;
  ::testing::internal::CaptureStderr();
  READ_PROBLEM(ok);
  last_messages() = ::testing::internal::GetCapturedStderr();
  return ok;
}

class CircuitFile : public ::testing::Test {
 protected:
  // Each test starts from the program's start-up state, and a blank directory makes file names
  // relative. The tests reach their files through dir_.path(), so the working directory is dir_'s
  // folder.
  void SetUp() override {
    start_up_program();
    FN::DIRECTORY = "";
  }
  ScratchDir dir_;
};

// A byte-for-byte comparison with the fixture file: any change to a column width, number format or
// line order breaks it.
TEST_F(CircuitFile, TemplateEightIsWrittenAsLaidOut) {
  load_program_template(8);
  FN::FILE_NAME = "t8.kvx";
  SAVE_PROBLEM();
  EXPECT_EQ(read_whole_file("t8.kvx"), read_whole_file(fixture_path("template8.kvx")));
}

// Every template is saved and read back. Before each read the model is reset and zeroed, so
// matching values can only come from the file.
TEST_F(CircuitFile, EveryTemplateReadsBack) {
  for (int32_t n : TEMPLATE_NUMBERS) {
    load_program_template(n);
    static Snapshot written;
    written = take_snapshot();
    FN::FILE_NAME = "round.kvx";
    SAVE_PROBLEM();
    start_up_program();
    TL::ZERO_TL_DATA();
    ASSERT_TRUE(read_back("round.kvx")) << n;
    expect_same_model(written, take_snapshot(), "template " + std::to_string(n));
    // After a read, each load is a constant load whose first value equals the circuit's load
    // value.
    for (int32_t k = 1; k <= TL::NLOADS; ++k) {
      EXPECT_TRUE(LOAD_VALUES::ZLOADVAR(k).CONSTANT_LOAD);
      EXPECT_EQ(LOAD_VALUES::ZLOADVAR(k).ZLOAD(1), TL::ZLOAD(k));
    }
  }
}

// A blank name is replaced by the default, and FN::FILE_NAME itself is changed to it.
TEST_F(CircuitFile, BlankNameIsSavedAsTheDefault) {
  load_program_template(2);
  FN::FILE_NAME = "";
  SAVE_PROBLEM();
  EXPECT_TRUE(FN::FILE_NAME == "KORVEX.KVX");
  EXPECT_TRUE(std::filesystem::exists("KORVEX.KVX"));
}

// After a fatal error the counts can stand beyond the arrays: the saved file holds
// what the arrays hold, and reading it back says that its lines do not join up (line 12
// leaves no junction) and keeps the model as it was.
TEST_F(CircuitFile, CountsBeyondTheArraysAreSavedWithinThem) {
  // Template 23 fills the arrays; a later test shows that 13 lines or 13 junctions is refused as
  // exceeding the dimension. Setting the counts to 13 and 14 therefore puts both beyond the
  // arrays.
  load_program_template(23);
  TL::NJXN = 13;
  TL::NLINES = 14;
  FN::FILE_NAME = "over.kvx";
  SAVE_PROBLEM();
  const std::string text = read_whole_file("over.kvx");
  EXPECT_NE(text.find("NUMBER OF JUNCTIONS:    12\n"), std::string::npos);
  EXPECT_NE(text.find("NUMBER OF TRANSMISSION LINES:    12\n"), std::string::npos);
  start_up_program();
  EXPECT_FALSE(read_back("over.kvx"));
  EXPECT_NE(last_messages().find("ERROR: THE FILE over.kvx CANNOT BE READ."), std::string::npos) << last_messages();
  // The refused read leaves NJXN as start_up_program set it.
  EXPECT_EQ(TL::NJXN, 1);
}

// A small file edited by hand: only keyword lines and their columns matter.
const char* const HAND_FILE =
    "CM\n"
    "CM Second title\n"
    "CM\n"
    "LINE header before any count reads no rows\n"
    "FREQUENCY:           150.0 MHZ.\n"
    "GENERATOR:             2.0 VOLTS, INTERNAL RESISTANCE              75 OHMS.\n"
    "NUMBER OF TRANSMISSION LINES:     2\n"
    "LINE     IMPEDANCE      SPEED           LENGTH           TYPE\n"
    "    7  0.5000000E+02  0.3000000E+09  0.1000000E+01      CABLE\n"
    "    8  0.7500000E+02  0.3000000E+09  0.2500000E+00      STUB\n"
    "NUMBER OF LOADS:     1\n"
    "LOAD     RESISTANCE    REACTANCE SnP FILE NAME\n"
    "  1    0.1000000E+03 -0.5000000E+02\n"
    "NUMBER OF JUNCTIONS:     3\n"
    "  JXN  LEFT    RIGHT #1   RIGHT #2    LOAD\n"
    "   1    0          1          0          0\n"
    "   2    1          0          2          0\n"
    "   3    2          0          0          1\n"
    "UNITSFREQ:   2\n"
    "UNITSVOLTS:  0\n"
    "FLAGIMPED:   3\n"
    "FLAGCOMP:    2\n"
    "END OF FILE\n"
    "FREQUENCY:   999.0\n";

// Shows the reading rules on HAND_FILE. Titles come from the first three lines. Rows follow their
// count line in order. Values are taken by keyword. Reading stops at END OF FILE.
TEST_F(CircuitFile, HandWrittenFileRules) {
  write_whole_file("hand.kvx", HAND_FILE);
  ASSERT_TRUE(read_back("hand.kvx")) << last_messages();
  EXPECT_TRUE(TL::TITLE(1).is_blank());  // a "CM" line is a blank title
  EXPECT_TRUE(TL::TITLE(2) == "Second title");
  EXPECT_EQ(TL::FREQ, 150.0f);           // the line after END is not read
  EXPECT_EQ(TL::VGEN, 2.0f);
  EXPECT_FLOAT_EQ(TL::RGEN, 75.0e-7f);    // no decimal point: seven implied decimals
  EXPECT_EQ(TL::NLINES, 2);
  EXPECT_EQ(TL::ZCHAR(1), 50.0f);        // row 1 is line 1 whatever number it holds
  EXPECT_EQ(TL::ITYPE(1), 1);            // neither LINE nor STUB: a line
  EXPECT_EQ(TL::ITYPE(2), 2);
  // The load row gives resistance 100 and reactance -50 in two E-format columns.
  EXPECT_EQ(TL::ZLOAD(1), cplx(100.0f, -50.0f));
  EXPECT_EQ(TL::JXNRIGHT(2, 2), 2);
  EXPECT_EQ(GV::UNITSFREQ, 2);
  EXPECT_EQ(GV::UNITSVOLTS, 1);          // 0 and 3 become 1
  EXPECT_EQ(GV::ZY_MODE, 1);
  // A successful read keeps the name it was given.
  EXPECT_TRUE(FN::FILE_NAME == "hand.kvx");
}

TEST_F(CircuitFile, UnreadableFilesLeaveTheModelAsItWas) {
  load_program_template(4);
  static Snapshot before;
  before = take_snapshot();
  // Without the early "LINE" header, which would read rows of the loaded circuit's count.
  std::string text = HAND_FILE;
  // Removes exactly the one line from "LINE header" up to the first "FREQUENCY". After this, the
  // file's line numbers are: 8 and 9 for the two line rows, 10 for the load count, and 15 and 16
  // for junction rows 1 and 2.
  text.erase(text.find("LINE header"), text.find("FREQUENCY") - text.find("LINE header"));
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  std::string badNumber = text;
  badNumber.replace(badNumber.find("0.7500000E+02"), 13, "seventy-five ");
  std::string endsInTable = text.substr(0, text.find("   3    2"));
  std::string negativeCount = text;
  negativeCount.replace(negativeCount.find("LOADS:     1"), 12, "LOADS:    -1");
  const Case cases[] = {
      {"number.kvx", badNumber, "LINE 9 HOLDS A VALUE THAT IS NOT A NUMBER."},
      {"table.kvx", endsInTable, "THE FILE ENDS INSIDE A TABLE, AFTER LINE 16."},
      {"count.kvx", negativeCount, "LINE 10 HOLDS A VALUE THAT IS NOT A NUMBER."},
  };
  for (const Case& c : cases) {
    write_whole_file(c.name, c.text);
    EXPECT_FALSE(read_back(c.name)) << c.name;
    EXPECT_NE(last_messages().find(std::string("ERROR: THE FILE ") + c.name + " CANNOT BE READ."), std::string::npos)
        << last_messages();
    EXPECT_NE(last_messages().find(c.message), std::string::npos) << last_messages();
    // After every refused file the model equals the one loaded from template 4.
    expect_same_model(before, take_snapshot(), c.name);
  }
  // A name of blanks only is refused with its own message, before any file is looked for.
  EXPECT_FALSE(read_back("   "));
  EXPECT_NE(last_messages().find("ERROR: YOU MUST GIVE A FILE NAME."), std::string::npos);
  // A name without an extension is given ".kvx". FN::FILE_NAME keeps the extended name even though
  // the file cannot be opened.
  EXPECT_FALSE(read_back("nothing"));
  EXPECT_NE(last_messages().find("ERROR: THE FILE CANNOT BE OPENED."), std::string::npos);
  EXPECT_TRUE(FN::FILE_NAME == "nothing.kvx");
  expect_same_model(before, take_snapshot(), "no file");
}

TEST_F(CircuitFile, TouchstoneLoadsAreReadWithTheCircuit) {
  // A one-port Touchstone file with real and imaginary reflection values at 100 and 200 MHz,
  // referred to 50 ohms.
  write_whole_file("amp.s1p", "# MHz S RI R 50\n100 0.2 0\n200 0.6 0\n");
  load_program_template(1);
  LOAD_VALUES::ZLOADVAR(1).CONSTANT_LOAD = false;
  LOAD_VALUES::ZLOADVAR(1).SNP_FILE_NAME = "amp.s1p";
  FN::FILE_NAME = "snp.kvx";
  SAVE_PROBLEM();
  // The load row of a Touchstone load carries the SnP file name in a column after the reactance,
  // padded with blanks.
  EXPECT_NE(read_whole_file("snp.kvx").find("  1    0.2000000E+03  0.0000000E+00  amp.s1p             \n"),
            std::string::npos);
  // Resets the loads so that the load kind and the SnP data checked below can only come from the
  // read.
  LOAD_VALUES::INITIALIZE_LOADS();
  ASSERT_TRUE(read_back("snp.kvx"));
  EXPECT_FALSE(LOAD_VALUES::ZLOADVAR(1).CONSTANT_LOAD);
  // Two points, one for each data line of amp.s1p.
  EXPECT_EQ(LOAD_VALUES::ZLOADVAR(1).SNP_COUNT, 2);
  cplx z;
  LOAD_VALUES::FIND_SNP_LOAD_VALUE(200.0f, 1, z);
  EXPECT_FLOAT_EQ(z.real(), 200.0f);  // 50 (1.6 / 0.4)
}

// A count beyond the program's dimensions or a Touchstone load that cannot be read: the
// file is refused with its message, and the model stays as it was.
TEST_F(CircuitFile, CountsAboveTheDimensionsAndUnreadableLoadsRefuseTheFile) {
  // Each case is a complete circuit file with three title lines and the one faulty record.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"CM\nCM\nCM\nNUMBER OF TRANSMISSION LINES:    13\n",
       "FATAL ERROR: THE NUMBER OF TRANSMISSION LINES\n             EXCEEDS THE DIMENSION."},
      {"CM\nCM\nCM\nFREQUENCY:   0.1E+01\nNUMBER OF LOADS:    11\n", "FATAL ERROR: THE NUMBER OF LOADS"},
      {"CM\nCM\nCM\nNUMBER OF JUNCTIONS:    13\n", "FATAL ERROR: THE NUMBER OF JUNCTIONS"},
      {"CM\nCM\nCM\nNUMBER OF LOADS:     1\nLOAD\n  1          0.5E+02        0.0E+00  missing.s1p\n",
       "Fatal error: cannot read SnP file missing.s1p"},
  };
  // The model to keep is loaded once; every refused file is compared against this same snapshot.
  load_program_template(4);
  static Snapshot before;
  before = take_snapshot();
  for (const Case& c : cases) {
    write_whole_file("refused.kvx", c.text);
    EXPECT_FALSE(read_back("refused.kvx")) << c.message;
    EXPECT_NE(last_messages().find(c.message), std::string::npos) << last_messages();
    expect_same_model(before, take_snapshot(), c.message);
  }
}

//----------------------------------------------------------------------------
// Setup file
//----------------------------------------------------------------------------

class SetupFile : public ::testing::Test {
 protected:
  // Besides the program's start-up state, these tests start from the Smith chart defaults, the
  // default circuit file name and no recording.
  void SetUp() override {
    start_up_program();
    SMITH_CHART_CLASS::INITIALIZE_SMITH_CHART();
    FN::DIRECTORY = "";
    FN::FILE_NAME = "KORVEX.KVX";
    TEK613::RECORDING = 0;
  }
  ScratchDir dir_;
};

TEST_F(SetupFile, EveryValueReadsBack) {
  FN::DIRECTORY = "/home/user/circuits";
  FN::FILE_NAME = "amp.kvx";
  GV::ASPECT_RATIO = 0.97f;
  GV::ZY_MODE = 1;
  SMITH_CHART_CLASS::GRID_DENSITY = 3;
  FS::SWEEP_PORT = 4;
  FS::JUNCTION_RANGE(1) = 2;
  FS::JUNCTION_RANGE(2) = 11;
  FS::SWEEP_PARAMETER = 5;
  FS::SWEEP_START = 1234.5f;
  FS::SWEEP_STOP = 98765.4f;
  FS::SWEEP_COUNT = 5000;
  FS::FROM_LINE = 3;
  FS::TO_LINE = 11;
  MARKERS_CLASS::XMARKER(1) = 1.5f;
  MARKERS_CLASS::YMARKER(1) = -2.25f;
  MARKERS_CLASS::XMARKER(2) = 1.0e9f;
  MARKERS_CLASS::YMARKER(2) = 3.0e-5f;
  MARKERS_CLASS::SNAP_VALUE = -10.5f;
  TEK613::RECORDING = 1;
  GV::UNITSFREQ = 2;
  GV::UNITSVOLTS = 1;
  GV::FLAGCOMP = 2;
  SETUP_FILE_CLASS::WRITE_SETUP_FILE();

  const std::string text = read_whole_file("KORVEX.SET");
  // The first line is the directory and name joined by "/", padded with blanks to 80 characters:
  // the 27-character path plus 53 blanks, then the newline, gives 81.
  EXPECT_EQ(text.substr(0, 81), std::string("/home/user/circuits/amp.kvx") + std::string(53, ' ') + "\n");
  // SWEEP1 holds, in this order, the port, the two ends of the junction range and the sweep
  // parameter.
  EXPECT_NE(text.find("\nSWEEP1       4    2   11    5\n"), std::string::npos);
  // SWEEP2 holds the start and stop in seven-digit E format, then the count.
  EXPECT_NE(text.find("\nSWEEP2     0.1234500E+04  0.9876540E+05      5000\n"), std::string::npos);
  // FNRFILE is written only while recording is on (compare BlankNameAndNoRecording), and here it
  // is followed directly by UNITSFREQ.
  EXPECT_NE(text.find("\nFNRFILE\nUNITSFREQ:   2\n"), std::string::npos);

  // Calling SetUp again restores the defaults, so every value checked below must come from the
  // file.
  SetUp();  // defaults again
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  // The saved folder does not exist here, so the directory is left blank.
  EXPECT_TRUE(FN::DIRECTORY.is_blank());  // no such folder here: the working directory serves
  std::filesystem::create_directories("circuits");
  // A setup file of only its first line, naming a folder that now exists.
  write_whole_file("KORVEX.SET", (dir_.path() / "circuits/amp.kvx").string() + "\n");
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  EXPECT_TRUE(FN::DIRECTORY == (dir_.path() / "circuits").string());
  // Writes the full text saved above back, so the remaining checks compare against every written
  // value.
  write_whole_file("KORVEX.SET", text);
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  EXPECT_TRUE(FN::FILE_NAME == "amp.kvx");
  EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, 0.97f);
  EXPECT_EQ(GV::ZY_MODE, 1);
  EXPECT_EQ(SMITH_CHART_CLASS::GRID_DENSITY, 3);
  EXPECT_EQ(FS::SWEEP_PORT, 4);
  EXPECT_EQ(FS::JUNCTION_RANGE(1), 2);
  EXPECT_EQ(FS::JUNCTION_RANGE(2), 11);
  EXPECT_EQ(FS::SWEEP_PARAMETER, 5);
  EXPECT_FLOAT_EQ(FS::SWEEP_START, 1234.5f);
  EXPECT_FLOAT_EQ(FS::SWEEP_STOP, 98765.4f);
  EXPECT_EQ(FS::SWEEP_COUNT, 5000);
  EXPECT_EQ(FS::FROM_LINE, 3);
  EXPECT_EQ(FS::TO_LINE, 11);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(1), 1.5f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::YMARKER(1), -2.25f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(2), 1.0e9f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::YMARKER(2), 3.0e-5f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::SNAP_VALUE, -10.5f);
  EXPECT_EQ(TEK613::RECORDING, 1);
  EXPECT_EQ(GV::UNITSFREQ, 2);
  EXPECT_EQ(GV::UNITSVOLTS, 1);
  EXPECT_EQ(GV::FLAGCOMP, 2);
}

// The ends of the usable range come back as stored, though the seven digits written
// round the largest one up.
TEST_F(SetupFile, TheAspectRatioRangeEndsReadBack) {
  for (const float ratio : {GV::MIN_ASPECT_RATIO, GV::MAX_ASPECT_RATIO}) {
    GV::ASPECT_RATIO = ratio;
    SETUP_FILE_CLASS::WRITE_SETUP_FILE();
    // Any other value will do here, so that the value checked below can only come from the file.
    GV::ASPECT_RATIO = 1.03f;
    SETUP_FILE_CLASS::READ_SETUP_FILE();
    EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, ratio);
    // The value read is also accepted as usable, even though the written digits of the largest end
    // round up.
    EXPECT_TRUE(GV::USABLE_ASPECT_RATIO(GV::ASPECT_RATIO));
  }
}

TEST_F(SetupFile, BlankNameAndNoRecording) {
  std::filesystem::create_directory("data");
  FN::DIRECTORY = "data";
  FN::FILE_NAME = "";
  SETUP_FILE_CLASS::WRITE_SETUP_FILE();
  // Writing the setup file does not fill in a blank name, unlike SAVE_PROBLEM.
  EXPECT_TRUE(FN::FILE_NAME.is_blank());
  const std::string text = read_whole_file("KORVEX.SET");
  // The default name is written after the directory: "data/KORVEX.KVX" is 15 characters, followed
  // by the padding blanks.
  EXPECT_EQ(text.substr(0, 16), "data/KORVEX.KVX ");
  // With recording off, no FNRFILE line is written, and reading the file leaves recording off.
  EXPECT_EQ(text.find("FNRFILE"), std::string::npos);
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  EXPECT_TRUE(FN::DIRECTORY == "data");
  EXPECT_EQ(TEK613::RECORDING, 0);
}

TEST_F(SetupFile, LinesInAnyOrderAndOutOfRange) {
  std::filesystem::create_directory("C:\\WORK");  // a folder of that name, as Linux allows
  // Lines end in CR LF, and the first line uses backslashes as separators.
  write_whole_file("KORVEX.SET",
                   "C:\\WORK\\FILTER.KVX\r\n"
                   "UNITSFREQ:   7\r\n"
                   "SMITH         3    2\r\n"
                   "aspect      0.5\r\n"
                   "ASPECT      0.2000000E+01\r\n"
                   "SNAP        1.0\r\n"
                   "SNAP        2.0\r\n"
                   "TL           2    3\r\n"
                   "ASPECT      not a number\r\n"
                   "MARKERS               1.0            2.0\r\n"
                   "FLAGCOMP:\r\n"
                   "\r\n");
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  // The path is split at its last backslash into folder and name.
  EXPECT_TRUE(FN::DIRECTORY == "C:\\WORK");
  EXPECT_TRUE(FN::FILE_NAME == "FILTER.KVX");
  EXPECT_EQ(GV::UNITSFREQ, 1);                  // 7 is out of range
  // SMITH holds the Z/Y mode and then the grid density: the 3 is refused, and the 2 is taken.
  EXPECT_EQ(GV::ZY_MODE, 1);                    // 3 is out of range
  EXPECT_EQ(SMITH_CHART_CLASS::GRID_DENSITY, 2);
  EXPECT_FLOAT_EQ(GV::ASPECT_RATIO, 1.03f);     // lower-case key, 2.0 and an unreadable value skipped
  EXPECT_FLOAT_EQ(MARKERS_CLASS::SNAP_VALUE, 2.0f);  // the last of a key twice
  // The TL line gives FROM_LINE and then TO_LINE.
  EXPECT_EQ(FS::FROM_LINE, 2);
  EXPECT_EQ(FS::TO_LINE, 3);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(1), 1.0f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::YMARKER(1), 2.0f);
  EXPECT_FLOAT_EQ(MARKERS_CLASS::XMARKER(2), 0.0f);  // blank fields read as zero
  EXPECT_EQ(GV::FLAGCOMP, 1);
}

TEST_F(SetupFile, OnlyTheFirstLineOrNothing) {
  std::filesystem::create_directory("dir");
  write_whole_file("KORVEX.SET", "dir/only.kvx");
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  EXPECT_TRUE(FN::DIRECTORY == "dir");
  EXPECT_TRUE(FN::FILE_NAME == "only.kvx");
  // Keys missing from the file keep their defaults; the default sweep count is 101.
  EXPECT_EQ(FS::SWEEP_COUNT, 101);

  write_whole_file("KORVEX.SET", "");
  FN::DIRECTORY = "kept";
  SETUP_FILE_CLASS::READ_SETUP_FILE();
  // An empty setup file leaves even the directory unchanged.
  EXPECT_TRUE(FN::DIRECTORY == "kept");
}

}  // namespace

namespace {

// A folder that cannot be written (a file stands where the folder should be, which
// stops root too): SAVE_PROBLEM says so by its result and writes nothing.
TEST_F(CircuitFile, AFolderThatCannotBeWrittenIsReported) {
  load_program_template(2);
  // A plain file named notafolder stands where the directory would have to be.
  write_whole_file("notafolder", "x");
  FN::DIRECTORY = "notafolder";
  FN::FILE_NAME = "kept.kvx";
  EXPECT_FALSE(SAVE_PROBLEM());
  FN::DIRECTORY = "";
  EXPECT_TRUE(SAVE_PROBLEM());
  EXPECT_TRUE(std::filesystem::exists("kept.kvx"));
  // The successful save leaves only kept.kvx, with no file ending in ".partial" beside it.
  EXPECT_FALSE(std::filesystem::exists("kept.kvx.partial"));
}

}  // namespace

namespace {

// A value that is not a finite number never reaches a number column: the file is not
// written, an earlier one stays, and the reason is given.
TEST_F(CircuitFile, ANonFiniteValueIsNeverWrittenAsANumber) {
  load_program_template(11);
  FN::FILE_NAME = "short.kvx";
  // A first save succeeds, and its text is kept to show that the refused save below leaves it
  // unchanged.
  ASSERT_TRUE(SAVE_PROBLEM());
  const std::string before = read_whole_file("short.kvx");
  TL::ZLOAD(2) = cplx(std::nanf(""), std::nanf(""));
  EXPECT_FALSE(SAVE_PROBLEM());
  EXPECT_EQ(read_whole_file("short.kvx"), before);
  // The reason for the refusal is held in SETUP_FILE_CLASS::SAVE_FAULT, compared here without its
  // padding.
  EXPECT_EQ(std::string(SETUP_FILE_CLASS::SAVE_FAULT.trimmed()),
            "Error: the circuit holds a value that is not a number; it was not saved.");
  // Restores the load so that the infinite frequency is the only value left to refuse.
  TL::ZLOAD(2) = cplx(0.0f, 0.0f);
  TL::FREQ = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(SAVE_PROBLEM());
}

}  // namespace
