// Text buttons, the one-line editor, value dialogs and forms, driven by scripts.
#include "menus/text_button_menu.h"

#include <gtest/gtest.h>

#include "../screen/screen_fixture.h"
#include "../test_support.h"
#include "menus/std_menus.h"
#include "screen/window/text_menus.h"

namespace TB = TEXT_BUTTON_MENU;
namespace TS = THE_QTEXT_SCREEN;

namespace {

// Keys that clear a left-justified field of width w: to its end, then back over it.
std::string clear_keys(int32_t w) {
  std::string s;
  for (int32_t i = 0; i < w; ++i) s += "key Right\n";
  for (int32_t i = 0; i < w; ++i) s += "key Backspace\n";
  return s;
}

class Forms : public OffscreenPage {
 protected:
  void start(const std::string& script) {
    open("size 1024 768\n" + script);
    TEXT_MENUS::ERASE();
    TB::START_TEXT_BUTTON_MENU();
  }
  ScratchDir dir_;
};

TEST_F(Forms, OneLineEditor) {
  struct Case {
    const char* script;
    const char* before;
    const char* after;
    int32_t exitCode;
  };
  const Case cases[] = {
      {"type abc\nkey Enter\n", "0123456789", "abc       ", 0},                     // typing starts afresh
      {"type ab\nkey Backspace\nkey Tab\n", "0123456789", "a         ", 1},         // Backspace blanks
      {"key Right\ntype X\nkey Enter\n", "0123456789", "0X23456789", 0},          // after an arrow: overwrites
      {"key End\ntype 5\nkey Enter\n", "-24.53    ", "-24.535   ", 0},             // End: after the last
      {"key End\nkey Backspace\nkey Home\ntype 1\nkey Enter\n", "-24.53    ", "124.5     ", 0},
      {"key Delete\nkey Enter\n", "-24.53    ", "24.53     ", 0},                // Delete closes up
      {"key Right\nkey Right\nkey Delete\nkey Delete\nkey Enter\n", "0123456789", "01456789  ", 0},
      {"key Left\nkey Left\ntype X\nkey Down\n", "0123456789", "X123456789", 1},    // Left stops at 1
      {"key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
       "key Right\nkey Right\nkey Right\ntype Y\nkey Up\n",
       "0123456789", "123456789Y", -1},                                            // Right stops past the end
      {"type ABCDEFGHIJKL\nkey Enter\n", "          ", "CDEFGHIJKL", 0},             // the last 10 stay
      {"key F5\ntype q\nkey Enter\n", "0123456789", "q         ", 0},               // function keys ignored
  };
  for (const Case& c : cases) {
    start(c.script);
    std::string text = c.before;
    int32_t exitCode = 99;
    TB::ONEFIELD(5, 10, 10, text, exitCode);
    EXPECT_EQ(text, c.after) << c.script;
    EXPECT_EQ(exitCode, c.exitCode) << c.script;
    WINDOW_SYSTEM::CLOSE();
  }
  // After twelve characters the cursor stands past the field: an underscore there.
  start("type ABCDEFGHIJKL\nkey Enter\n");
  std::string text(10, ' ');
  int32_t exitCode = 0;
  TB::ONEFIELD(5, 10, 10, text, exitCode);
  EXPECT_EQ(TS::TEXTSCREEN(5, 20), '_');
}

TEST_F(Forms, ValueDialogsKeepWhatCannotBeRead) {
  start("button 42\ntype abc\nkey Enter\n"
        "button 42\n" + clear_keys(5) + "key Enter\n" +
        "cell 20 1\n");
  std::string text;
  int32_t row = 0, column = 0, ivalue = 42;
  float rvalue = 0.0f;
  TB::ONE_FIELD_TEXT_MENU(row, column, text, 5, "I ", 5, 10, ivalue, rvalue);
  EXPECT_EQ(ivalue, 42);
  EXPECT_EQ(row, 20);
  EXPECT_EQ(column, 1);

  struct Case {
    const char* typed;
    float value;
  };
  for (const Case& c : {Case{"1.5E-3", 1.5e-3f}, Case{"1e6", 1.0e6f}, Case{"-2.5", -2.5f}}) {
    WINDOW_SYSTEM::CLOSE();
    start("button 50.0000\n" + clear_keys(12) + "type " + c.typed + "\nkey Enter\ncell 20 1\n");
    float value = 50.0f;
    TB::ONE_FIELD_TEXT_MENU(row, column, text, 12, "G6", 5, 10, ivalue, value);
    EXPECT_FLOAT_EQ(value, c.value) << c.typed;
  }
}

TEST_F(Forms, RealFieldsShowTheirDisplayFormatInBlue) {
  start("shot form.png\ncell 20 1\n");
  int32_t row = 0, column = 0;
  std::string flddat;
  const int32_t ifrow[2] = {5, 7}, ifcol[2] = {20, 20}, iflen[2] = {12, 12}, ifpos[2] = {1, 1}, ifmt[2] = {1, 1};
  const bool fprot[2] = {false, false};
  const FText<2> fmt[1] = {"G6"};
  int32_t ifval[2] = {0, 0};
  float fval[2] = {50.0f, 1.0e9f};
  TEXT_MENUS::CURPOS(5, 1);
  TEXT_MENUS::TEXT("Frequency, MHz:", 15);
  TEXT_MENUS::CURPOS(7, 1);
  TEXT_MENUS::TEXT("Length, m:", 10);
  TB::LEGEND_LIST legends;
  legends(1) = "               Continue...";
  TB::CREATE_TEXT_LIST_MENU(10, 2, 1, legends);
  TB::MANY_FIELDS_TEXT_MENU(row, column, 2, flddat, 0, ifrow, ifcol, iflen, ifpos, fprot, ifmt, fmt, 1, ifval, fval);
  EXPECT_EQ(row_text(5), "Frequency, MHz:     50.0000");  // 50.0000 right-justified in 8, 4 blanks after
  EXPECT_EQ(row_text(7), "Length, m:         0.100000E+10");
  EXPECT_TRUE(TB::FORMATFIELD(1) == "(G12.6)");
  // Blue pixels in the value's cells.
  int32_t x0, y0, x1, y1, blue = 0;
  cell_box(5, 21, x0, y0, x1, y1);
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x0 + 7 * TS::COLUMN_WIDTH; ++x) blue += WINDOW_SYSTEM::PIXEL(x, y) == 0x0000FFu;
  }
  EXPECT_GT(blue, 30);
  keep_shot(dir_.path() / "form.png", "form.png");
}

