// The exercise file: every statement, the faults it refuses (by line, never a stop),
// and the values drawn from a student's name.
#include "exercises/exercise_file.h"

#include <gtest/gtest.h>

#include <set>

#include "exercises/exercise_test_support.h"
#include "files/circuit_file.h"
#include "model/templates.h"
#include "support/text_file.h"
#include "test_support.h"

namespace {

namespace EXF = EXERCISE_FILE;
namespace TL = TL_SOLVER_CLASS;

class ExerciseFile : public ::testing::Test {
 protected:
  // Each test starts from a freshly initialised model with its transmission-line data zeroed, so
  // the templates and circuit files read below do not see a circuit left by an earlier test.
  void SetUp() override { start_model(); }
};

// The tests use this wrapper for text with no file behind it: it passes an empty string as READ's
// second argument and leaves every fault message in faults.
bool read(const std::string& text, EXF::EXERCISE& ex, std::vector<std::string>& faults) {
  return EXF::READ(text, std::string(), ex, faults);
}

TEST_F(ExerciseFile, ReadsEveryStatement) {
  // Keywords are matched in any case ("exercise", "Text", "ask vswr"). A '#' starts a comment on
  // every statement but the title. Port names such as 01i or 02I are read in either case. "<="
  // needs no blanks around it. Units (OHMS, M, MHz, GHz, mW, W, dB, %) may follow the numbers.
  const std::string text =
      "# a comment line\n"
      "exercise   Match the load   # a comment after the title is part of it\n"
      "TEXT Line #2 is yours.\n"
      "Text\n"
      "TEXT    indented\n"
      "CIRCUIT TEMPLATE 10\n"
      "KEEP FREQUENCY, GENERATOR, LOAD 2 LINE 1, LINE 2 IMPEDANCE, line 3 length  # comment\n"
      "VARY LOAD 1 R 25 100 OHMS\n"
      "VARY LOAD 1 X -50 50\n"
      "VARY LINE 1 LENGTH 0.3 0.4 M\n"
      "VARY LINE 1 IMPEDANCE 40 60\n"
      "VARY FREQUENCY 290 310 MHz\n"
      "GOAL VSWR ON LINE 1 <= 1.05\n"
      "GOAL REFLECTION AT 01i<=0.1\n"
      "GOAL RETURN LOSS AT 02o >= -3 dB FROM 250 TO 350 MHz\n"
      "GOAL RESISTANCE AT 2i >= 10 ohms\n"
      "GOAL REACTANCE AT 02I <= 5 OHM FROM 0.25 TO 0.35 GHz\n"
      "GOAL POWER TO LOAD 1 >= 4 mW\n"
      "GOAL POWER FROM GENERATOR >= 0.001 W\n"
      "ASK IMPEDANCE AT 03o WITHIN 2 %\n"
      "ask vswr on line 2 within 5%\n"
      "SOLUTION SHOWN\n";
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  ASSERT_TRUE(read(text, ex, faults)) << (faults.empty() ? "" : faults[0]);
  // All blanks between the keyword and the title are dropped, but the "#" text after the title is
  // kept as part of it.
  EXPECT_EQ(ex.TITLE, "Match the load   # a comment after the title is part of it");
  // After TEXT, only the single blank that separates the keyword is dropped. "TEXT    indented"
  // keeps three blanks, and a bare "Text" gives an empty line.
  ASSERT_EQ(ex.TEXT.size(), 3u);
  EXPECT_EQ(ex.TEXT[0], "Line #2 is yours.");
  EXPECT_EQ(ex.TEXT[1], "");
  EXPECT_EQ(ex.TEXT[2], "   indented");
  EXPECT_EQ(ex.CIRCUIT_SOURCE, EXF::SOURCE::TEMPLATE);
  ASSERT_TRUE(ex.CIRCUIT);
  EXPECT_EQ(ex.CIRCUIT->NLINES, 3);  // the single-stub template
  EXPECT_TRUE(ex.CIRCUIT->TITLE(1) == "Single-stub matching problem.");
  ASSERT_EQ(ex.KEPT.size(), 6u);
  EXPECT_EQ(ex.KEPT[2].KIND, EXF::KEPT::LOAD);
  EXPECT_EQ(ex.KEPT[2].NUMBER, 2);
  EXPECT_EQ(ex.KEPT[3].KIND, EXF::KEPT::LINE);
  EXPECT_EQ(ex.KEPT[4].KIND, EXF::KEPT::LINE_IMPEDANCE);
  EXPECT_EQ(ex.KEPT[5].KIND, EXF::KEPT::LINE_LENGTH);
  EXPECT_EQ(ex.KEPT[5].NUMBER, 3);
  ASSERT_EQ(ex.VARIED.size(), 5u);
  EXPECT_EQ(ex.VARIED[1].KIND, EXF::VARIED::LOAD_X);
  EXPECT_FLOAT_EQ(ex.VARIED[1].LOW, -50.0f);
  EXPECT_EQ(ex.VARIED[4].KIND, EXF::VARIED::FREQUENCY);
  // Goal indices follow the order in the file: 0 VSWR, 1 reflection, 2 return loss, 3 resistance,
  // 4 reactance, 5 power to load, 6 power from generator.
  ASSERT_EQ(ex.GOALS.size(), 7u);
  EXPECT_EQ(ex.GOALS[0].WHAT.KIND, EXF::QUANTITY::VSWR_ON_LINE);
  EXPECT_TRUE(ex.GOALS[1].AT_MOST);
  EXPECT_FLOAT_EQ(ex.GOALS[1].VALUE, 0.1f);
  EXPECT_EQ(ex.GOALS[2].WHAT.PORT.LINE, 2);
  EXPECT_TRUE(ex.GOALS[2].WHAT.PORT.OUTPUT);
  EXPECT_FALSE(ex.GOALS[2].AT_MOST);
  EXPECT_TRUE(ex.GOALS[2].BAND);
  EXPECT_FLOAT_EQ(ex.GOALS[2].FROM_MHZ, 250.0f);
  EXPECT_FALSE(ex.GOALS[3].WHAT.PORT.OUTPUT);
  EXPECT_FLOAT_EQ(ex.GOALS[4].FROM_MHZ, 250.0f);  // GHz read as MHz
  EXPECT_FLOAT_EQ(ex.GOALS[4].TO_MHZ, 350.0f);
  EXPECT_FLOAT_EQ(ex.GOALS[5].VALUE, 0.004f);  // 4 mW in watts
  // LINE is the goal's line in the exercise text, counting from 1. The comment line is 1, the five
  // VARY lines are 8 to 12, and "GOAL POWER TO LOAD 1" lands on 18.
  EXPECT_EQ(ex.GOALS[5].LINE, 18);
  EXPECT_EQ(ex.GOALS[6].WHAT.KIND, EXF::QUANTITY::POWER_FROM_GENERATOR);
  ASSERT_EQ(ex.QUESTIONS.size(), 2u);
  EXPECT_EQ(ex.QUESTIONS[0].WHAT.KIND, EXF::QUANTITY::IMPEDANCE_AT);
  EXPECT_FLOAT_EQ(ex.QUESTIONS[1].PERCENT, 5.0f);
  EXPECT_TRUE(ex.SOLUTION_SHOWN);
  // GOAL_TEXT rebuilds a goal in lower case with single blanks, whatever spacing and case the file
  // used.
  EXPECT_EQ(EXF::GOAL_TEXT(ex.GOALS[2]), "return loss at 02o >= -3 dB from 250 to 350 MHz");
}

TEST_F(ExerciseFile, SolutionHiddenByDefaultAndSecondPageTemplates) {
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  // The same ex is read twice. The second read must replace the circuit and leave SOLUTION_SHOWN
  // as its own text sets it.
  ASSERT_TRUE(read("EXERCISE Filter\nCIRCUIT TEMPLATE 14\n", ex, faults));
  EXPECT_FALSE(ex.SOLUTION_SHOWN);
  EXPECT_TRUE(ex.CIRCUIT->TITLE(1) == "Low-pass filter.");  // place 14 is template 20
  ASSERT_TRUE(read("EXERCISE Six\nCIRCUIT TEMPLATE 19\nSOLUTION HIDDEN\n", ex, faults));
  EXPECT_TRUE(ex.CIRCUIT->TITLE(1) == "Six lines with load stub.");
  // Template 19 brings its own frequency and frequency unit, and both are copied into the
  // exercise.
  EXPECT_FLOAT_EQ(ex.CIRCUIT->FREQ, 1362.0f);
  EXPECT_EQ(ex.UNITSFREQ, 2);
}

TEST_F(ExerciseFile, InlineCircuitAndCircuitFileInTheFolder) {
  ScratchDir dir;
  const std::string circuit = quarter_wave_text(70.71, 0.25, 100.0);
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  ASSERT_TRUE(read("EXERCISE Inline\nCIRCUIT BEGIN\n" + circuit + "CIRCUIT END\nGOAL VSWR ON LINE 2 <= 2\n", ex, faults))
      << faults[0];
  EXPECT_EQ(ex.CIRCUIT_SOURCE, EXF::SOURCE::INLINE);
  EXPECT_EQ(ex.CIRCUIT->NLINES, 2);
  EXPECT_FLOAT_EQ(ex.CIRCUIT->ZCHAR(2), 70.71f);

  std::filesystem::create_directory("class");
  write_whole_file("class/qw.kvx", circuit);
  write_whole_file("class/task.kex", "EXERCISE From a file\nCIRCUIT FILE qw.kvx\nGOAL VSWR ON LINE 1 <= 1.1\n");
  // The circuit file's name "qw.kvx" is found beside the exercise file, in "class", not in the
  // working folder.
  ASSERT_TRUE(EXF::READ_FILE("class/task.kex", ex, faults)) << faults[0];
  EXPECT_EQ(ex.CIRCUIT_SOURCE, EXF::SOURCE::FILE);
  EXPECT_FLOAT_EQ(ex.CIRCUIT->LENGTH(1), 0.5f);

  // The same exercise without its folder (as a link carries it): the circuit file's lines
  // inline in place of its name, every other line as written.
  EXPECT_EQ(ex.SELF_CONTAINED,
            "EXERCISE From a file\nCIRCUIT BEGIN\n" + circuit + "CIRCUIT END\nGOAL VSWR ON LINE 1 <= 1.1\n");
  // The self-contained text must read with no folder at all and give the same circuit values and
  // goals as the file it came from.
  EXF::EXERCISE alone;
  ASSERT_TRUE(read(ex.SELF_CONTAINED, alone, faults)) << faults[0];
  EXPECT_EQ(alone.CIRCUIT_SOURCE, EXF::SOURCE::INLINE);
  EXPECT_FLOAT_EQ(alone.CIRCUIT->LENGTH(1), 0.5f);
  EXPECT_FLOAT_EQ(alone.CIRCUIT->ZCHAR(2), 70.71f);
  EXPECT_EQ(alone.GOALS.size(), ex.GOALS.size());
}

TEST_F(ExerciseFile, TheCircuitInMemoryStaysAsItWas) {
  bool found = false;
  // A built-in circuit is loaded and solved so that its title, line count and a solved wave can be
  // compared after the exercise reads below.
  TL::USE_A_BUILT_IN_CIRCUIT(found, 4);
  ASSERT_TRUE(found);
  EXPECT_FALSE(TL::SOLVE());
  const cplx wave = TL::VWAVES(1);
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  ASSERT_TRUE(read("EXERCISE Other\nCIRCUIT TEMPLATE 13\n", ex, faults));
  // Both a template read and a failing inline circuit must leave the solver's global circuit
  // untouched.
  EXPECT_FALSE(read("EXERCISE Bad\nCIRCUIT BEGIN\nNUMBER OF TRANSMISSION LINES:    xx\nCIRCUIT END\n", ex, faults));
  EXPECT_EQ(TL::NLINES, 3);
  EXPECT_TRUE(TL::TITLE(1) == "Quarter-wave transformer.");
  EXPECT_EQ(TL::VWAVES(1), wave);
}

// Each faulty file: its line and a word of the message; the reader goes on.
struct Faulty {
  // Names the case in each failure message.
  const char* what;
  std::string text;
  // The line number, counting from 1, expected in the fault's "Line N: " prefix.
  int line;
  // A piece of text the fault message must contain.
  const char* says;
};

TEST_F(ExerciseFile, RefusesFaultsWithTheirLineNumbers) {
  const std::string bad_circuit =
      "CM t\nCM\nCM\nFREQUENCY:" + e15(300.0) + " MHZ.\nNUMBER OF TRANSMISSION LINES:    1\n"
      "LINE     IMPEDANCE      SPEED           LENGTH           TYPE\n    1   fifty\n";
  const std::vector<Faulty> table = {
      {"unknown keyword", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOLA VSWR ON LINE 1 <= 2\n", 3, "GOLA"},
      {"missing title", "CIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= 2\n", 1, "EXERCISE"},
      {"empty title", "EXERCISE\nCIRCUIT TEMPLATE 1\n", 1, "title"},
      {"second title", "EXERCISE A\nEXERCISE B\nCIRCUIT TEMPLATE 1\n", 2, "second"},
      {"goal on a line the circuit lacks", "EXERCISE T\nCIRCUIT TEMPLATE 1\n\nGOAL VSWR ON LINE 4 <= 2\n", 4,
       "no line #4"},
      {"port on a line the circuit lacks", "EXERCISE T\nCIRCUIT TEMPLATE 1\nASK IMPEDANCE AT 02i WITHIN 1 %\n", 3,
       "no port 02i"},
      {"load the circuit lacks", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL POWER TO LOAD 2 >= 1 W\n", 3, "no load #2"},
      {"range with lo > hi", "EXERCISE T\nCIRCUIT TEMPLATE 1\nVARY LOAD 1 R 300 100\n", 3, "lo must not be above hi"},
      {"bad port name", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL REFLECTION AT 01x <= 0.1\n", 3, "not a port"},
      {"port without a number", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL REFLECTION AT input <= 0.1\n", 3, "not a port"},
      {"inline circuit with a fault", "EXERCISE T\n# the circuit\nCIRCUIT BEGIN\n" + bad_circuit + "CIRCUIT END\n", 3,
       "LINE 7 HOLDS A VALUE THAT IS NOT A NUMBER"},
      {"inline circuit without end", "EXERCISE T\nCIRCUIT BEGIN\nCM x\n", 2, "no CIRCUIT END"},
      {"no circuit", "EXERCISE T\nTEXT nothing\n", 2, "no circuit"},
      {"two circuits", "EXERCISE T\nCIRCUIT TEMPLATE 1\nCIRCUIT TEMPLATE 2\n", 3, "already"},
      {"template out of range", "EXERCISE T\nCIRCUIT TEMPLATE 20\n", 2, "1 to 19"},
      {"circuit file out of the folder", "EXERCISE T\nCIRCUIT FILE ../secret.kvx\n", 2, "without a folder"},
      {"circuit file missing", "EXERCISE T\nCIRCUIT FILE none.kvx\n", 2, "cannot be read"},
      {"goal without op", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 = 2\n", 3, "<= or >="},
      {"goal value not a number", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= two\n", 3,
       "not a number"},
      {"wrong unit", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= 2 dB\n", 3, "not a unit"},
      {"band going down", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL VSWR ON LINE 1 <= 2 FROM 300 TO 200 MHz\n", 3,
       "band"},
      {"impedance as a goal", "EXERCISE T\nCIRCUIT TEMPLATE 1\nGOAL IMPEDANCE AT 01i <= 2\n", 3, "complex"},
      {"question without tolerance", "EXERCISE T\nCIRCUIT TEMPLATE 1\nASK VSWR ON LINE 1\n", 3, "WITHIN"},
      {"keep of nothing known", "EXERCISE T\nCIRCUIT TEMPLATE 1\nKEEP EVERYTHING\n", 3, "cannot be kept"},
      {"vary twice", "EXERCISE T\nCIRCUIT TEMPLATE 1\nVARY FREQUENCY 1 2\nVARY FREQUENCY 3 4\n", 4,
       "varied already"},
      {"solution neither", "EXERCISE T\nCIRCUIT TEMPLATE 1\nSOLUTION MAYBE\n", 3, "SHOWN or HIDDEN"},
      {"text too long", "EXERCISE T\nCIRCUIT TEMPLATE 1\nTEXT " + std::string(81, 'x') + "\n", 3, "80"},
  };
  // Each case reads into a fresh exercise and fault list, so no fault carries over from the case
  // before.
  for (const Faulty& f : table) {
    EXF::EXERCISE ex;
    std::vector<std::string> faults;
    EXPECT_FALSE(read(f.text, ex, faults)) << f.what;
    ASSERT_FALSE(faults.empty()) << f.what;
    const std::string prefix = "Line " + std::to_string(f.line) + ": ";
    bool found = false;
    // rfind(prefix, 0) == 0 tests that the message starts with the prefix. Any one of the messages
    // may match, not only the first.
    for (const std::string& m : faults) found = found || (m.rfind(prefix, 0) == 0 && m.find(f.says) != std::string::npos);
    EXPECT_TRUE(found) << f.what << ": " << faults[0];
    // A refused exercise is left with no circuit, even when the circuit itself read well and only
    // a later line failed.
    EXPECT_FALSE(ex.CIRCUIT) << f.what;
  }
}

TEST_F(ExerciseFile, FindsEveryFaultNotOnlyTheFirst) {
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  EXPECT_FALSE(read("EXERCISE T\nCIRCUIT TEMPLATE 1\nFOO\nGOAL VSWR ON LINE 9 <= 1\nBAR\n", ex, faults));
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].substr(0, 8), "Line 3: ");
  EXPECT_EQ(faults[1].substr(0, 8), "Line 5: ");
  EXPECT_EQ(faults[2].substr(0, 8), "Line 4: ");
}

// Published FNV-1a 64-bit test vectors.
TEST(NameDraws, HashIsFnv1a) {
  // FNV-1a starts from the 64-bit offset basis and, for each byte, XORs it in and then multiplies
  // by the FNV prime.
  EXPECT_EQ(EXF::FNV1A(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(EXF::FNV1A("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(EXF::FNV1A("foobar"), 0x85944171f73967e8ull);
}

TEST(NameDraws, ValuesInTheRangeToThreeDigits) {
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.5, 10.0f, 20.0f), 15.0f);
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.123456, 0.0f, 1000.0f), 123.0f);
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.123456, 0.0f, 1.0f), 0.123f);
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.5, -60.0f, -40.0f), -50.0f);
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.0, -50.0f, 50.0f), -50.0f);
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.999999, 100.0f, 399.9f), 399.9f);  // rounded to 400, kept in range
  EXPECT_FLOAT_EQ(EXF::VALUE_IN_RANGE(0.5, 0.0f, 0.0f), 0.0f);
}

