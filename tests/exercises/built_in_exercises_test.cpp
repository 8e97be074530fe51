// The built-in exercises: each reads as a teacher's file would, and the answer worked
// out by hand here meets its goals (and the circuit as given does not).
#include "exercises/built_in_exercises.h"

#include <gtest/gtest.h>

#include "exercises/exercise_check.h"
#include "exercises/exercise_test_support.h"

namespace {

namespace EXF = EXERCISE_FILE;
namespace CHK = EXERCISE_CHECK;
namespace TL = TL_SOLVER_CLASS;
namespace BIE = BUILT_IN_EXERCISES;

class BuiltInExercises : public ::testing::Test {
 protected:
  void SetUp() override { start_model(); }
  // The built-in exercise saved under FILE.
  EXF::EXERCISE exercise(const char* file) {
    for (int32_t n = 1; n <= BIE::COUNT(); ++n) {
      if (BIE::FILE_NAME(n) == file) {
        EXF::EXERCISE ex;
        std::vector<std::string> faults;
        EXPECT_TRUE(BIE::READ(n, ex, faults));
        return ex;
      }
    }
    ADD_FAILURE() << file << " is not built in";
    return EXF::EXERCISE();
  }
};

TEST_F(BuiltInExercises, EveryOneReadsWithATaskGoalsOrQuestions) {
  EXPECT_GE(BIE::COUNT(), 8);
  for (int32_t n = 1; n <= BIE::COUNT(); ++n) {
    EXF::EXERCISE ex;
    std::vector<std::string> faults;
    EXPECT_TRUE(BIE::READ(n, ex, faults)) << BIE::FILE_NAME(n) << ": " << (faults.empty() ? "" : faults[0]);
    EXPECT_FALSE(ex.TITLE.empty());
    EXPECT_GE(ex.TEXT.size(), 4u) << ex.TITLE;
    EXPECT_FALSE(ex.GOALS.empty() && ex.QUESTIONS.empty()) << ex.TITLE;
    EXPECT_FALSE(ex.KEPT.empty()) << ex.TITLE;
  }
  EXPECT_TRUE(BIE::TEXT(0).empty());
  EXPECT_TRUE(BIE::TEXT(BIE::COUNT() + 1).empty());
}

// The exercise's circuit with changes, evaluated for a student.
CHK::CHECK_RESULT answer(const EXF::EXERCISE& ex, const char* name, void (*change)(TL::CIRCUIT_VALUE&)) {
  auto c = std::make_unique<TL::CIRCUIT_VALUE>();
  EXF::STUDENT_CIRCUIT(ex, name, *c);
  if (change != nullptr) change(*c);
  return CHK::EVALUATE(ex, *c, name);
}

TEST_F(BuiltInExercises, TransformersMeetTheirGoalsOnlyWhenDesigned) {
  // A quarter wave of sqrt(50 * 100) ohm matches 100 ohm to 50.
  const EXF::EXERCISE quarter = exercise("quarter.kex");
  EXPECT_EQ(answer(quarter, "", nullptr).MET, 0);
  const CHK::CHECK_RESULT q = answer(quarter, "", [](TL::CIRCUIT_VALUE& c) { c.ZCHAR(2) = 70.71068f; });
  EXPECT_TRUE(q.ALL_MET);
  EXPECT_TRUE(q.CHANGED.empty());

  // One section for 200 ohm: sqrt(50 * 200) = 100 ohm; at 280 MHz (84 degrees)
  // |Gamma| = 150 / sqrt(250^2 + 4 * 50 * 200 tan^2 84) = 0.078, VSWR 1.17 <= 1.2.
  const EXF::EXERCISE one = exercise("band1.kex");
  EXPECT_FALSE(answer(one, "", nullptr).ALL_MET);
  const CHK::CHECK_RESULT o = answer(one, "", [](TL::CIRCUIT_VALUE& c) { c.ZCHAR(2) = 100.0f; });
  EXPECT_TRUE(o.ALL_MET);
  const double t = std::tan(84.0 * TEST_PI / 180.0);
  EXPECT_NEAR(o.GOALS[0].VALUE, vswr_of(150.0 / std::sqrt(250.0 * 250.0 + 40000.0 * t * t)), 1e-3);

  // Two binomial sections: 50 * 4^(1/4) and 50 * 4^(3/4) ohm; the band's worst VSWR
  // from the cascade of the two sections at the band's edge (72 degrees).
  const EXF::EXERCISE two = exercise("band2.kex");
  const CHK::CHECK_RESULT w = answer(two, "", [](TL::CIRCUIT_VALUE& c) {
    c.ZCHAR(2) = 70.71068f;
    c.ZCHAR(3) = 141.4214f;
  });
  EXPECT_TRUE(w.ALL_MET);
  const double theta = 72.0 * TEST_PI / 180.0;
  const zc zin = line_input(70.71068, line_input(141.4214, zc(200.0, 0.0), theta), theta);
  EXPECT_NEAR(w.GOALS[0].VALUE, vswr_of(reflection(zin, 50.0)), 1e-3);
  // One section cannot reach the two-section band: line 3 of 200 ohm, line 2 of 100.
  EXPECT_FALSE(answer(two, "", [](TL::CIRCUIT_VALUE& c) {
                 c.ZCHAR(2) = 100.0f;
                 c.ZCHAR(3) = 200.0f;
               }).ALL_MET);
}

TEST_F(BuiltInExercises, FilterStubsOfAQuarterWavePassTheBand) {
  const EXF::EXERCISE filter = exercise("filter.kex");
  EXPECT_FALSE(answer(filter, "", nullptr).ALL_MET);
  // Shorted quarter-wave stubs (0.0375 m at 2 GHz) are open at the band's centre.
  const CHK::CHECK_RESULT r = answer(filter, "", [](TL::CIRCUIT_VALUE& c) {
    c.LENGTH(2) = c.LENGTH(4) = c.LENGTH(6) = 0.0375f;
  });
  EXPECT_TRUE(r.ALL_MET) << r.GOALS[0].VALUE;
  EXPECT_TRUE(r.CHANGED.empty());
}

TEST_F(BuiltInExercises, SingleStubMatchWorkedOutForTheStudentsLoad) {
  const EXF::EXERCISE stub = exercise("stub1.kex");
  const char* name = "Anna Smith";
  auto c = std::make_unique<TL::CIRCUIT_VALUE>();
  EXF::STUDENT_CIRCUIT(stub, name, *c);
  const double R = c->ZLOAD(1).real(), X = c->ZLOAD(1).imag(), Z0 = 50.0;
  // The shunt-stub design: the distance d where the line's input conductance is 1/Z0,
  // t = tan(beta d), then the stub cancels the susceptance B there (lambda = 1 m).
  const double tt = R == Z0 ? -X / (2.0 * Z0)
                            : (X + std::sqrt(R * ((Z0 - R) * (Z0 - R) + X * X) / Z0)) / (R - Z0);
  const double d = (tt >= 0.0 ? std::atan(tt) : TEST_PI + std::atan(tt)) / (2.0 * TEST_PI);
  const zc y = 1.0 / line_input(Z0, zc(R, X), 2.0 * TEST_PI * d);
  ASSERT_NEAR(y.real(), 1.0 / Z0, 1e-9);
  // A shorted stub of length l gives -j cot(beta l) / Z0: cot(beta l) = B Z0.
  double l = std::atan(1.0 / (y.imag() * Z0)) / (2.0 * TEST_PI);
  if (l < 0.0) l += 0.5;
  c->LENGTH(2) = static_cast<float>(d);
  c->LENGTH(3) = static_cast<float>(l);
  const CHK::CHECK_RESULT r = CHK::EVALUATE(stub, *c, name);
  EXPECT_TRUE(r.ALL_MET) << r.GOALS[0].VALUE;
  EXPECT_TRUE(r.CHANGED.empty());
  // The same lengths do not match another student's load.
  EXF::STUDENT_CIRCUIT(stub, "Bob Jones", *c);
  c->LENGTH(2) = static_cast<float>(d);
  c->LENGTH(3) = static_cast<float>(l);
  EXPECT_FALSE(CHK::EVALUATE(stub, *c, "Bob Jones").ALL_MET);
}

TEST_F(BuiltInExercises, QuestionsAnsweredByHandAreMarkedRight) {
  const char* name = "Chen Wei";
  // A line two waves long at 2 GHz ends in R: VSWR R/50, |Gamma| (R-50)/(R+50), the
  // input sees R, and the load takes R / (50 + R)^2 W of the 1 V r.m.s. generator.
  const EXF::EXERCISE vswr = exercise("vswr.kex");
  const double R = EXF::DRAWN_VALUE(vswr, vswr.VARIED[0], name);
  const CHK::CHECK_RESULT v = answer(vswr, name, nullptr);
  const std::vector<std::string> typed = {std::to_string(R / 50.0), std::to_string((R - 50.0) / (R + 50.0)),
                                          std::to_string(R) + "+j0", std::to_string(R / ((50.0 + R) * (50.0 + R)))};
  for (size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(CHK::MARK_ANSWER(vswr.QUESTIONS[i], v.ANSWERS[i], typed[i]), CHK::MARK::RIGHT) << typed[i];
  }
  EXPECT_EQ(CHK::MARK_ANSWER(vswr.QUESTIONS[0], v.ANSWERS[0], std::to_string(R / 50.0 * 1.05)), CHK::MARK::WRONG);

  // The branching line by nodal analysis (lambda 1 m): the two branches in parallel at
  // the junction, line 1 before them, and the power divided by conductance there.
  const EXF::EXERCISE split = exercise("split.kex");
  const double R2 = EXF::DRAWN_VALUE(split, split.VARIED[0], name);
  const double b = 2.0 * TEST_PI;
  const zc z2 = line_input(50.0, zc(73.0, 42.5), b * 0.78), z3 = line_input(50.0, zc(R2, -120.0), b * 0.74);
  const zc zj = parallel(z2, z3);
  const zc zin = line_input(50.0, zj, b * 0.95);
  const double pIn = std::norm(1.0 / (50.0 + zin)) * zin.real();
  const double p1 = pIn * (1.0 / z2).real() / (1.0 / zj).real();
  const CHK::CHECK_RESULT s = answer(split, name, nullptr);
  const std::vector<double> hand = {pIn, p1, pIn - p1};
  for (size_t i = 0; i < hand.size(); ++i) {
    EXPECT_EQ(CHK::MARK_ANSWER(split.QUESTIONS[i], s.ANSWERS[i], std::to_string(hand[i])), CHK::MARK::RIGHT)
        << i << ": " << hand[i] << " against " << s.ANSWERS[i].VALUE.real();
  }
}

}  // namespace
