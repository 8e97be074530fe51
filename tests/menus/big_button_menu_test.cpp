// Big buttons on the graphics page.
#include "menus/big_button_menu.h"

#include <gtest/gtest.h>

#include "../screen/screen_fixture.h"
#include "../test_support.h"
#include "menus/std_menus.h"
#include "screen/plot/tek613.h"

namespace BB = BIG_BUTTON_MENU;

namespace {

class BigButtons : public OffscreenPage {
 protected:
  void button(const char* caption, float x, float y) {
    STD_MENUS::MESSAGE_LINE = caption;
    BB::MAKE_BUTTON_IN_COLOR(x, y, 1);
  }
};

TEST_F(BigButtons, RectanglesAndHits) {
  open("size 1920 1080\nbutton Quarter-wave transformer.\nplot 0 0\nrplot 2000 -100\n");
  TEK613::TEK_SET_ASPECT(1.03f);
  BB::START_NEW_BUTTON_MENU();
  button("ABCDEFGHIJ", -2000.0f, 900.0f);
  // Ten characters of 61.875 units, 78.75 high; the edges belong to the button.
  EXPECT_FLOAT_EQ(BB::XMAX(1), -2000.0f + 618.75f);
  EXPECT_FLOAT_EQ(BB::YMAX(1), 978.75f);
  EXPECT_EQ(BB::BUTTON_AT(-2000.0f + 618.75f, 978.75f), 1);
  EXPECT_EQ(BB::BUTTON_AT(-2000.0f, 900.0f), 1);
  EXPECT_EQ(BB::BUTTON_AT(-2000.0f + 619.0f, 978.75f), 0);
  EXPECT_EQ(BB::BUTTON_AT(-2000.0f, 979.0f), 0);
  button("Back$", 1250.0f, -1050.0f);  // the "$" is not drawn, the rectangle holds 4 characters
  EXPECT_FLOAT_EQ(BB::XMAX(2), 1250.0f + 5.0f * 61.875f);
  button("Quarter-wave transformer.", -1000.0f, 500.0f);
  int32_t number = 0;
  BB::GET_BUTTON_PRESS(number);  // found by what a person reads on it
  EXPECT_EQ(number, 3);

  float x = 0, y = 0;
  BB::GET_BUTTON_OR_MOUSE(number, x, y);
  EXPECT_EQ(number, 0);
  EXPECT_NEAR(x, 0.0f, 3.0f);
  int32_t code = 0;
  BB::GET2_BUTTON_OR_MOUSE(code, x, y);  // a right click on empty chart area
  EXPECT_EQ(code, -1);
  EXPECT_EQ(x, 1650.0f);                 // clamped to the chart's limits
  EXPECT_NEAR(y, -100.0f, 3.0f);
}

TEST_F(BigButtons, ASingleButtonTakesAnyClick) {
  open("size 1024 768\nclick 3 3\n");
  BB::START_NEW_BUTTON_MENU();
  button("Continue", 0.0f, 0.0f);
  int32_t number = 0;
  BB::GET_BUTTON_PRESS(number);
  EXPECT_EQ(number, 1);
}

void fifty_one_buttons() {
  open_scripted_window("key Enter\n");
  BB::START_NEW_BUTTON_MENU();
  for (int i = 0; i < 51; ++i) {
    STD_MENUS::MESSAGE_LINE = "X";
    BB::MAKE_BUTTON_IN_COLOR(-2000.0f + 80.0f * static_cast<float>(i), 0.0f, 1);
  }
}

// More buttons than a page may have: the message, the fifty-first left out, the program
// goes on; a build with asserts stops at it.
TEST(BigButtonsFaults, TheFiftyFirstIsSaidAndLeftOut) {
  ScratchDir dir;
#ifdef NDEBUG
  fifty_one_buttons();
  EXPECT_EQ(STD_MENUS::MESSAGE_LINE.trimmed(), "FATAL ERROR: TOO MANY BUTTONS...");
  EXPECT_EQ(BB::BUTTON_COUNT, 50);
  WINDOW_SYSTEM::CLOSE();
#else
  EXPECT_DEATH(fifty_one_buttons(), "");
#endif
}

}  // namespace
