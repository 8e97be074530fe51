// File names, text utilities and the directory listing.
#include "menus/the_file_name.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "menus/commsubs.h"
#include "menus/read_directory.h"
#include "menus/std_menus.h"
#include "test_support.h"

namespace FN = THE_FILE_NAME;

namespace {

// The directory and the name are joined with "/" only when the directory does not already end in a
// separator, as the backslash case shows; an empty directory gives the bare name.
TEST(FileNames, JoinSplitAndExtend) {
  FText<80> longName;
  FN::MAKE_LONG_NAME(longName, "C:/DATA", "AMP.KVX");
  EXPECT_TRUE(longName == "C:/DATA/AMP.KVX");
  FN::MAKE_LONG_NAME(longName, "C:\\DATA\\", "AMP.KVX");
  EXPECT_TRUE(longName == "C:\\DATA\\AMP.KVX");
  FN::MAKE_LONG_NAME(longName, "", "AMP.KVX");
  EXPECT_TRUE(longName == "AMP.KVX");
  // Position 7 is just past the six characters of "/tmp/x", so the directory text ends at a NUL
  // there; the expected "/tmp/x/a" shows the name kept only up to its first blank.
  FText<66> dirWithNul("/tmp/x");
  dirWithNul(7) = '\0';
  FN::MAKE_LONG_NAME(longName, dirWithNul, "a b");
  EXPECT_TRUE(longName == "/tmp/x/a");

  struct Split {
    const char* longName;
    const char* directory;
    const char* name;
  };
  // Leading blanks are dropped, backslashes split like slashes, a name with no separator gets an
  // empty directory, and a file at the root keeps "/" as its directory.
  const Split splits[] = {
      {"C:\\A\\B\\C.KVX", "C:\\A\\B", "C.KVX"},
      {"  /home/u/amp.kvx", "/home/u", "amp.kvx"},
      {"amp.kvx", "", "amp.kvx"},
      {"/amp.kvx", "/", "amp.kvx"},
  };
  for (const Split& s : splits) {
    FText<66> dir;
    FText<14> name;
    FN::SPLIT_UP_LONG_NAME(s.longName, dir, name);
    EXPECT_TRUE(dir == s.directory) << s.longName;
    EXPECT_TRUE(name == s.name) << s.longName;
  }

  struct Extend {
    const char* before;
    const char* after;
  };
  // The extension replaces any old one, the name is lower-cased and its leading blanks removed,
  // and an empty name stays empty; a 14-character stem is cut to 10 so that ".kvx" makes 14.
  const Extend extends[] = {
      {"Amp", "amp.kvx"},
      {"amp.old", "amp.kvx"},
      {"   AMP", "amp.kvx"},
      {"", ""},
      {"abcdefghijklmn", "abcdefghij.kvx"},  // the extension always fits the 14 characters
  };
  for (const Extend& e : extends) {
    FText<14> name(e.before);
    FN::ADD_EXTENSION(name, "KVX");
    EXPECT_TRUE(name == e.after) << e.before << " -> " << name.str();
  }
}

TEST(FileNames, MainTitle) {
  FN::PROGRAM_NAME = "KORVEX";
  FN::PROGRAM_VERSION = "1H(i)";
  FN::RELEASEDATE = "Sept. 20,2018";
  // The three parts are set in fixed runs of stars and blanks; the result is the same title the
  // message-page test puts on row 1.
  FN::MAKE_MAINTITLE();
  EXPECT_TRUE(STD_MENUS::MAINTITLE == "*** KORVEX   ** VERSION 1H(i)  ****   Sept. 20,2018 ****");
}

TEST(Commsubs, JustifyCaseDateAndRecords) {
  FText<10> t("   ab c");
  int32_t used = -1;
  // LEFT_JUSTIFY removes leading blanks and reports the length of what is left: "ab c" gives 4,
  // and an all-blank field gives 0.
  COMMSUBS::LEFT_JUSTIFY(t, 10, used);
  EXPECT_TRUE(t == "ab c");
  EXPECT_EQ(used, 4);
  COMMSUBS::RIGHT_JUSTIFY(t, 10);
  EXPECT_TRUE(t == "      ab c");
  FText<10> blank;
  COMMSUBS::LEFT_JUSTIFY(blank, 10, used);
  EXPECT_EQ(used, 0);
  // Only the first 9 of the 10 characters are upper-cased, so the final "c" stays small until
  // DNCASE covers all 10.
  COMMSUBS::UPCASE(t, 9);
  EXPECT_TRUE(t == "      AB c");
  COMMSUBS::DNCASE(t, 10);
  EXPECT_TRUE(t == "      ab c");

  // The day is padded to two places with a blank and the month is a three-letter English
  // abbreviation.
  EXPECT_TRUE(COMMSUBS::RT11DATE_OF(2026, 12, 5) == " 5-Dec-2026");
  EXPECT_TRUE(COMMSUBS::RT11DATE_OF(2018, 9, 20) == "20-Sep-2018");

  std::FILE* f = std::tmpfile();
  // Each call writes the first n characters without their trailing blanks, then a newline: an
  // all-blank string leaves one blank, and n = 3 takes "abc" from "abcdef".
  COMMSUBS::WRITE_STRING("abc   ", 6, f);
  COMMSUBS::WRITE_STRING("      ", 6, f);
  COMMSUBS::WRITE_STRING("abcdef", 3, f);
  std::rewind(f);
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "abc\n \nabc\n");
}