TEST_F(Forms, TabAndUpGoRoundTheEditableFields) {
  // Fields 1 and 2 can be changed, field 3 is shown only: Tab on field 2 goes to field 1.
  start("button 2\ntype 7\nkey Tab\ntype 8\nkey Up\ntype 9\nkey Enter\ncell 20 1\n");
  int32_t row = 0, column = 0;
  std::string flddat;
  const int32_t ifrow[3] = {5, 7, 9}, ifcol[3] = {10, 10, 10}, iflen[3] = {5, 5, 5}, ifpos[3] = {1, 1, 1};
  const int32_t ifmt[3] = {1, 1, 1};
  const bool fprot[3] = {false, false, true};
  const FText<2> fmt[1] = {"I "};
  int32_t ifval[3] = {1, 2, 3};
  float fval[3] = {0, 0, 0};
  TB::MANY_FIELDS_TEXT_MENU(row, column, 3, flddat, 0, ifrow, ifcol, iflen, ifpos, fprot, ifmt, fmt, 1, ifval, fval);
  EXPECT_EQ(ifval[0], 8);   // reached by Tab from the last editable field
  EXPECT_EQ(ifval[1], 9);   // typed 7, then reached again by Up from field 1 and typed 9
  EXPECT_EQ(ifval[2], 3);
  EXPECT_EQ(row_text(9), std::string(13, ' ') + "3");  // a protected field is shown in black

  // A form whose only editable field is field 3 comes back to field 3 on Tab.
  WINDOW_SYSTEM::CLOSE();
  start("button 30\ntype 4\nkey Tab\ntype 5\nkey Enter\ncell 20 1\n");
  const bool onlyThird[3] = {true, true, false};
  int32_t values[3] = {10, 20, 30};
  TB::MANY_FIELDS_TEXT_MENU(row, column, 3, flddat, 0, ifrow, ifcol, iflen, ifpos, onlyThird, ifmt, fmt, 1, values,
                            fval);
  EXPECT_EQ(values[2], 5);  // typed afresh each time the field opens
}

