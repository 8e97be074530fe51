// Message pages on the text screen.
#include "menus/std_menus.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../screen/screen_fixture.h"
#include "menus/the_file_name.h"
#include "test_support.h"

namespace TS = THE_QTEXT_SCREEN;

namespace {

// The fixture adds nothing to OffscreenPage; it only groups the message-page tests.
class MessagePage : public OffscreenPage {};

TEST_F(MessagePage, LinesGoDownTwoRowsAtATimeThenWait) {
  ScratchDir dir;
  // The shot is scripted ahead of the Enter that ends the wait, and page.png is checked for at the
  // end.
  open("size 1024 768\nshot page.png\nkey Enter\n", dir.path().string());
  STD_MENUS::MAINTITLE = "*** KORVEX   ** VERSION 1H(i)  ****   Sept. 20,2018 ****";
  const char* lines[] = {"First line.", "Second line.", "Third line.", "Fourth line."};
  STD_MENUS::MESSAGE_LINE = lines[0];
  STD_MENUS::STARTMESSAGE();
  for (int i = 1; i <= 3; ++i) {
    STD_MENUS::MESSAGE_LINE = lines[i];
    STD_MENUS::ADDMESSAGE();
  }
  STD_MENUS::MESSAGE_LINE = "Last line.";
  // The title takes row 1 and each line goes two rows lower: 3, 5, 7 and 9 for the four lines, 11
  // for the last, so the prompt lands on row 13, the row returned and kept in MESSAGE_ROW.
  EXPECT_EQ(STD_MENUS::WAITMESSAGE1(), 13);
  EXPECT_EQ(row_text(1), "*** KORVEX   ** VERSION 1H(i)  ****   Sept. 20,2018 ****");
  EXPECT_EQ(row_text(3), "First line.");
  EXPECT_EQ(row_text(5), "Second line.");
  EXPECT_EQ(row_text(7), "Third line.");
  EXPECT_EQ(row_text(9), "Fourth line.");
  EXPECT_EQ(row_text(11), "Last line.");
  EXPECT_EQ(row_text(13), "Press <enter> to continue...");
  EXPECT_EQ(STD_MENUS::MESSAGE_ROW, 13);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "page.png"));
  keep_shot(dir.path() / "page.png", "message_page.png");
}

TEST_F(MessagePage, GiveMessageCutsTheTitle) {
  open("size 1024 768\nkey x\n");
  STD_MENUS::MAINTITLE = std::string(60, 'T');
  STD_MENUS::MESSAGE_LINE = "Something to say.";
  EXPECT_EQ(STD_MENUS::GIVEMESSAGE(), 'x');  // any key ends the wait
  // Only the first 55 of the 60 title characters are shown; with one line, the message sits on row
  // 5 and the prompt on row 9.
  EXPECT_EQ(row_text(1), std::string(55, 'T'));
  EXPECT_EQ(row_text(5), "Something to say.");
  EXPECT_EQ(row_text(9), "Press <enter> to continue...");
}


}  // namespace
