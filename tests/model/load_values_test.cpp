/*
 * Checks the load records and the Touchstone reader that fills them. A constant load returns its
 * stored impedance at any frequency. A table is interpolated linearly in impedance and held at its
 * first and last points, and an empty table falls back to the constant. The reader tests cover the
 * option line, comments and extra columns, three-line records of three-port files, and errors that
 * must leave the previous table untouched. They also cover name lookup and a set of real fixture
 * files, each checked by point count, frequency range and first impedance.
 */
#include "model/load_values.h"

#include <gtest/gtest.h>

using namespace LOAD_VALUES;

namespace {

TEST(LoadValues, ConstantLoadGivesItsStoredValue) {
  // After INITIALIZE_LOADS, load 3 is constant at 50 + 0j with a blank file name and a 50 ohm
  // reference, as the later checks confirm.
  INITIALIZE_LOADS();
  cplx z;
  FIND_SNP_LOAD_VALUE(123.0f, 3, z);
  EXPECT_EQ(z, cplx(50.0f, 0.0f));
  SET_SNP_LOAD_VALUE(3, cplx(73.0f, 42.5f));
  // The frequency is ignored for a constant load, so 123 MHz and 1 MHz give the same value.
  FIND_SNP_LOAD_VALUE(1.0e6f, 3, z);
  EXPECT_EQ(z, cplx(73.0f, 42.5f));
  EXPECT_TRUE(ZLOADVAR(3).SNP_FILE_NAME.is_blank());
  EXPECT_EQ(ZLOADVAR(3).R_REFERENCE, 50.0f);
}

TEST(LoadValues, TableIsInterpolatedInImpedanceAndHeldAtItsEnds) {
  INITIALIZE_LOADS();
  LOAD_RECORD& r = ZLOADVAR(2);
  // Clearing CONSTANT_LOAD makes the lookup use the first SNP_COUNT entries of the 1-based FREQMHZ
  // and ZLOAD arrays.
  r.CONSTANT_LOAD = false;
  r.SNP_COUNT = 3;
  r.FREQMHZ(1) = 100.0f;
  r.FREQMHZ(2) = 200.0f;
  r.FREQMHZ(3) = 300.0f;
  r.ZLOAD(1) = cplx(50.0f, 0.0f);
  r.ZLOAD(2) = cplx(100.0f, 10.0f);
  r.ZLOAD(3) = cplx(40.0f, -20.0f);
  struct Case {
    float f;
    cplx z;
  };
  // At 150 MHz the fraction is 0.5: 50 + 0.5 (100 - 50) = 75 and 0 + 0.5 (10) = 5. At 275 MHz it
  // is 0.75: 100 + 0.75 (40 - 100) = 55 and 10 + 0.75 (-30) = -12.5.
  const Case cases[] = {
      {50.0f, cplx(50.0f, 0.0f)},     // below the table: first point
      {100.0f, cplx(50.0f, 0.0f)},
      {150.0f, cplx(75.0f, 5.0f)},    // halfway between points 1 and 2
      {200.0f, cplx(100.0f, 10.0f)},
      {275.0f, cplx(55.0f, -12.5f)},  // three quarters from point 2 to 3
      {300.0f, cplx(40.0f, -20.0f)},
      {900.0f, cplx(40.0f, -20.0f)},  // above the table: last point
  };
  for (const Case& c : cases) {
    cplx z;
    FIND_SNP_LOAD_VALUE(c.f, 2, z);
    EXPECT_FLOAT_EQ(z.real(), c.z.real()) << c.f;
    EXPECT_FLOAT_EQ(z.imag(), c.z.imag()) << c.f;
  }
}

TEST(LoadValues, EmptyTableFallsBackToTheConstant) {
  INITIALIZE_LOADS();
  // A table flag with zero points must not read an empty table; the constant set on the next lines
  // is returned instead.
  ZLOADVAR(1).CONSTANT_LOAD = false;
  ZLOADVAR(1).SNP_COUNT = 0;
  SET_SNP_LOAD_VALUE(1, cplx(25.0f, 5.0f));
  cplx z;
  FIND_SNP_LOAD_VALUE(100.0f, 1, z);
  EXPECT_EQ(z, cplx(25.0f, 5.0f));
}

}  // namespace

