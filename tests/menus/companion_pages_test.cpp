// Start-up of the layers, companion programs and one drawing file per picture.
#include "menus/companion_pages.h"
#include "screen/plot/qsystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "../test_support.h"
#include "menus/std_menus.h"
#include "menus/the_file_name.h"
#include "screen/plot/jkshell.h"
#include "screen/plot/tek613.h"
#include "screen/plot/the_qcharacters.h"
#include "../screen/screen_fixture.h"

namespace {

class Companions : public OffscreenPage {
 protected:
  // A companion that records its arguments, sleeps briefly, then leaves a mark.
  void write_companion(const std::string& name) {
    write_whole_file(name, "#!/bin/sh\necho \"$@\" > args.txt\nsleep 0.3\necho done > finished.txt\n");
    chmod(name.c_str(), 0755);
  }
  ScratchDir dir_;
};

TEST_F(Companions, StartUpSetsTheLayers) {
  open("size 1024 768\n");
  EXPECT_EQ(JKSHELL::CLIP_FLAG, -1);
  EXPECT_EQ(JKSHELL::ZOOM_XMAX, 2350.0f);
  EXPECT_EQ(TEK613::ASPECT, 1.0f);
  EXPECT_EQ(THE_QCHARACTERS::HORIZONTAL_UNIT, 5.0f);
  EXPECT_EQ(THE_QCHARACTERS::VERTICAL_UNIT, 7.0f);
  EXPECT_EQ(THE_QCHARACTERS::SPACING_X, 40.0f);
  EXPECT_EQ(WINDOW_SYSTEM::TITLE(), "no file open");
  EXPECT_TRUE(QSYSTEM::INITIALSETTINGS());
}

TEST_F(Companions, LaunchWaitsAndCutsTheCommandLine) {
  write_companion("companion");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(QSYSTEM::QORV_LAUNCH1("companion", 9, "data.mku      ", 14));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(QSYSTEM::COMMAND_LINE == "companion data.mku");
  EXPECT_EQ(read_whole_file("args.txt"), "data.mku\n");
  EXPECT_EQ(read_whole_file("finished.txt"), "done\n");  // it had ended before the return
  EXPECT_GE(seconds, 0.3);

  // The command line is cut at 24 characters: "companion " and 14 of the argument.
  ASSERT_TRUE(QSYSTEM::QORV_LAUNCH1("companion", 9, "averyveryverylongname.mku", 25));
  EXPECT_TRUE(QSYSTEM::COMMAND_LINE == "companion averyveryveryl");
  EXPECT_EQ(read_whole_file("args.txt"), "averyveryveryl\n");

  // Words after the program are arguments, not shell syntax.
  ASSERT_TRUE(QSYSTEM::QORV_LAUNCH1("companion", 9, "a;touch x", 9));
  EXPECT_EQ(read_whole_file("args.txt"), "a;touch x\n");
  EXPECT_FALSE(std::filesystem::exists("x"));

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QSYSTEM::QORV_LAUNCH1("no-such-companion-program", 25, "f.mku", 5));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A companion that fails is not silent: its status and its standard error reach the
// message page, broken at blanks to the screen's width, before "Press <enter>".
TEST_F(Companions, AFailureIsShownOnThePage) {
  const std::string why = "miksu: The plot data file SWEEP.MKU, line 11: an axis range needs two finite numbers.";
  write_whole_file("miksu", "#!/bin/sh\necho '" + why + "' >&2\nexit 2\n");
  chmod("miksu", 0755);
  open("size 1024 768\nkey Enter\n");
  ::testing::internal::CaptureStderr();
  QSYSTEM::LAUNCHMIKSU("SWEEP.MKU");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), why + "\n");  // passed on too
  EXPECT_TRUE(QSYSTEM::LAST_LAUNCH.started);
  EXPECT_EQ(QSYSTEM::LAST_LAUNCH.status, 2);
  EXPECT_EQ(row_text(13), "MIKSU stopped with status 2:");
  EXPECT_EQ(row_text(14), "miksu: The plot data file SWEEP.MKU, line 11: an axis range needs two finite");
  EXPECT_EQ(row_text(15), "numbers.");
  EXPECT_EQ(row_text(19), "Press <enter> to continue...");

  // Ended by itself with status 0: nothing more is said; killed by a signal: 128 + it.
  EXPECT_TRUE(QSYSTEM::FAILURE_LINES({true, 0, "a warning\n"}, "bandivo").empty());
  EXPECT_TRUE(QSYSTEM::FAILURE_LINES({false, 0, ""}, "bandivo").empty());
  EXPECT_EQ(QSYSTEM::FAILURE_LINES({true, 137, ""}, "bandivo"), std::vector<std::string>{"BANDIVO stopped with status 137."});
  const std::vector<std::string> many = QSYSTEM::FAILURE_LINES({true, 1, "1\n2\n3\n4\n5\n6\n7\n"}, "fenrik");
  EXPECT_EQ(many, (std::vector<std::string>{"FENRIK stopped with status 1:", "1", "2", "3", "4"}));
}