TEST(FileNames, ExistingFileFoundWhateverTheCase) {
  ScratchDir dir;
  write_whole_file("AMP.KVX", "x");
  // Each part of the path is matched without regard to case against what is on disc; a name with
  // no match comes back as given.
  EXPECT_EQ(FN::RESOLVE_EXISTING("amp.kvx"), "AMP.KVX");
  std::filesystem::create_directory("Sub");
  write_whole_file("Sub/Filter.kvx", "x");
  EXPECT_EQ(FN::RESOLVE_EXISTING("Sub/FILTER.KVX"), "Sub/Filter.kvx");
  EXPECT_EQ(FN::RESOLVE_EXISTING("none.kvx"), "none.kvx");
}

TEST(ReadDirectory, ListsNamesWithTheExtension) {
  ScratchDir dir;
  FN::DIRECTORY = "";
  for (int i = 1; i <= 20; ++i) write_whole_file("c" + std::to_string(100 + i) + ".kvx", "x");
  write_whole_file("UPPER.KVX", "x");
  write_whole_file("other.txt", "x");
  write_whole_file("kvx", "x");
  std::filesystem::create_directory("folder.kvx");
  // Of 24 entries only 21 count: the 20 c-files and UPPER.KVX; other.txt, the file named just
  // "kvx" and the folder folder.kvx are left out. Upper-case letters sort before lower-case ones,
  // so UPPER.KVX is first.
  READ_DIRECTORY::GETFILELIST("kvx");
  EXPECT_EQ(READ_DIRECTORY::FILE_COUNT, 21);
  EXPECT_TRUE(READ_DIRECTORY::FILELIST(1) == "UPPER.KVX");  // name order
  EXPECT_TRUE(READ_DIRECTORY::FILELIST(2) == "c101.kvx");
  EXPECT_TRUE(READ_DIRECTORY::FILELIST(21) == "c120.kvx");

  // Only the first 35 are kept, and long names are cut to 14 characters.
  for (int i = 1; i <= 20; ++i) write_whole_file("d" + std::to_string(100 + i) + ".kvx", "x");
  write_whole_file("a_rather_long_name.kvx", "x");
  ::testing::internal::CaptureStderr();
  READ_DIRECTORY::GETFILELIST("kvx");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("File name found with more than 14 characters"),
            std::string::npos);
  EXPECT_EQ(READ_DIRECTORY::FILE_COUNT, 35);
  EXPECT_TRUE(READ_DIRECTORY::FILELIST(2) == "a_rather_long_");

  // A folder that does not exist gives an empty list and a message; DIRECTORY is then cleared,
  // since it is shared by the later tests.
  FN::DIRECTORY = "no/such/folder";
  ::testing::internal::CaptureStderr();
  READ_DIRECTORY::GETFILELIST("kvx");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("No files were found with extension kvx"), std::string::npos);
  EXPECT_EQ(READ_DIRECTORY::FILE_COUNT, 0);
  FN::DIRECTORY = "";
}

}  // namespace