//----------------------------------------------------------------------------
// Touchstone files
//----------------------------------------------------------------------------

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <complex>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

// The reader as the program uses it: its message, when it has one, shown (here on
// standard error, where the message pages go without a window).
void READ_SNP_FILE(int32_t k, int32_t& err) {
  // The three-argument reader hands its message back in a string instead of printing it; this
  // wrapper prints that string so tests can capture it.
  std::string why;
  LOAD_VALUES::READ_SNP_FILE(k, err, why);
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
}

// Reads text written to a file of the given name into load 1; returns the error flag.
int32_t read_snp(const std::string& name, const std::string& text, std::string* messages = nullptr) {
  write_whole_file(name, text);
  ZLOADVAR(1).SNP_FILE_NAME = name;
  // The 99 is neither 0 nor -1, so a reader that never set the flag would fail either expectation.
  int32_t err = 99;
  ::testing::internal::CaptureStderr();
  READ_SNP_FILE(1, err);
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (messages != nullptr) *messages = said;
  return err;
}

class Touchstone : public ::testing::Test {
 protected:
  void SetUp() override { INITIALIZE_LOADS(); }
  ScratchDir dir_;
};

TEST_F(Touchstone, OptionLineExamples) {
  // 75 (1.2 + 0.1j) / (0.8 - 0.1j) = 75 (0.95 + 0.2j) / 0.65
  ASSERT_EQ(read_snp("a.s1p", "# MHZ S RI R 75\n100 0.2 0.1\n"), 0);
  // This is a reference to load 1, so after each later read it shows the table that read left.
  const LOAD_RECORD& r = ZLOADVAR(1);
  EXPECT_EQ(r.SNP_COUNT, 1);
  EXPECT_FLOAT_EQ(r.FREQMHZ(1), 100.0f);
  EXPECT_FLOAT_EQ(r.S11(1).real(), 0.2f);
  EXPECT_FLOAT_EQ(r.S11(1).imag(), 0.1f);
  EXPECT_FLOAT_EQ(r.R_REFERENCE, 75.0f);
  EXPECT_NEAR(r.ZLOAD(1).real(), 75.0 * 0.95 / 0.65, 1e-4);
  EXPECT_NEAR(r.ZLOAD(1).imag(), 75.0 * 0.2 / 0.65, 1e-4);

  struct Case {
    const char* optionLine;
    float mhz;     // what 2 in the file's unit is in MHz
    cplx s11;      // what "0.5 90" means in the file's format
    float r;
  };
  // Every case reads the data line "2 0.5 90". A bare "#" gives GHz with magnitude and angle, so
  // 0.5 at 90 degrees is 0.5j. With RI the pair is taken as 0.5 + 90j. With dB, 0.5 dB is a
  // magnitude of 1.0592537. With HZ, 2 Hz is 2e-6 MHz.
  const Case cases[] = {
      {"#", 2000.0f, cplx(0.0f, 0.5f), 50.0f},                 // GHz, S, MA, 50 ohm
      {"# HZ RI R 50", 2.0e-6f, cplx(0.5f, 90.0f), 50.0f},
      {"#MHZ", 2.0f, cplx(0.0f, 0.5f), 50.0f},                 // no blank after "#" is still MHz
      {"# khz s db r 25", 0.002f, cplx(0.0f, 1.0592537f), 25.0f},  // 10^(0.5/20) at 90 degrees
      {"# GHz S RI R 50 Z", 2000.0f, cplx(0.5f, 90.0f), 50.0f},  // after R nothing is looked at
      {"  #\tMHz\tS\tMA\tR\t60", 2.0f, cplx(0.0f, 0.5f), 60.0f},   // indented, tab-separated
      {"# ! GHz comment RI R 75", 2000.0f, cplx(0.0f, 0.5f), 50.0f},  // a comment is not options
  };
  for (const Case& c : cases) {
    ASSERT_EQ(read_snp("b.s1p", std::string(c.optionLine) + "\n2 0.5 90\n"), 0) << c.optionLine;
    EXPECT_FLOAT_EQ(r.FREQMHZ(1), c.mhz) << c.optionLine;
    EXPECT_NEAR(r.S11(1).real(), c.s11.real(), 1e-6f) << c.optionLine;
    EXPECT_NEAR(r.S11(1).imag(), c.s11.imag(), 1e-5f) << c.optionLine;
    EXPECT_FLOAT_EQ(r.R_REFERENCE, c.r) << c.optionLine;
  }
}