// Found in the working folder, beside the running program, then on the PATH, in any case.
TEST_F(Companions, FoundWhereverTheyAreInAnyCase) {
  std::filesystem::create_directory("bin");
  write_companion("bin/Plotter");
  const std::string saved = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (dir_.path() / "bin").string().c_str(), 1);
  EXPECT_EQ(QSYSTEM::FIND_COMPANION("PLOTTER"), (dir_.path() / "bin" / "Plotter").string());
  write_companion("plotter");
  EXPECT_EQ(QSYSTEM::FIND_COMPANION("Plotter"), "./plotter");  // the working folder first
  // The companions built beside the tests: "BANDIVO" finds "bandivo".
  EXPECT_EQ(QSYSTEM::FIND_COMPANION("BANDIVO"), std::string(COMPANIONS_DIR) + "/bandivo");
  EXPECT_EQ(QSYSTEM::FIND_COMPANION("no-such-program"), "no-such-program");
  EXPECT_EQ(QSYSTEM::FIND_COMPANION("bin/Plotter"), "bin/Plotter");  // a path is taken as it is
  setenv("PATH", saved.c_str(), 1);
}

TEST_F(Companions, EveryPictureGetsItsOwnDrawingFile) {
  open("size 1024 768\nkey Enter\nkey Enter\n");
  THE_FILE_NAME::DIRECTORY = "";
  THE_FILE_NAME::FNR_FILE_COUNT = 0;
  TEK613::RECORDING = 1;
  for (int picture = 1; picture <= 2; ++picture) {
    QSYSTEM::AUTOTEKMODE(0);
    TEK613::TEKPLOT(0.0f, 0.0f);
    TEK613::TEKVECT(static_cast<float>(100 * picture), 0.0f);
    TEK613::TEKFLUSH(1);
  }
  TEK613::TEKDONE();
  TEK613::RECORDING = 0;
  EXPECT_EQ(read_whole_file("FILE1.FNR"), "CM\nCM \nCM\nLI     0     0   100     0     0\nCM\nCM\n");
  EXPECT_EQ(read_whole_file("FILE2.FNR"), "CM\nCM \nCM\nLI     0     0   200     0     0\nCM\nCM\n");
  EXPECT_TRUE(THE_FILE_NAME::FNR_FILE_NAME == "FILE2.FNR");
  // Without recording only the page is started.
  QSYSTEM::AUTOTEKMODE(0);
  EXPECT_EQ(THE_FILE_NAME::FNR_FILE_COUNT, 2);
}

}  // namespace

namespace {

TEST_F(Companions, ADrawingFileThatCannotBeOpenedIsReported) {
  open("size 1024 768\nkey Enter\nkey Enter\n");  // the page's message, then the fault's
  write_whole_file("notafolder", "x");
  THE_FILE_NAME::DIRECTORY = "notafolder";
  THE_FILE_NAME::FNR_FILE_COUNT = 0;
  TEK613::RECORDING = 1;
  QSYSTEM::AUTOTEKMODE(0);
  TEK613::RECORDING = 0;
  THE_FILE_NAME::DIRECTORY = "";
  EXPECT_EQ(TEK613::DRAWING_FILE, nullptr);
  EXPECT_EQ(std::string(STD_MENUS::MESSAGE_LINE.trimmed()),
            "Error: The program cannot write the drawing file notafolder/FILE1.FNR");
}

}  // namespace