//----------------------------------------------------------------------------
// The File Name Menu, the chooser and the Save File Menu, driven by scripts
//----------------------------------------------------------------------------

#include "../screen/screen_fixture.h"
#include "menus/big_button_menu.h"

namespace {

class FileMenus : public OffscreenPage {
 protected:
  // DIRECTORY and EXTENSION are shared settings that other tests change, so each test here resets
  // them before writing the 20 files c101.kvx to c120.kvx.
  void SetUp() override {
    FN::DIRECTORY = "";
    FN::EXTENSION = "kvx";
    for (int i = 1; i <= 20; ++i) write_whole_file("c" + std::to_string(100 + i) + ".kvx", "x");
  }
  ScratchDir dir_;
};

TEST_F(FileMenus, ExistingNameByTypingAndByChoosing) {
  // A name that does not exist gives the error page (one key) and the menu again; then
  // the chooser lists the 20 files, 18 in the first column, and a choice opens.
  open("size 1024 768\n"
       "button (blank)\ntype nothere\nkey Enter\nbutton Open the file.\n"
       "key Enter\n"
       "button Look for files on the disc.\nshot chooser.png\nbutton c120.kvx\n"
       "button Open the file.\n",
       dir_.path().string());
  // FILE_NAME is cleared so that the name checked afterwards can only have come from the menu.
  FN::FILE_NAME = "";
  FN::GET_EXISTING_FILE_NAME(1);
  EXPECT_TRUE(FN::FILE_NAME == "c120.kvx");
  EXPECT_EQ(BIG_BUTTON_MENU::BUTTON_COUNT, 21);  // 20 names and "Back"
  // The chooser sets its buttons 120 units apart downward from 1070: button 18 is the last in the
  // first column, at 1070 - 2160 = -1090, and button 19 begins a second column at x = -250, so
  // button 20 sits one step down, at 830.
  EXPECT_EQ(BIG_BUTTON_MENU::XMIN(18), -1250.0f);
  EXPECT_EQ(BIG_BUTTON_MENU::YMIN(18), 1070.0f - 120.0f * 18.0f);
  EXPECT_EQ(BIG_BUTTON_MENU::XMIN(19), -250.0f);
  EXPECT_EQ(BIG_BUTTON_MENU::YMIN(20), 1070.0f - 240.0f);
  keep_shot(dir_.path() / "chooser.png", "file_chooser.png");
}

// The error page as the user reads it: the page is written out at the moment the
// script ends (the close request) and the program ends in its orderly way.
void open_missing_file() {
  open_scripted_window("button (blank)\ntype nothere\nkey Enter\nbutton Open the file.\n");
  // In place of the usual stop, the handler prints the 25 rows of 80 columns, each as "%2d|"
  // followed by its text, and exits with 0 so that EXPECT_EXIT can check both the code and the
  // text.
  PROGRAM_STOP::INSTALL([](PROGRAM_STOP::Kind, std::string_view) {
    for (int32_t row = 1; row <= 25; ++row) {
      std::string s;
      for (int32_t c = 1; c <= 80; ++c) s.push_back(THE_QTEXT_SCREEN::TEXTSCREEN(row, c));
      // For a row that is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // row prints as empty.
      std::fprintf(stderr, "%2d|%s\n", row, s.substr(0, s.find_last_not_of(' ') + 1).c_str());
    }
    std::exit(0);
  });
  FN::FILE_NAME = "";
  FN::GET_EXISTING_FILE_NAME(1);
}

TEST_F(FileMenus, TheErrorPageNamesTheFile) {
  // The name typed as "nothere" is reported as nothere.kvx, with the extension that SetUp put in
  // EXTENSION.
  EXPECT_EXIT(open_missing_file(), ::testing::ExitedWithCode(0),
              " 3\\|Error: The program cannot open file: nothere\\.kvx\n.*"
              " 5\\|Please type another file name\\.\n.*"
              " 7\\|Press <enter> to continue\\.\\.\\.");
}

}  // namespace
