// Schematic layout and the texts of the drawing. Expected positions are worked out by
// hand from the layout rules (cos 35 = 0.81915206, sin 35 = 0.57357645).
#include "circuit_display/circuit_graphics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "program_fixture.h"
#include "../screen/screen_fixture.h"
#include "../test_support.h"
#include "app/korvex.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"

namespace CG = CIRCUIT_GRAPHICS_CLASS;
namespace TL = TL_SOLVER_CLASS;

namespace {

class Layout : public OffscreenPage {
 protected:
  void SetUp() override {
    start_up_display();
    CG::INITIALIZE_TL_DRAWING_CLASS();
    open("size 1280 1024\n");
    TL::ZERO_TL_DATA();
  }
  static void line(int32_t i, int32_t kind, float length, int32_t from, int32_t slot, int32_t to) {
    TL::NLINES = std::max(TL::NLINES, i);
    TL::NJXN = std::max({TL::NJXN, from, to});
    TL::ITYPE(i) = kind;
    TL::LENGTH(i) = length;
    TL::JXNRIGHT(from, slot) = i;
    TL::JXNLEFT(to) = i;
  }
};

TEST_F(Layout, OneLine) {
  line(1, 1, 0.37f, 1, 1, 2);
  CG::YMAIN = -100.0f;
  CG::SET_TERMINAL_POSITIONS();
  EXPECT_FLOAT_EQ(CG::X_SCALE, 2600.0f / 0.37f);
  EXPECT_FLOAT_EQ(CG::XJXN(1), -1250.0f);
  EXPECT_FLOAT_EQ(CG::YJXN(1), -100.0f);
  EXPECT_NEAR(CG::XJXN(2), 1350.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CG::YJXN(2), -100.0f);
  EXPECT_EQ(CG::WIRE_GAP, 450.0f);
}

TEST_F(Layout, StubOnTheMainPath) {
  line(1, 1, 1.0f, 1, 1, 2);
  line(2, 1, 1.0f, 2, 1, 3);
  line(3, 2, 0.5f, 2, 2, 4);
  CG::YMAIN = 0.0f;
  CG::SET_TERMINAL_POSITIONS();
  EXPECT_FLOAT_EQ(CG::X_SCALE, 1300.0f);
  EXPECT_NEAR(CG::XJXN(2), 50.0f, 1e-3f);
  EXPECT_NEAR(CG::XJXN(3), 1350.0f, 1e-3f);
  // -1250 + 1300 (1 + 0.5 cos35 - 0.5 (1 - cos35)) and 1300 x 0.5 x sin35
  EXPECT_NEAR(CG::XJXN(4), 464.9f, 0.05f);
  EXPECT_NEAR(CG::YJXN(4), 372.8f, 0.05f);
  EXPECT_EQ(CG::YJXN(3), 0.0f);
  float total = 0.0f;
  CG::ADD_LENGTHS(4, total);  // the stub's horizontal extent: 1300 x 0.5 (2 cos35 - 1)
  EXPECT_NEAR(total, 414.9f, 0.05f);
  CG::ADD_LENGTHS(3, total);
  EXPECT_EQ(total, 0.0f);
}

TEST_F(Layout, LineContinuingFromAStubEndRunsAtTheMainHeight) {
  // Line 2 is a stub from junction 2 to 3, and line 3 continues from junction 3.
  line(1, 1, 1.0f, 1, 1, 2);
  line(2, 2, 1.0f, 2, 1, 3);
  line(3, 1, 1.0f, 3, 1, 4);
  CG::YMAIN = -100.0f;
  CG::SET_TERMINAL_POSITIONS();
  EXPECT_EQ(CG::YJXN(4), -100.0f);
  // At the full width (2600 / 2.81915 a metre) the stub would rise 529 over the main line,
  // above the 400 every page keeps for it: the whole drawing is drawn smaller, 400 / sin35
  // plot units a metre, so that the stub rises exactly 400.
  const double sin35 = std::sin(0.61086524), perMetre = 400.0 / sin35;
  EXPECT_NEAR(CG::YJXN(3), -100.0 + 400.0, 0.05);
  EXPECT_NEAR(CG::XJXN(4), -1250.0 + perMetre * (2.0 + std::cos(0.61086524)), 0.05);
}

// A window whose message page is answered with Enter, and an empty model.
void start_with_message_shown() {
  open_scripted_window("key Enter\nkey Enter\nkey Enter\n");
  start_up_display();
  TL::ZERO_TL_DATA();
}

void unreached_junction() {
  start_with_message_shown();
  TL::NLINES = 2;
  TL::NJXN = 3;
  TL::JXNRIGHT(1, 1) = 1;
  TL::JXNLEFT(2) = 1;
  TL::JXNLEFT(3) = 2;  // line 2 leaves no junction
  CG::SET_TERMINAL_POSITIONS();
}

void both_branches_lead_on() {
  start_with_message_shown();
  TL::NLINES = 5;
  TL::NJXN = 6;
  TL::JXNRIGHT(1, 1) = 1;
  TL::JXNLEFT(2) = 1;
  TL::JXNRIGHT(2, 1) = 2;
  TL::JXNRIGHT(2, 2) = 3;
  TL::JXNLEFT(3) = 2;
  TL::JXNLEFT(4) = 3;
  TL::JXNRIGHT(3, 1) = 4;
  TL::JXNRIGHT(4, 1) = 5;
  TL::JXNLEFT(5) = 4;
  TL::JXNLEFT(6) = 5;
}

// Their message is shown and nothing is laid out; the program goes on.
TEST(LayoutFaults, ImpossibleTopologiesAreSaidAndNotLaidOut) {
  const struct {
    void (*make)();
    const char* message;
  } cases[] = {
      {unreached_junction, "JUNCTION NUMBER   3 HAS NOT BEEN ASSIGNED A POSITION."},
      {both_branches_lead_on, "FATAL ERROR IN TRANSMISSION LINE INTERCONNECTION"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    c.make();
    STD_MENUS::MESSAGE_LINE = "";
    EXPECT_FALSE(CG::SET_TERMINAL_POSITIONS()) << c.message;
    EXPECT_EQ(STD_MENUS::MESSAGE_LINE.trimmed(), c.message);
    WINDOW_SYSTEM::CLOSE();
  }
}

TEST(SchematicTexts, ImpedanceAdmittanceAndFrequency) {
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 1;
  EXPECT_TRUE(CG::Z_TEXT(cplx(50.0f, 25.0f)) == "Impedance =  50.000+j25.000  ohms");
  EXPECT_TRUE(CG::Z_TEXT(cplx(73.0f, -42.5f)) == "Impedance =  73.000-j42.500  ohms");
  EXPECT_TRUE(CG::Z_TEXT(cplx(1.0e9f, 0.0f)) == "Impedance =  0.1000000E+10+j0.000  ohms");
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 2;
  EXPECT_TRUE(CG::Z_TEXT(cplx(50.0f, 0.0f)) == "Admittance = 20.000+j0.000 milliSiemens");
  GLOBAL_VARIABLES_CLASS::ZY_MODE = 1;
}

}  // namespace