TEST_F(Forms, TextFieldsAndBlankMarker) {
  start("shot menu.png\nbutton (blank)\ntype amp\nkey Enter\nbutton Open the file.\n");
  TB::LEGEND_LIST legends;
  legends(1) = "               Look for files on the disc.";
  legends(2) = "               Exit from the program.";
  legends(3) = "               Open the file.";
  TB::CREATE_TEXT_LIST_MENU(7, 2, 1, legends);
  std::string text = "   ";
  int32_t row = 0, column = 0, ivalue = 0;
  float rvalue = 0.0f;
  TB::ONE_FIELD_TEXT_MENU(row, column, text, 14, "A ", 5, 16, ivalue, rvalue);
  EXPECT_EQ(text, "amp           ");  // typing replaces the blank marker
  int32_t choice = 0;
  TB::WHICH_BUTTON(choice, row, column);
  EXPECT_EQ(choice, 3);
  keep_shot(dir_.path() / "menu.png", "text_menu.png");
}

// A scripted window that notes, at every wait, what the window system tells a window:
// the field typed in, and what the window shows.
class WatchedWindow : public OFFSCREEN_WINDOW::ScriptedWindow {
 public:
  using ScriptedWindow::ScriptedWindow;
  WINDOW_SYSTEM::Event next_event(WINDOW_SYSTEM::Wait waiting) override {
    typing.push_back(WINDOW_SYSTEM::TYPING_FIELD());
    std::vector<std::string> shown;
    for (const auto& line : WINDOW_SYSTEM::READING()) {
      for (const WINDOW_SYSTEM::ReadItem& item : line) shown.push_back(item.caption ? "[" + item.text + "]" : item.text);
    }
    reading.push_back(shown);
    return ScriptedWindow::next_event(waiting);
  }
  std::vector<WINDOW_SYSTEM::Box> typing;
  std::vector<std::vector<std::string>> reading;
};

TEST_F(Forms, TheWindowKnowsTheCaptionsAndTheFieldTypedIn) {
  WatchedWindow window("size 1024 768\nbutton (blank)\ntype amp\nkey Enter\nbutton Open the file.\n", "");
  WINDOW_SYSTEM::OPEN(&window, 1024, 768, "KORVEX");
  QSYSTEM::QSYSTEM_INIT("KORVEX");
  TEXT_MENUS::ERASE();
  TEXT_MENUS::CURPOS(5, 1);
  TEXT_MENUS::TEXT("File Name:", 10);
  TB::LEGEND_LIST legends;
  legends(1) = "               Look for files on the disc.";
  legends(2) = "               Open the file.";
  TB::CREATE_TEXT_LIST_MENU(7, 2, 1, legends);
  std::string text = "   ";
  int32_t row = 0, column = 0, ivalue = 0;
  float rvalue = 0.0f;
  TB::ONE_FIELD_TEXT_MENU(row, column, text, 14, "A ", 5, 16, ivalue, rvalue);
  // Six waits: the click on the field, "a", "m", "p", Enter, the click on the action.
  ASSERT_EQ(window.typing.size(), 6u);
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  TS::FIND_TEXT_COORDINATES(5, 16, x0, y0);
  TS::FIND_TEXT_COORDINATES(5, 29, x1, y1);
  for (size_t k : {0u, 5u}) EXPECT_TRUE(window.typing[k].empty()) << "wait " << k;
  for (size_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(window.typing[k].x0, x0);
    EXPECT_EQ(window.typing[k].y0, y0);
    EXPECT_EQ(window.typing[k].x1, x1 + TS::COLUMN_WIDTH - 1);
    EXPECT_EQ(window.typing[k].y1, y0 + TS::ROW_HEIGHT - 1);
  }
  EXPECT_TRUE(WINDOW_SYSTEM::TYPING_FIELD().empty());
  using Shown = std::vector<std::string>;
  EXPECT_EQ(window.reading[0], (Shown{"File Name:", "[(blank)]", "[Look for files on the disc.]", "[Open the file.]"}));
  EXPECT_EQ(window.reading[3], (Shown{"File Name:", "[am]", "[Look for files on the disc.]", "[Open the file.]"}));
  EXPECT_EQ(window.reading[5], (Shown{"File Name:", "[amp]", "[Look for files on the disc.]", "[Open the file.]"}));
  // Every caption is clicked within the box it reads in.
  for (const WINDOW_SYSTEM::Caption& c : WINDOW_SYSTEM::CAPTIONS) EXPECT_TRUE(c.box.holds(c.x, c.y)) << c.text;
  WINDOW_SYSTEM::CLOSE();
}