TEST_F(Touchstone, DataAmongCommentsBlankLinesAndNoise) {
  // The lines end in CRLF, use commas and tabs, and carry S2P columns beyond S11. The line after
  // the noise heading, whose frequency 150 falls below the last point's 200, is expected not to
  // count as a point.
  const std::string text =
      "! header\r\n\r\n   ! indented comment\r\n# MHz S RI R 50\r\n"
      "100, 0.1, 0.0 ! first point\r\n\r\n! between points\r\n"
      "\t200\t0.2\t0.0\t9 9 9 9 9 9\r\n"
      "! NOISE PARAMETERS\r\n150 1.5 0.3 20 0.4\r\n";
  ASSERT_EQ(read_snp("c.s2p", text), 0);
  const LOAD_RECORD& r = ZLOADVAR(1);
  EXPECT_EQ(r.SNP_COUNT, 2);
  EXPECT_FLOAT_EQ(r.FREQMHZ(2), 200.0f);
  EXPECT_FLOAT_EQ(r.S11(2).real(), 0.2f);
  // 50 (1.2 / 0.8)
  EXPECT_FLOAT_EQ(r.ZLOAD(2).real(), 75.0f);
}

TEST_F(Touchstone, ThreePortRecordsComeInThrees) {
  // Each record is a frequency line with six numbers and two continuation lines. Only the leading
  // pair, 0.1 + 0j, is S11.
  std::string text = "# GHz S RI R 50\n";
  for (int i = 1; i <= 10; ++i) {
    text += std::to_string(i) + " 0.1 0 0 0 0 0\n  0 0 0 0 0 0\n  0 0 0 0 0 0\n";
  }
  ASSERT_EQ(read_snp("d.s3p", text), 0);
  EXPECT_EQ(ZLOADVAR(1).SNP_COUNT, 10);
  // Ten records at 1 to 10 GHz in a GHz file, so the last is 10000 MHz.
  EXPECT_FLOAT_EQ(ZLOADVAR(1).FREQMHZ(10), 10000.0f);

  std::string said;
  // Cutting at the last continuation line leaves 29 lines, which is not a multiple of three.
  text.erase(text.rfind("  0 0 0"));  // 29 records
  EXPECT_EQ(read_snp("e.s3p", text, &said), -1);
  EXPECT_NE(said.find("Fatal error: defective S3P file."), std::string::npos);
}