TEST(NameDraws, SameNameSameValuesDifferentNamesDiffer) {
  start_model();
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  ASSERT_TRUE(EXF::READ("EXERCISE Stub\nCIRCUIT TEMPLATE 10\nVARY LOAD 1 R 25 100\nVARY LOAD 1 X -50 50\n"
                        "VARY LINE 2 LENGTH 0.1 0.4\n",
                        "", ex, faults));
  // A set of each student's whole value list: three distinct entries after the loop show that the
  // three names drew three different lists.
  std::set<std::vector<float>> seen;
  for (const char* name : {"Anna Smith", "Bob Jones", "Chen Wei"}) {
    std::vector<float> values;
    for (const EXF::VARIED_PROPERTY& v : ex.VARIED) {
      const float x = EXF::DRAWN_VALUE(ex, v, name);
      EXPECT_GE(x, v.LOW);
      EXPECT_LE(x, v.HIGH);
      // Three significant digits: 100 times the value over its decade is whole.
      const double decade = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 2.0);
      EXPECT_NEAR(x / decade, std::round(x / decade), 1e-3) << x;
      EXPECT_EQ(x, EXF::DRAWN_VALUE(ex, v, name));  // again, the same
      values.push_back(x);
    }
    // Case and blanks do not make another student.
    EXPECT_EQ(EXF::DRAWN_VALUE(ex, ex.VARIED[0], name),
              EXF::DRAWN_VALUE(ex, ex.VARIED[0], "  " + EXF::NORMAL_NAME(name) + " "));
    seen.insert(values);
  }
  EXPECT_EQ(seen.size(), 3u);
  // NORMAL_NAME trims the ends, folds inner blanks and tabs to one blank, and upper-cases the
  // name.
  EXPECT_EQ(EXF::NORMAL_NAME("  anna \t smith "), "ANNA SMITH");

  auto circuit = std::make_unique<TL::CIRCUIT_VALUE>();
  EXF::STUDENT_CIRCUIT(ex, "Anna Smith", *circuit);
  EXPECT_EQ(circuit->ZLOAD(1).real(), EXF::DRAWN_VALUE(ex, ex.VARIED[0], "Anna Smith"));
  // The load's value is set in two places, both the load list and the variable load's own entry,
  // and the two must agree.
  EXPECT_EQ(circuit->ZLOADVAR(1).ZLOAD(1), circuit->ZLOAD(1));
  EXPECT_EQ(circuit->LENGTH(2), EXF::DRAWN_VALUE(ex, ex.VARIED[2], "Anna Smith"));
}

