// Window layer: plot mapping, colours, keys, mouse clamping and screen images.
#include "screen/window/the_qscreen.h"

#include <gtest/gtest.h>

#include "../test_support.h"
#include "screen/window/qshell.h"
#include "screen/window/the_qgraphics_screen.h"
#include "screen_fixture.h"

namespace QS = THE_QSCREEN;
namespace GS = THE_QGRAPHICS_SCREEN;
namespace WS = WINDOW_SYSTEM;

namespace {

class WindowLayer : public OffscreenPage {};

TEST_F(WindowLayer, PlotUnitMapping) {
  // 1920 x 1080: graphics bottom 970, square pixels of 970 / 2500, u = 0 at x = 960.
  open("size 1920 1080\n");
  EXPECT_EQ(QS::GRAPHICS_BOTTOM, 970);
  EXPECT_FLOAT_EQ(GS::YSCALE, -970.0f / 2500.0f);
  EXPECT_FLOAT_EQ(GS::XSCALE, 970.0f / 2500.0f);
  EXPECT_FLOAT_EQ(GS::YOFFSET, 485.0f);
  EXPECT_FLOAT_EQ(GS::XOFFSET, 960.0f);
  int32_t x = 0, y = 0;
  GS::QSCALE(0.0f, 1250.0f, x, y);
  EXPECT_EQ(x, 960);
  EXPECT_EQ(y, 0);
  GS::QSCALE(0.0f, -1250.0f, x, y);
  EXPECT_EQ(y, 970);
  float u = 0, v = 0;
  GS::QXYTOUV(960 + 97, 485 - 97, u, v);
  EXPECT_NEAR(u, 250.0f, 0.01f);
  EXPECT_NEAR(v, 250.0f, 0.01f);
  WS::CLOSE();

  // 1024 x 768 is too narrow for 4700 units at 658 / 2500: both scales become
  // 0.95 * 1024 / 4700 and the vertical offset stays 658 / 2.
  open("size 1024 768\n");
  EXPECT_FLOAT_EQ(GS::XSCALE, 0.95f * 1024.0f / 4700.0f);
  EXPECT_FLOAT_EQ(GS::YSCALE, -0.95f * 1024.0f / 4700.0f);
  EXPECT_FLOAT_EQ(GS::YOFFSET, 329.0f);
  GS::QSCALE(-2350.0f, 0.0f, x, y);
  EXPECT_GE(x, 0);
}

TEST_F(WindowLayer, ColourTable) {
  open("");
  struct Case {
    int32_t index;
    uint32_t rgb;
    int32_t remembered;
  };
  const Case cases[] = {
      {0, 0xFFFFFF, 0xFFFFFF}, {1, 0xFF0000, 1}, {4, 0x0000FF, 4}, {7, 0x000000, 0}, {8, 0x808080, 8},
      {13, 0x000080, 13},      {15, 0x000080, 15}, {16, 0x000000, 0}, {99, 0x000000, 0}, {-1, 0x000000, 0},
  };
  for (const Case& c : cases) {
    QS::QSETVGACOLOR(c.index);
    EXPECT_EQ(WS::COLOR(), c.rgb) << c.index;
    EXPECT_EQ(QS::CURRENT_INDEX, c.remembered) << c.index;
  }
}

TEST(WindowLayerKeys, KeyCodes) {
  struct Case {
    int32_t value, code;
  };
  const Case cases[] = {
      {'a', 97},        {13, 13},         {0xE000 | 59, 129}, {0xE000 | 60, 130}, {0xE000 | 68, 138},
      {0xE000 | 133, 139}, {0xE000 | 134, 140}, {0xF000 | 72, 141}, {0xF000 | 80, 142}, {0xF000 | 77, 143},
      {0xF000 | 75, 144}, {146, 43},      {145, 42},          {0xE000 | 99, 99}, {0xF000 | 73, 73},
      {-11, -11},
      // Home, End and Delete: 256 + scan code, since 71 would be "G" to the field editor.
      {0xF000 | 71, 256 + 71}, {0xF000 | 79, 256 + 79}, {0xF000 | 83, 256 + 83},
  };
  for (const Case& c : cases) EXPECT_EQ(QS::KEY_CODE(c.value), c.code) << c.value;
}

TEST_F(WindowLayer, ClicksAreClampedToTheRectangle) {
  // A click at the top-left corner of the window lies left of and above the rectangle.
  open("size 1920 1080\nclick 0 0\nrclick 960 485\n");
  float x = 0, y = 0;
  int32_t key = 0;
  QSHELL::QCURS1(0, 0, -1000.0f, -500.0f, 1000.0f, 500.0f, x, y, key);
  EXPECT_EQ(x, -1000.0f);
  EXPECT_EQ(y, 500.0f);
  EXPECT_EQ(key, -2);
  QSHELL::QCURS2(0, 0, -1000.0f, -500.0f, 1000.0f, 500.0f, x, y, key);
  EXPECT_EQ(key, -1);
  EXPECT_NEAR(x, 0.0f, 1e-3f);
  EXPECT_NEAR(y, 0.0f, 1e-3f);
}

TEST_F(WindowLayer, SavedImagesComeBackByteForByte) {
  open("size 1024 768\n");
  QS::QSETVGACOLOR(4);
  GS::QPLOT(-2000.0f, -1000.0f);
  GS::QVECT(2000.0f, 1000.0f);
  QS::QDRAW_FILLED_RECT(10, 10, 60, 40);
  const std::vector<uint32_t> picture = WS::FRAMEBUFFER;
  GS::QCOPYSCREEN();
  QS::QSETVGACOLOR(1);
  QS::QDRAW_FILLED_RECT(100, 100, 300, 300);  // a temporary mark
  GS::QRESTORESCREEN();
  EXPECT_TRUE(WS::FRAMEBUFFER == picture);
  GS::QFLUSH(1);
  EXPECT_EQ(WS::PIXEL(20, 20), 0xFFFFFFu);
  GS::QMODE(1);
  EXPECT_TRUE(WS::FRAMEBUFFER == picture);
  GS::QMODE(0);
  EXPECT_EQ(WS::PIXEL(20, 20), 0xFFFFFFu);
  // A filled rectangle includes its border.
  QS::QSETVGACOLOR(2);
  QS::QDRAW_FILLED_RECT(5, 5, 7, 7);
  EXPECT_EQ(WS::PIXEL(5, 5), 0x00FF00u);
  EXPECT_EQ(WS::PIXEL(7, 7), 0x00FF00u);
  EXPECT_EQ(WS::PIXEL(8, 7), 0xFFFFFFu);
}

void wait_key_but_script_clicks() {
  open_scripted_window("size 1024 768\n# a comment\nclick 5 5\n");
  WS::ADD_CAPTION("  Back  ", 10, 10);
  int32_t code = 0;
  QS::QGET_ASCII_OR_FXN(code);
}

void wait_click_but_caption_missing() {
  open_scripted_window("button Forward\n");
  WS::ADD_CAPTION("Back", 10, 10);
  int32_t x = 0, y = 0;
  QS::GET_MOUSE_CLICK(x, y);
}

TEST(ScriptedWindowDeath, InputIsStrict) {
  EXPECT_EXIT(wait_key_but_script_clicks(), ::testing::ExitedWithCode(2),
              "script line 3 \\(click 5 5\\): a click is given; the program waits for a key\\.\n"
              ".*captions on the screen: \"Back\"");
  EXPECT_EXIT(wait_click_but_caption_missing(), ::testing::ExitedWithCode(2),
              "no caption on the screen reads \"Forward\"; the program waits for a left click");
}

TEST_F(WindowLayer, CtrlSSavesTheWindowImage) {
  ScratchDir dir;
  open("size 1024 768\nkey Ctrl+S\nkey Enter\n", dir.path().string());
  int32_t code = 0;
  QS::QGET_ASCII_OR_FXN(code);  // the save is no key for the program
  EXPECT_EQ(code, 13);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "KORVEX_1.png"));
}