TEST_F(Touchstone, ErrorsKeepThePreviousTable) {
  // This two-point, 50 ohm table is what every failing case below must leave in place.
  ASSERT_EQ(read_snp("good.s1p", "# MHz S RI R 50\n100 0.2 0\n200 0.2 0\n"), 0);
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  // The cases are: data with no option line; an empty file; Z parameters; a third line with a
  // non-number; S11 = 1, which makes 1 - S11 zero; R with no value; extensions other than s1p, s2p
  // and s3p; and a file of bytes that are not text.
  const Case cases[] = {
      {"f.s1p", "! only comments\n100 0.2 0.1\n", "Error: the options line must be options starting with \"#\"."},
      {"g.s1p", "", "Error: the options line must be options starting with \"#\"."},
      {"h.s1p", "# MHz Z MA R 75\n100 0.99 -4\n", "Error: BANDIVO can only read S parameters in an SNP file."},
      {"i.s1p", "# MHz S RI R 50\n100 0.2 0.1\n200 0.2 oops\n", "Error: line 3 of the file i.s1p does not begin with three numbers."},
      {"j.s1p", "# MHz S RI R 50\n100 0.2 0.1\n200 1.0 0.0\n", "Fatal error in translating S11 into impedance."},
      {"k.s1p", "# MHz S RI R\n100 0.2 0.1\n", "Error: no reference resistance after R in the file k.s1p"},
      {"load.txt", "# MHz S RI R 50\n100 0.2 0.1\n", "Fatal error: KORVEX can read only S1P, S2P, and S3P files."},
      {"x.s4p", "# MHz S RI R 50\n100 0.2 0.1\n", "Fatal error: KORVEX can read only S1P, S2P, and S3P files."},
      {"noextension", "# MHz S RI R 50\n100 0.2 0.1\n", "Fatal error: KORVEX can read only S1P, S2P, and S3P files."},
      {"l.s1p", "\x7f\x45\x4c\x46\x02\x01\x01\n\x00\x00garbage\n", "Error: the options line must be options starting with \"#\"."},
  };
  for (const Case& c : cases) {
    std::string said;
    EXPECT_EQ(read_snp(c.name, c.text, &said), -1) << c.name;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(ZLOADVAR(1).SNP_COUNT, 2) << c.name;
    EXPECT_FLOAT_EQ(ZLOADVAR(1).FREQMHZ(2), 200.0f) << c.name;
    EXPECT_FLOAT_EQ(ZLOADVAR(1).R_REFERENCE, 50.0f) << c.name;
  }
  // A name that is no file, or a folder.
  std::filesystem::create_directory("folder.s1p");
  // A missing file and a directory both fail to open, with flag -1 and the old table kept.
  for (const char* name : {"missing.s1p", "folder.s1p"}) {
    ZLOADVAR(1).SNP_FILE_NAME = name;
    int32_t err = 0;
    ::testing::internal::CaptureStderr();
    READ_SNP_FILE(1, err);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(std::string("Error: cannot open the file ") + name),
              std::string::npos);
    EXPECT_EQ(err, -1);
    EXPECT_EQ(ZLOADVAR(1).SNP_COUNT, 2) << name;
  }
  // More frequencies than a table holds, in each kind of file (a three-port's in threes).
  for (int32_t ports = 1; ports <= 3; ++ports) {
    std::string text = "# MHz S RI R 50\n";
    // Each file has one frequency more than MAX_SNP_POINTS. In the three-port file, each frequency
    // gets two extra lines so that its records still come in threes.
    for (int32_t i = 1; i <= MAX_SNP_POINTS + 1; ++i) {
      text += std::to_string(i) + " 0.1 0\n";
      if (ports == 3) text += " 0 0\n 0 0\n";
    }
    // The name's digit sets both the extension and the file kind named in the message, for example
    // big.s2p and S2P.
    const std::string name = "big.s" + std::to_string(ports) + "p", kind = "S" + std::to_string(ports) + "P";
    std::string said;
    EXPECT_EQ(read_snp(name, text, &said), -1) << name;
    EXPECT_NE(said.find("Error: too many frequenies in the " + kind + " file."), std::string::npos) << said;
    EXPECT_EQ(ZLOADVAR(1).SNP_COUNT, 2) << name;
  }
}