TEST(ExerciseKeeps, KeptAndVariedPropertiesAreRefused) {
  start_model();
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  ASSERT_TRUE(EXF::READ("EXERCISE K\nCIRCUIT TEMPLATE 10\nKEEP GENERATOR, LINE 1, LINE 3 LENGTH\n"
                        "VARY LOAD 1 X -5 5\nVARY FREQUENCY 290 310\n",
                        "", ex, faults));
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::GENERATOR, 0));
  // KEEPS also answers true for what the exercise varies (the frequency and load 1), so a student
  // cannot change those either.
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::FREQUENCY, 0));  // varied
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::LOAD, 1));        // varied
  EXPECT_FALSE(EXF::KEEPS(ex, EXF::KEPT::LOAD, 2));
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::LINE_LENGTH, 1));  // the whole line kept
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::LINE_IMPEDANCE, 1));
  EXPECT_TRUE(EXF::KEEPS(ex, EXF::KEPT::LINE_LENGTH, 3));
  EXPECT_FALSE(EXF::KEEPS(ex, EXF::KEPT::LINE_IMPEDANCE, 3));
  EXPECT_FALSE(EXF::KEEPS(ex, EXF::KEPT::LINE_LENGTH, 2));
  EXPECT_EQ(EXF::REFUSAL_TEXT(EXF::KEPT::LINE_LENGTH, 3), "This exercise keeps the length of line #3.");
}

