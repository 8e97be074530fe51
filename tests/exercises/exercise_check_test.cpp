// Goals and questions against closed forms worked out here, a goal over a band, the
// marking of typed answers, kept properties, and a circuit that cannot be solved.
#include "exercises/exercise_check.h"

#include <gtest/gtest.h>

#include "exercises/exercise_test_support.h"
#include "model/templates.h"

namespace {

namespace EXF = EXERCISE_FILE;
namespace CHK = EXERCISE_CHECK;
namespace TL = TL_SOLVER_CLASS;

class ExerciseCheck : public ::testing::Test {
 protected:
  void SetUp() override { start_model(); }
  EXF::EXERCISE read(const std::string& text) {
    EXF::EXERCISE ex;
    std::vector<std::string> faults;
    EXPECT_TRUE(EXF::READ(text, "", ex, faults)) << (faults.empty() ? "" : faults[0]);
    return ex;
  }
};

// Every goal quantity, with the value the closed form gives, on one circuit.
struct Expected {
  const char* goal;
  double value;
  double tolerance;  // absolute
};

void expect_goals(const EXF::EXERCISE& ex, const std::vector<Expected>& table, const TL::CIRCUIT_VALUE& c) {
  const CHK::CHECK_RESULT r = CHK::EVALUATE(ex, c, "");
  ASSERT_TRUE(r.SOLVABLE) << r.REASON;
  ASSERT_EQ(r.GOALS.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_TRUE(r.GOALS[i].SOLVED) << table[i].goal;
    EXPECT_NEAR(r.GOALS[i].VALUE, table[i].value, table[i].tolerance) << table[i].goal;
  }
}

std::string goals_text(const char* head, const std::vector<Expected>& table) {
  std::string t = std::string("EXERCISE Quantities\n") + head;
  for (const Expected& e : table) t += std::string("GOAL ") + e.goal + "\n";
  return t;
}

TEST_F(ExerciseCheck, QuantitiesOfAMismatchedLineAgainstClosedForms) {
  // Template 1: 50 ohm line, two wavelengths (0.2 m at 2e8 m/s and 2 GHz), 200 ohm load,
  // 1 V r.m.s. behind 50 ohm. Gamma = 150/250 = 0.6, VSWR = 4; the line repeats the
  // load at its input (200 ohm), so I = 1/250 A and P = 200/250^2 W = 3.2 mW.
  const double g = 0.6;
  const std::vector<Expected> table = {
      {"VSWR ON LINE 1 <= 9", 4.0, 1e-3},
      {"REFLECTION AT 01o <= 1", g, 1e-5},
      {"REFLECTION AT 01i <= 1", g, 1e-4},
      {"RETURN LOSS AT 01o <= 0", 20.0 * std::log10(g), 1e-3},
      {"RESISTANCE AT 01i >= 0", 200.0, 0.05},
      {"REACTANCE AT 01i >= -1", 0.0, 0.05},
      {"POWER TO LOAD 1 >= 0", 200.0 / (250.0 * 250.0), 1e-7},
      {"POWER FROM GENERATOR >= 0", 200.0 / (250.0 * 250.0), 1e-7},
  };
  const EXF::EXERCISE ex = read(goals_text("CIRCUIT TEMPLATE 1\n", table));
  expect_goals(ex, table, *ex.CIRCUIT);
}

TEST_F(ExerciseCheck, QuantitiesOfAQuarterWaveTransformerAgainstClosedForms) {
  // Template 4: 50 ohm, then 70.71068 ohm a quarter wave, then 100 ohm into 100 ohm.
  // Port 02i sees 70.71068^2/100 = 50 ohm, so the generator is matched: the load takes
  // the available power Vg^2 / (4 Rg) = 1 / 200 W with Vg r.m.s. (the program's
  // voltages are r.m.s., so not Vg^2 / (8 Rg) of amplitudes). Line 2 sees 100 ohm:
  // Gamma = (100 - 70.71068)/(170.71068), VSWR = 100/70.71068.
  const double z2 = 70.71068;
  const std::vector<Expected> table = {
      {"VSWR ON LINE 1 <= 9", 1.0, 1e-3},
      {"VSWR ON LINE 2 <= 9", 100.0 / z2, 1e-4},
      {"VSWR ON LINE 3 <= 9", 1.0, 1e-4},
      {"REFLECTION AT 01o <= 1", 0.0, 1e-4},
      {"REFLECTION AT 02o <= 1", (100.0 - z2) / (100.0 + z2), 1e-5},
      {"RETURN LOSS AT 02o <= 0", 20.0 * std::log10((100.0 - z2) / (100.0 + z2)), 1e-3},
      {"RESISTANCE AT 02i >= 0", z2 * z2 / 100.0, 0.01},
      {"REACTANCE AT 02i >= -1", 0.0, 0.01},
      {"RESISTANCE AT 03o >= 0", 100.0, 1e-3},
      {"POWER TO LOAD 1 >= 0", 1.0 / 200.0, 1e-7},
      {"POWER FROM GENERATOR >= 0", 1.0 / 200.0, 1e-7},
  };
  const EXF::EXERCISE ex = read(goals_text("CIRCUIT TEMPLATE 4\n", table));
  expect_goals(ex, table, *ex.CIRCUIT);
}

TEST_F(ExerciseCheck, PowerDivisionAgainstANodalSolution) {
  // Template 8 at 300 MHz, 3e8 m/s (lambda 1 m): line 1 0.95 m to the junction, line 2
  // 0.78 m to 73+j42.5, line 3 0.74 m to 100-j120, all 50 ohm.
  const double b = 2.0 * TEST_PI;
  const zc z2 = line_input(50.0, zc(73.0, 42.5), b * 0.78), z3 = line_input(50.0, zc(100.0, -120.0), b * 0.74);
  const zc zj = parallel(z2, z3);
  const zc zin = line_input(50.0, zj, b * 0.95);
  const zc Iin = 1.0 / (50.0 + zin);
  const double pIn = std::norm(Iin) * zin.real();
  // Lossless line 1: what enters it reaches the junction, and divides by conductance.
  const double p2 = pIn * (1.0 / z2).real() / (1.0 / zj).real(), p3 = pIn - p2;
  const std::vector<Expected> table = {
      {"POWER FROM GENERATOR >= 0", pIn, 2e-6 + 1e-4 * pIn},
      {"POWER TO LOAD 1 >= 0", p2, 2e-6 + 1e-4 * p2},
      {"POWER TO LOAD 2 >= 0", p3, 2e-6 + 1e-4 * p3},
      {"RESISTANCE AT 01i >= 0", zin.real(), 1e-3 * std::abs(zin)},
      {"REACTANCE AT 01i >= -1000", zin.imag(), 1e-3 * std::abs(zin)},
  };
  const EXF::EXERCISE ex = read(goals_text("CIRCUIT TEMPLATE 8\n", table));
  expect_goals(ex, table, *ex.CIRCUIT);
}

TEST_F(ExerciseCheck, GoalOverABandReportsItsWorstValue) {
  // A quarter wave of sqrt(50*100) ohm at 300 MHz; at 270 and 330 MHz it is 81 and 99
  // degrees long, where |Gamma| = |ZL - Z0| / sqrt((ZL + Z0)^2 + 4 Z0 ZL tan^2 theta)
  // is largest in the band.
  const double t = std::tan(81.0 * TEST_PI / 180.0);
  const double g = 50.0 / std::sqrt(150.0 * 150.0 + 4.0 * 50.0 * 100.0 * t * t);
  const std::string circuit = quarter_wave_text(std::sqrt(5000.0), 0.25, 100.0);
  const EXF::EXERCISE ex = read("EXERCISE Band\nCIRCUIT BEGIN\n" + circuit +
                               "CIRCUIT END\nGOAL VSWR ON LINE 1 <= 1.2 FROM 270 TO 330 MHz\n"
                               "GOAL VSWR ON LINE 1 <= 1.1 FROM 270 TO 330 MHz\n"
                               "GOAL REFLECTION AT 01o >= 0.01 FROM 270 TO 330 MHz\n"
                               "GOAL VSWR ON LINE 1 <= 1.001\n");
  const CHK::CHECK_RESULT r = CHK::EVALUATE(ex, *ex.CIRCUIT, "");
  ASSERT_EQ(r.GOALS.size(), 4u);
  EXPECT_NEAR(r.GOALS[0].VALUE, vswr_of(g), 1e-4);
  EXPECT_TRUE(r.GOALS[0].AT_MHZ == 270.0f || r.GOALS[0].AT_MHZ == 330.0f) << r.GOALS[0].AT_MHZ;
  EXPECT_TRUE(r.GOALS[0].MET);   // 1.117 <= 1.2
  EXPECT_FALSE(r.GOALS[1].MET);  // 1.117 > 1.1
  // At least: the worst is the least, 0 at the centre (300 MHz, point 51 of 101).
  EXPECT_NEAR(r.GOALS[2].VALUE, 0.0, 1e-4);
  EXPECT_FLOAT_EQ(r.GOALS[2].AT_MHZ, 300.0f);
  EXPECT_FALSE(r.GOALS[2].MET);
  EXPECT_TRUE(r.GOALS[3].MET);
  EXPECT_FLOAT_EQ(r.GOALS[3].AT_MHZ, 300.0f);
  EXPECT_EQ(r.MET, 2);
  EXPECT_FALSE(r.ALL_MET);
}

TEST_F(ExerciseCheck, QuestionsWithinAndOutsideTheirTolerance) {
  // Template 1: VSWR 4, input impedance 200 ohm, load power 3.2 mW.
  const EXF::EXERCISE ex = read("EXERCISE Q\nCIRCUIT TEMPLATE 1\nASK VSWR ON LINE 1 WITHIN 2 %\n"
                                "ASK IMPEDANCE AT 01i WITHIN 2 %\nASK POWER TO LOAD 1 WITHIN 5 %\n"
                                "ASK REACTANCE AT 01i WITHIN 1 %\n");
  const CHK::CHECK_RESULT r = CHK::EVALUATE(ex, *ex.CIRCUIT, "");
  ASSERT_EQ(r.ANSWERS.size(), 4u);
  struct Typed {
    size_t question;
    const char* typed;
    CHK::MARK mark;
  };
  const std::vector<Typed> table = {
      {0, "4", CHK::MARK::RIGHT},          {0, "4.07", CHK::MARK::RIGHT},  // 1.75 %
      {0, "4.09", CHK::MARK::WRONG},       {0, "3.9", CHK::MARK::WRONG},   // 2.25 %, 2.5 %
      {0, "four", CHK::MARK::UNREADABLE},  {0, "", CHK::MARK::UNREADABLE},
      {0, "4+j1", CHK::MARK::UNREADABLE},  // a VSWR is not complex
      {1, "200", CHK::MARK::RIGHT},        {1, "200+j0", CHK::MARK::RIGHT},
      {1, "198 + j 2", CHK::MARK::RIGHT},  // |(-2, 2)| = 2.8 within 4
      {1, "200-j5", CHK::MARK::WRONG},     {1, "196,3", CHK::MARK::WRONG},  // 5 > 4
      {1, "201+2j", CHK::MARK::RIGHT},     {1, "j200", CHK::MARK::WRONG},
      {1, "200+jj", CHK::MARK::UNREADABLE},
      {2, "0.0032", CHK::MARK::RIGHT},     {2, "3.2E-3", CHK::MARK::RIGHT},
      {2, "0.0034", CHK::MARK::WRONG},      // 6 %
      // A reactance of 0: the tolerance is of |Z| = 200 ohm, so within 2 ohm.
      {3, "0", CHK::MARK::RIGHT},          {3, "1.5", CHK::MARK::RIGHT},  {3, "-2.5", CHK::MARK::WRONG},
  };
  for (const Typed& t : table) {
    EXPECT_EQ(CHK::MARK_ANSWER(ex.QUESTIONS[t.question], r.ANSWERS[t.question], t.typed), t.mark)
        << "question " << t.question << " answer \"" << t.typed << "\"";
  }
}

TEST_F(ExerciseCheck, KeptPropertiesComparedWithTheStudentsValues) {
  const EXF::EXERCISE ex = read("EXERCISE K\nCIRCUIT TEMPLATE 10\nKEEP FREQUENCY, LINE 1\nVARY LOAD 1 R 25 100\n");
  auto c = std::make_unique<TL::CIRCUIT_VALUE>();
  EXF::STUDENT_CIRCUIT(ex, "Anna Smith", *c);
  EXPECT_TRUE(CHK::KEPT_CHANGES(ex, *c, "Anna Smith").empty());
  c->LENGTH(2) += 0.1f;  // not kept: the student's to choose
  EXPECT_TRUE(CHK::KEPT_CHANGES(ex, *c, "Anna Smith").empty());
  c->LENGTH(1) *= 1.0000001f;  // what a circuit file's seven digits leave
  EXPECT_TRUE(CHK::KEPT_CHANGES(ex, *c, "Anna Smith").empty());
  c->LENGTH(1) += 0.01f;
  c->FREQ = 301.0f;
  EXPECT_EQ(CHK::KEPT_CHANGES(ex, *c, "Anna Smith"), (std::vector<std::string>{"the frequency", "line #1"}));
  // Another name draws another load: the load counts as changed.
  EXF::STUDENT_CIRCUIT(ex, "Anna Smith", *c);
  EXPECT_EQ(CHK::KEPT_CHANGES(ex, *c, "Bob Jones"), (std::vector<std::string>{"load #1"}));
  c->JXNLOAD(3) = 2;
  EXPECT_EQ(CHK::KEPT_CHANGES(ex, *c, "Anna Smith").front(), "the circuit's lines, loads and junctions");
}

TEST_F(ExerciseCheck, AnUnsolvableCircuitMeetsNoGoalAndTheProgramGoesOn) {
  bool found = false;
  TL::USE_A_BUILT_IN_CIRCUIT(found, 4);
  EXPECT_FALSE(TL::SOLVE());
  const cplx wave = TL::VWAVES(1);
  const EXF::EXERCISE ex = read("EXERCISE U\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= 9\n"
                                "GOAL VSWR ON LINE 1 <= 9 FROM 100 TO 200 MHz\nASK VSWR ON LINE 1 WITHIN 1 %\n");
  auto c = std::make_unique<TL::CIRCUIT_VALUE>(*ex.CIRCUIT);
  c->JXNLEFT(2) = 0;  // the line arrives nowhere
  const CHK::CHECK_RESULT r = CHK::EVALUATE(ex, *c, "");
  EXPECT_FALSE(r.SOLVABLE);
  EXPECT_FALSE(r.REASON.empty());
  EXPECT_EQ(r.MET, 0);
  EXPECT_FALSE(r.GOALS[0].MET);
  EXPECT_FALSE(r.GOALS[1].MET);
  EXPECT_EQ(CHK::MARK_ANSWER(ex.QUESTIONS[0], r.ANSWERS[0], "4"), CHK::MARK::WRONG);
  // The circuit in memory and its solution as they were.
  EXPECT_TRUE(TL::TITLE(1) == "Quarter-wave transformer.");
  EXPECT_EQ(TL::VWAVES(1), wave);
}

TEST_F(ExerciseCheck, ZeroVoltGeneratorGivesNoPowerButTheSameRatios) {
  const EXF::EXERCISE ex = read("EXERCISE Z\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= 9\n"
                                "GOAL POWER TO LOAD 1 >= 0\n");
  auto c = std::make_unique<TL::CIRCUIT_VALUE>(*ex.CIRCUIT);
  c->VGEN = 0.0f;
  const CHK::CHECK_RESULT r = CHK::EVALUATE(ex, *c, "");
  EXPECT_NEAR(r.GOALS[0].VALUE, 4.0, 1e-3);
  EXPECT_EQ(r.GOALS[1].VALUE, 0.0f);
}

TEST(ExerciseTexts, ValuesInTheCheckForms) {
  using EXF::QUANTITY;
  EXPECT_EQ(CHK::VALUE_TEXT(QUANTITY::VSWR_ON_LINE, 1.0e36f), "Infinity");
  EXPECT_EQ(CHK::VALUE_TEXT(QUANTITY::RETURN_LOSS_AT, -1000.0f), "-Infinity dB");
  EXPECT_EQ(CHK::VALUE_TEXT(QUANTITY::POWER_TO_LOAD, 0.0032f), "3.2 mW");
  EXPECT_EQ(CHK::VALUE_TEXT(QUANTITY::POWER_TO_LOAD, 2.5f), "2.5 W");
  EXPECT_EQ(CHK::VALUE_TEXT(QUANTITY::RESISTANCE_AT, 200.0f), "200 ohms");
}

}  // namespace