// A name as a circuit file may hold it, right-aligned in its 20 columns.
TEST_F(Touchstone, ANameIsReadWhateverItsAlignment) {
  write_whole_file("bfu520.s2p", "# MHz S RI R 50\n100 0.2 0\n");
  // The name is padded with leading blanks to 20 columns, as a circuit file stores it; the read
  // must still succeed.
  ZLOADVAR(1).SNP_FILE_NAME = "          bfu520.s2p";
  int32_t err = 9;
  READ_SNP_FILE(1, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(ZLOADVAR(1).SNP_FILE_NAME.trimmed(), "bfu520.s2p");
}

TEST_F(Touchstone, ANameIsFoundWhateverItsCaseAndDots) {
  ASSERT_EQ(read_snp("Amp.V1.2.S1P", "# MHz S RI R 50\n100 0.2 0\n"), 0);
  // The file was written with capitals and several dots; the lower-case name must still find it.
  ZLOADVAR(1).SNP_FILE_NAME = "amp.v1.2.s1p";
  int32_t err = 9;
  READ_SNP_FILE(1, err);
  EXPECT_EQ(err, 0);
}

// The first impedance of each file as the folder's README gives it, computed there
// independently as R (1 + S11) / (1 - S11).
TEST(TouchstoneFiles, RealFilesRead) {
  struct Case {
    const char* file;
    int32_t points;
    double firstMHz, lastMHz;
    double zre, zim;
  };
  // Each case lists the file, its point count, its first and last frequency in MHz, and the real
  // and imaginary parts of the first impedance.
  const Case cases[] = {
      {"ex_8.s1p", 1, 2, 2, 196.076, -367.119},
      {"hfss2019r2_test_multiport.s1p", 5, 900, 1100, 49.8367, 0.0},
      {"short_10ps_10g_40g.s1p", 4, 10000, 40000, 0.0, 36.3271},
      {"ro_1.s1p", 201, 500000, 750000, 50.3212, -21.6888},
      {"ex_18.s2p", 2, 2000, 22000, 25.0268, -213.794},
      {"Example19.s2p", 2, 2000, 22000, 25.0268, -213.794},
      {"ntwk_noise.s2p", 11, 1000, 2000, 50.0, 0.0},
      {"thru_noise_crlf.s2p", 4, 1000, 100000, 50.0, 0.0},
      {"RS_ZVR_1.20_beta_f.s2p", 1, 0.001, 0.001, 4.90469e-05, -41.9542},
      {"ind.s2p", 10, 1000, 10000, 54.0963, 5.43816},
      {"BFU520_05V0_010mA_NF_SP.s2p", 37, 400, 2000, 24.0532, -36.2294},
      {"awr_tlinp.s2p", 201, 10, 1000, 50.0051, -0.556221},
      {"Clarity_example.S2P", 40, 50, 2000, 50.1502, 1.01469},
      {"designer_wilkinson_splitter.s3p", 1, 1000, 1000, 50.0, 0.0},
      {"circuit_vi_Coaxial_T.s3p", 3, 10, 100, 27.1776, 10.1427},
  };
  INITIALIZE_LOADS();
  for (const Case& c : cases) {
    // A fresh scratch directory per case lets the same short name be copied again, since copy_file
    // refuses an existing target by default.
    ScratchDir dir;
    // Names are stored in 20 characters: copy each file under a short name, keeping
    // its extension as written.
    const std::filesystem::path source = fixture_path(std::string("touchstone/") + c.file);
    // The extension keeps its case, so an .S2P fixture becomes t.S2P.
    const std::string shortName = "t" + source.extension().string();
    std::filesystem::copy_file(source, shortName);
    ZLOADVAR(2).SNP_FILE_NAME = shortName;
    int32_t err = 9;
    READ_SNP_FILE(2, err);
    ASSERT_EQ(err, 0) << c.file;
    const LOAD_RECORD& r = ZLOADVAR(2);
    EXPECT_EQ(r.SNP_COUNT, c.points) << c.file;
    // Frequencies must agree to one part in a million of the expected value.
    EXPECT_NEAR(r.FREQMHZ(1), c.firstMHz, 1e-6 * c.firstMHz) << c.file;
    EXPECT_NEAR(r.FREQMHZ(r.SNP_COUNT), c.lastMHz, 1e-6 * c.lastMHz) << c.file;
    const std::complex<double> z(r.ZLOAD(1).real(), r.ZLOAD(1).imag()), expected(c.zre, c.zim);
    // The impedance error is measured as a complex distance, relative to the magnitude of the
    // expected impedance.
    EXPECT_LE(std::abs(z - expected), 1e-4 * std::abs(expected)) << c.file << ": " << z;
  }
}

TEST(TouchstoneFiles, ZParameterFileIsRefused) {
  INITIALIZE_LOADS();
  ScratchDir dir;
  // A one-port file of Z parameters at 75 ohm must be refused with flag -1.
  std::filesystem::copy_file(fixture_path("touchstone/ex_9_zparam_R75.s1p"), "z.s1p");
  ZLOADVAR(1).SNP_FILE_NAME = "z.s1p";
  int32_t err = 0;
  ::testing::internal::CaptureStderr();
  READ_SNP_FILE(1, err);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error: BANDIVO can only read S parameters in an SNP file."),
            std::string::npos);
  EXPECT_EQ(err, -1);
}

}  // namespace