TEST(AnswerComments, NameTheStudentAndReadBack) {
  EXF::EXERCISE ex;
  ex.TITLE = "Single-stub matching";
  // The name is trimmed before it is written. The third line counts goals met out of the total:
  // here 1 of 2.
  const std::vector<std::string> lines = EXF::ANSWER_COMMENTS(ex, " Anna Smith ", 1, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "CM KORVEX EXERCISE: Single-stub matching");
  EXPECT_EQ(lines[1], "CM STUDENT: Anna Smith");
  EXPECT_EQ(lines[2], "CM GOALS MET: 1 OF 2");
  // The student line is found with any case in its "CM STUDENT:" label and with CR-LF line ends,
  // and the name is trimmed.
  EXPECT_EQ(EXF::STUDENT_NAME_IN("CM t\nCM\nCM\nCM KORVEX EXERCISE: x\r\ncm student:  Bo Li \r\nFREQUENCY:\n"), "Bo Li");
  // With no student line, the result is an empty name.
  EXPECT_EQ(EXF::STUDENT_NAME_IN("CM t\nFREQUENCY:\n"), "");
  // A name cannot break its record.
  EXPECT_EQ(EXF::ANSWER_COMMENTS(ex, "Eve\nFREQUENCY: 1", 0, 0)[1], "CM STUDENT: Eve FREQUENCY: 1");
}

