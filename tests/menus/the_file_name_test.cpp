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

TEST(FileNames, JoinSplitAndExtend) {
  FText<80> longName;
  FN::MAKE_LONG_NAME(longName, "C:/DATA", "AMP.KVX");
  EXPECT_TRUE(longName == "C:/DATA/AMP.KVX");
  FN::MAKE_LONG_NAME(longName, "C:\\DATA\\", "AMP.KVX");
  EXPECT_TRUE(longName == "C:\\DATA\\AMP.KVX");
  FN::MAKE_LONG_NAME(longName, "", "AMP.KVX");
  EXPECT_TRUE(longName == "AMP.KVX");
  FText<66> dirWithNul("/tmp/x");
  dirWithNul(7) = '\0';
  FN::MAKE_LONG_NAME(longName, dirWithNul, "a b");
  EXPECT_TRUE(longName == "/tmp/x/a");

  struct Split {
    const char* longName;
    const char* directory;
    const char* name;
  };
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
  FN::MAKE_MAINTITLE();
  EXPECT_TRUE(STD_MENUS::MAINTITLE == "*** KORVEX   ** VERSION 1H(i)  ****   Sept. 20,2018 ****");
}

TEST(Commsubs, JustifyCaseDateAndRecords) {
  FText<10> t("   ab c");
  int32_t used = -1;
  COMMSUBS::LEFT_JUSTIFY(t, 10, used);
  EXPECT_TRUE(t == "ab c");
  EXPECT_EQ(used, 4);
  COMMSUBS::RIGHT_JUSTIFY(t, 10);
  EXPECT_TRUE(t == "      ab c");
  FText<10> blank;
  COMMSUBS::LEFT_JUSTIFY(blank, 10, used);
  EXPECT_EQ(used, 0);
  COMMSUBS::UPCASE(t, 9);
  EXPECT_TRUE(t == "      AB c");
  COMMSUBS::DNCASE(t, 10);
  EXPECT_TRUE(t == "      ab c");

  EXPECT_TRUE(COMMSUBS::RT11DATE_OF(2026, 12, 5) == " 5-Dec-2026");
  EXPECT_TRUE(COMMSUBS::RT11DATE_OF(2018, 9, 20) == "20-Sep-2018");

  std::FILE* f = std::tmpfile();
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

  FN::DIRECTORY = "no/such/folder";
  ::testing::internal::CaptureStderr();
  READ_DIRECTORY::GETFILELIST("kvx");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("No files were found with extension kvx"), std::string::npos);
  EXPECT_EQ(READ_DIRECTORY::FILE_COUNT, 0);
  FN::DIRECTORY = "";
}

}  // namespace