TEST_F(WindowLayer, ScriptKeysButtonsAndCells) {
  open("button Back\ncell 2 3\ntype ab\nkey F2\nkey Up\n");
  WS::ADD_CAPTION("Back", 111, 222);
  int32_t x = 0, y = 0;
  QS::GET_MOUSE_CLICK(x, y);
  EXPECT_EQ(x, 111);
  EXPECT_EQ(y, 222);
  int32_t row = 0, column = 0;
  QS::GET_MOUSE_CLICK(x, y);
  THE_QTEXT_SCREEN::PIXELS_TO_ROWCOL(x, y, row, column);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 3);
  int32_t code = 0;
  for (int32_t expected : {97, 98, 130, 141}) {
    QS::QGET_ASCII_OR_FXN(code);
    EXPECT_EQ(code, expected);
  }
  QS::QGET_ASCII_OR_FXN(code);  // the end of the script is the close button
  EXPECT_EQ(code, WS::CLOSE_REQUEST);
}

}  // namespace

namespace {

// A window that counts the frames it is shown and delivers keys, then clicks.
class CountingWindow : public WS::Backend {
 public:
  explicit CountingWindow(std::vector<WS::Event> events) : events_(std::move(events)) {}
  void present(const uint32_t*, int32_t, int32_t) override { ++frames; }
  WS::Event next_event(WS::Wait) override {
    WS::Event e = events_.front();
    events_.erase(events_.begin());
    return e;
  }
  int32_t frames = 0;

 private:
  std::vector<WS::Event> events_;
};

// Keys a click wait ignores cost no new frame; a changed picture or status line does.
TEST(WindowSystem, AnIgnoredEventCostsNoFrame) {
  WS::Event key;
  key.kind = WS::Event::KEY;
  key.key = 'a';
  WS::Event click;
  click.kind = WS::Event::BUTTON;
  click.button = 1;
  click.x = 10;
  click.y = 10;
  std::vector<WS::Event> events(100, key);
  events.push_back(click);
  events.push_back(click);
  events.push_back(click);
  CountingWindow window(events);
  WS::OPEN(&window, 200, 150, "KORVEX");
  int32_t button = 0, x = 0, y = 0;
  WS::WAIT_BUTTON(false, button, x, y);
  EXPECT_EQ(window.frames, 1);  // the first frame only, not one per key
  WS::WAIT_BUTTON(false, button, x, y);
  EXPECT_EQ(window.frames, 1);  // nothing changed since
  WS::MOVE_TO(0, 0);
  WS::LINE_TO(20, 20);
  WS::WAIT_BUTTON(false, button, x, y);
  EXPECT_EQ(window.frames, 2);  // the picture changed
  WS::CLOSE();
}

}  // namespace