TEST(AnswerComments, AnAnswerFileReadsBackAsTheCircuitWithTheStudentsName) {
  ScratchDir dir;
  start_model();
  bool found = false;
  TL::USE_A_BUILT_IN_CIRCUIT(found, 10);
  EXF::EXERCISE ex;
  ex.TITLE = "Single-stub matching";
  std::string fault;
  // The answer comments are handed to the circuit writer as extra comment lines, written after the
  // circuit's own title comment.
  ASSERT_TRUE(CIRCUIT_FILE::WRITE("answer.kvx", fault, EXF::ANSWER_COMMENTS(ex, "Anna Smith", 2, 2))) << fault;
  const std::string text = read_whole_file("answer.kvx");
  // 33 is the length of "CM Single-stub matching problem." plus its newline.
  EXPECT_EQ(text.substr(0, 33), "CM Single-stub matching problem.\n");
  EXPECT_EQ(EXF::STUDENT_NAME_IN(text), "Anna Smith");
  // The model is zeroed so that the lines and title checked next can only have come from reading
  // the answer file back.
  TL::ZERO_TL_DATA();
  std::string pages;
  // The extra comment lines must not stop the circuit reader. On a failure, pages carries its
  // message.
  ASSERT_TRUE(CIRCUIT_FILE::READ(text, "answer.kvx", pages)) << pages;
  EXPECT_EQ(TL::NLINES, 3);
  EXPECT_TRUE(TL::TITLE(1) == "Single-stub matching problem.");
}

}  // namespace