TEST_F(Forms, ButtonRules) {
  start("");
  int32_t n = 0;
  TB::MAKE_TEXT_BUTTON("Save", 3, 1, n);
  TB::MAKE_TEXT_BUTTON("Exit", 3, 6, n);  // one free column between: accepted
  EXPECT_EQ(n, 2);
  TB::MAKE_TEXT_BUTTON("Save the circuit", 5, 1, n);
  int32_t hit = -1;
  TB::WHICH_BUTTON(hit, 5, 6);   // the blank inside the caption
  EXPECT_EQ(hit, 3);
  TB::WHICH_BUTTON(hit, 5, 16);  // its last character
  EXPECT_EQ(hit, 3);
  TB::WHICH_BUTTON(hit, 5, 17);  // just after it
  EXPECT_EQ(hit, 0);
  TB::START_TEXT_BUTTON_MENU();
  TB::WHICH_BUTTON(hit, 3, 1);
  EXPECT_EQ(hit, 0);

  TB::LEGEND_LIST legends;
  legends(1) = "First";
  legends(2) = "Second";
  legends(4) = "Fourth, after a blank legend";
  TB::CREATE_TEXT_LIST_MENU(5, 2, 1, legends);
  EXPECT_EQ(TB::BUTTON_COUNT, 2);
  EXPECT_EQ(TB::BUTTON(2).ROW, 7);
}

// A page acts by the action a caption is made with: a caption put in between changes
// the numbers of the ones after it, not what they do.
TEST_F(Forms, ButtonActions) {
  start("");
  enum : int32_t { OPEN = 5, BACK = 9, LINE = 3 };
  TB::LEGEND_LIST legends;
  legends(1) = "Open the file.";
  legends(2) = "Look for files on the disc.";
  legends(3) = "Back";
  TB::ACTION_LIST actions;
  actions(1) = OPEN;
  actions(3) = BACK;
  TB::CREATE_TEXT_LIST_MENU(5, 2, 1, legends, actions);
  int32_t action = -1, index = -1;
  TB::WHICH_ACTION(action, index, 9, 1);
  EXPECT_EQ(action, BACK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(TB::ACTION_AT(5, 14), OPEN);
  EXPECT_EQ(TB::ACTION_AT(7, 1), 0);   // made without an action
  EXPECT_EQ(TB::ACTION_AT(5, 15), 0);  // off every caption
  int32_t n = 0;
  TB::MAKE_TEXT_BUTTON("#2", 11, 1, n, LINE, 2);
  TB::WHICH_ACTION(action, index, 11, 2);
  EXPECT_EQ(action, LINE);
  EXPECT_EQ(index, 2);
  TB::START_TEXT_BUTTON_MENU();
  EXPECT_EQ(TB::ACTION_AT(5, 1), 0);  // a new page forgets them
}

void overlapping_buttons() {
  open_scripted_window("key Enter\n");
  TB::START_TEXT_BUTTON_MENU();
  int32_t n = 0;
  TB::MAKE_TEXT_BUTTON("Save", 3, 1, n);
  TB::MAKE_TEXT_BUTTON("Exit", 3, 5, n);  // 1 + 4 >= 5: touching captions
}

void twenty_six_buttons() {
  open_scripted_window("key Enter\n");
  TB::START_TEXT_BUTTON_MENU();
  int32_t n = 0;
  for (int32_t i = 1; i <= 26; ++i) TB::MAKE_TEXT_BUTTON("B", i <= 13 ? i : i - 13, i <= 13 ? 1 : 10, n);
}

// A page's button table that is wrong: its message, the button left out, the program
// goes on; a build with asserts stops at it.
TEST(FormsFaults, TableErrorsAreSaidAndTheButtonLeftOut) {
  const struct {
    void (*make)();
    const char* message;
    int32_t made;
  } cases[] = {
      {overlapping_buttons, "Fatal error in MAKE_TEXT_BUTTON: buttons overlap.", 1},
      {twenty_six_buttons, "Fatal error in MAKE TEXT BUTTON: too many buttons", 25},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
#ifdef NDEBUG
    c.make();
    EXPECT_EQ(STD_MENUS::MESSAGE_LINE.trimmed(), c.message);
    EXPECT_EQ(TB::BUTTON_COUNT, c.made) << c.message;
    WINDOW_SYSTEM::CLOSE();
#else
    EXPECT_DEATH(c.make(), "") << c.message;
#endif
  }
}

}  // namespace
