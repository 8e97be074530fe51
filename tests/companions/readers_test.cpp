// The companions' readers: the files KORVEX writes read back as written, and every kind
// of damage reported with the file and the line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companions/chart_file.h"
#include "companions/drawing_records.h"
#include "companions/plot_data_file.h"

namespace {

const std::string SWEEP_HEADER =
    "SWEEP.MKU     \nCM\nCM KORVEX PROGRAM\nCM INPUT IMPEDANCE VS. FREQUENCY\nCM\n"
    "LERE  Resistance                              \nLEIM  Reactance                               \nCM\nCM\n"
    "XA    Frequency (MHz)\nYA  Impedance (ohms)                        \nXX      0.10000E+03 0.600E+03\n"
    "YX     -0.23570E+02 0.100E+03\nEN\n";

// An "LE" record followed by two letters gives the legend of the curve with that name: LERE
// becomes the legend of curve RE, with trailing blanks dropped.
TEST(PlotDataFile, SweepAsKorvexWritesIt) {
  const std::string text = SWEEP_HEADER +
                           "RE    0.1000000E+03  0.8000000E+02\nRE    0.6000000E+03  0.1000000E+03\n"
                           "IM    0.1000000E+03 -0.2357000E+02\nIM    0.6000000E+03  0.0000000E+00\n";
  PLOT_DATA_FILE::PlotData p;
  std::string error;
  ASSERT_TRUE(PLOT_DATA_FILE::READ(text, "SWEEP.MKU", p, error)) << error;
  EXPECT_EQ(p.xTitle, "Frequency (MHz)");
  EXPECT_EQ(p.yTitle, "Impedance (ohms)");
  EXPECT_TRUE(p.hasXRange && p.hasYRange);
  // The XX record gives the x range (100 to 600), and the YX record gives the y range (-23.57 to
  // 100).
  EXPECT_FLOAT_EQ(p.xLow, 100.0f);
  EXPECT_FLOAT_EQ(p.yHigh, 100.0f);
  // Two curves: RE first, then IM, each with two points.
  ASSERT_EQ(p.curves.size(), 2u);
  EXPECT_EQ(p.curves[0].legend, "Resistance");
  EXPECT_EQ(p.curves[1].name, "IM");
  // IM's first point is 100, -23.57.
  EXPECT_FLOAT_EQ(p.curves[1].y[0], -23.57f);
}

// The settings records between the legends and EN (TF, T2, XI, PI, LO and the rest) are accepted
// and make no curves.
TEST(PlotDataFile, VoltageGraphAsKorvexWritesIt) {
  // The header of the voltage graph: settings records, "LE" + "VZ" + the legend.
  const std::string text =
      "VZ.MKU        \nCM\nLEVZ  Voltage on line #    1\nCM\nTF 0\nXA Distance (cm)\nYA Voltage (volts)\nCM\nCM\n"
      "XX          0.00000      20.0\nYX            0.0       1.1\nCM\nCM\nT2                           \n"
      "T3                           \nXI       200.00           0.00000\nXM       1.0000    \n"
      "YI       100.00           0.00000\nYM       1.0000    \nPI    3    4\nZA    0\nGR    0\n"
      "SC    0 0   0.2000000E+02\nLF    1\nAS      0.73529    \nNO    0\nLO    0      1450.      1150.   200\n"
      "EY    0  0.0000000E+00  0.8163266E+00\nEN\nVZ    0.0000000E+00  0.5000000E+00\nVZ    0.2000000E+02  0.6000000E+00\n";
  PLOT_DATA_FILE::PlotData p;
  std::string error;
  ASSERT_TRUE(PLOT_DATA_FILE::READ(text, "VZ.MKU", p, error)) << error;
  // Only VZ records follow EN, so there is exactly one curve, named VZ, with the legend from LEVZ.
  ASSERT_EQ(p.curves.size(), 1u);
  EXPECT_EQ(p.curves[0].legend, "Voltage on line #    1");
  EXPECT_EQ(p.curves[0].x.size(), 2u);
  EXPECT_FLOAT_EQ(p.yHigh, 1.1f);
}

TEST(PlotDataFile, DamageIsReportedWithItsLine) {
  const struct {
    std::string text, message;
  } cases[] = {
      {SWEEP_HEADER + "RE    0.1E+03  abc\n", "line 15: a point needs two finite numbers."},
      {SWEEP_HEADER + "RE    0.1E+03  nan\n", "line 15: a point needs two finite numbers."},
      {SWEEP_HEADER + "RE    0.1E+03  1e39\n", "line 15: a point needs two finite numbers."},
      {SWEEP_HEADER + "RE 1 2 3\n", "line 15: a point needs two finite numbers."},
      {SWEEP_HEADER + "?? 1 2\n", "line 15: \"??\" is not the name of a curve."},
      {"X\nCM\nRE 1 2\n", "line 3: a data record before the \"EN\" that ends the header."},
      {"X\n#Q\n", "line 2: \"#Q\" is not a record of a plot data file."},
      {"X\nXX 1\nEN\nRE 1 2\n", "line 2: an axis range needs two finite numbers."},
      {"X\nCM\nRE 1 2\n", "line 3: a data record before"},
      {"X\nCM\n", "line 2: the header has no \"EN\" record."},
      {"X\nEN\n", "line 2: there are no points."},
      {"X\nLE\nEN\n", "line 2: a legend record names its curve with two letters after \"LE\"."},
  };
  for (const auto& c : cases) {
    PLOT_DATA_FILE::PlotData p;
    std::string error;
    // Every message begins with the file's name and then names the line.
    EXPECT_FALSE(PLOT_DATA_FILE::READ(c.text, "F.MKU", p, error)) << c.text;
    EXPECT_NE(error.find("The plot data file F.MKU, " + c.message), std::string::npos) << error;
  }
  std::string many = "X\nEN\n";
  for (char c = 'A'; c <= 'I'; ++c) many += std::string(1, c) + "A 1 2\n";
  PLOT_DATA_FILE::PlotData p;
  std::string error;
  EXPECT_FALSE(PLOT_DATA_FILE::READ(many, "F.MKU", p, error));
  EXPECT_NE(error.find("line 11: more than 8 curves."), std::string::npos) << error;
}

// The writer's fixed fields may touch ('XX',E17.5,E10.3 of a negative stop, 'YX' of a
// return-loss sweep): they are read by their columns; numbers a person writes with
// blanks between them are read too.
TEST(PlotDataFile, RangesAndPointsAreReadByTheirColumns) {
  // Each case gives an XX record, a YX record and one point, with the values expected from them.
  const struct {
    std::string xx, yx, point;
    float xLow, xHigh, yLow, yHigh, x, y;
  } cases[] = {
      {"XX      0.10000E+03 0.600E+03", "YX     -0.10679E+03-0.954E+01", "RE    0.1000000E+03 -0.1067900E+03",
       100.0f, 600.0f, -106.79f, -9.54f, 100.0f, -106.79f},
      {"XX     -0.10000E+03-0.500E+02", "YX     -0.40000E+02-0.100E+01", "RE   -0.5000000E+02 -0.1000000E+01",
       -100.0f, -50.0f, -40.0f, -1.0f, -50.0f, -1.0f},
      {"XX 0 100", "YX -3 2.5", "RE 50 -1.5", 0.0f, 100.0f, -3.0f, 2.5f, 50.0f, -1.5f},
  };
  for (const auto& c : cases) {
    // The smallest file that reads: a name line, a comment, both ranges, EN and one RE point.
    const std::string text = "F.MKU\nCM\n" + c.xx + "\n" + c.yx + "\nEN\n" + c.point + "\n";
    PLOT_DATA_FILE::PlotData p;
    std::string error;
    ASSERT_TRUE(PLOT_DATA_FILE::READ(text, "F.MKU", p, error)) << error;
    EXPECT_FLOAT_EQ(p.xLow, c.xLow) << c.xx;
    EXPECT_FLOAT_EQ(p.xHigh, c.xHigh) << c.xx;
    EXPECT_FLOAT_EQ(p.yLow, c.yLow) << c.yx;
    EXPECT_FLOAT_EQ(p.yHigh, c.yHigh) << c.yx;
    ASSERT_EQ(p.curves.size(), 1u);
    EXPECT_FLOAT_EQ(p.curves[0].x[0], c.x) << c.point;
    EXPECT_FLOAT_EQ(p.curves[0].y[0], c.y) << c.point;
  }
}

// A folder named as the file, and a file of binary bytes, are named as what they are.
TEST(PlotDataFile, FoldersAndGarbageAreSaidPlainly) {
  PLOT_DATA_FILE::PlotData p;
  std::string error;
  // KORVEX_TESTS_DIR names a folder, and the message says so instead of reporting a damaged file.
  EXPECT_FALSE(PLOT_DATA_FILE::READ_FILE(KORVEX_TESTS_DIR, p, error));
  EXPECT_EQ(error, "The plot data file " + std::string(KORVEX_TESTS_DIR) + " is a folder, not a file.");
  EXPECT_FALSE(PLOT_DATA_FILE::READ(std::string("X\n\x01\xFF junk\n"), "G.MKU", p, error));
  // Bytes that cannot be shown are written as \x escapes in the message.
  EXPECT_EQ(error, "The plot data file G.MKU, line 2: \"\\x01\\xFF\" is not a record of a plot data file.");
}

// A chart file as written: the aspect, SMITH with the Z/Y mode and grid density, the reference
// resistance, one file, and the CURVE record with the data file name and the title.
const std::string CHART =
    "KORVEX.BDV\nASPECT      0.1030000E+01\nSMITH         2    1\nRCHAR        0.500000E+02\nFILES         1\n"
    "CURVE KORVEX.GAM     Reflection coefficient                    1  1  0   0.1E+05\nINDEP     GHz\n";

TEST(ChartFile, AsKorvexWritesIt) {
  CHART_FILE::Chart c;
  std::string error;
  ASSERT_TRUE(CHART_FILE::READ_CHART(CHART, "KORVEX.BDV", c, error)) << error;
  // The first field of SMITH gives the Z/Y mode and the second the grid density.
  EXPECT_EQ(c.zyMode, 2);
  EXPECT_EQ(c.gridDensity, 1);
  EXPECT_FLOAT_EQ(c.rchar, 50.0f);
  EXPECT_FLOAT_EQ(c.aspect, 1.03f);
  EXPECT_EQ(c.dataFile, "KORVEX.GAM");
  EXPECT_EQ(c.title, "Reflection coefficient");
  // Each data row is a frequency, |G| and an angle in degrees: 0.5 at 90 degrees gives 0 + j0.5,
  // and 0.25 at -180 degrees gives -0.25 + j0.
  const std::string data = "! Reflection coefficient data calculated with KORVEX\n"
                           "  0.1000000E+03  0.5000000E+00  0.9000000E+02\n  0.2000000E+03  0.2500000E+00 -0.1800000E+03\n";
  ASSERT_TRUE(CHART_FILE::READ_DATA(data, "KORVEX.GAM", c, error)) << error;
  ASSERT_EQ(c.gamma.size(), 2u);
  EXPECT_NEAR(c.gamma[0].real(), 0.0f, 1e-6f);
  EXPECT_NEAR(c.gamma[0].imag(), 0.5f, 1e-6f);
  EXPECT_NEAR(c.gamma[1].real(), -0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(c.frequency[1], 200.0f);
}

TEST(ChartFile, DamageIsReportedWithItsLine) {
  // Replaces the first occurrence of `from` in a copy of CHART, which leaves the line numbers of
  // every other record unchanged.
  const auto chart_with = [](const std::string& from, const std::string& to) {
    std::string t = CHART;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    std::string text, message;
  } charts[] = {
      {chart_with("SMITH         2    1", "SMITH         3    1"), "line 3: the chart type is not 1"},
      {chart_with("SMITH         2    1", "SMITH         2    7"), "line 3: the grid density is not 1, 2 or 3."},
      {chart_with("SMITH         2    1", "SMITH         2"), "line 3: SMITH needs the chart type and the grid density."},
      {chart_with("0.500000E+02", "0.000000E+00"), "line 4: the reference resistance is not above 0 ohm."},
      {chart_with("0.500000E+02", "fifty"), "line 4: RCHAR needs one number."},
      {chart_with("ASPECT      0.1030000E+01", "ASPECT      0.1000000E+02"), "line 2: the aspect factor"},
      {chart_with("FILES         1", "FILES         2"), "line 5: the chart shows one curve: FILES must be 1."},
      {chart_with("INDEP", "OTHER"), "line 7: \"OTHER\" is not a record of a chart file."},
      {chart_with("CURVE KORVEX.GAM     Reflection coefficient                    1  1  0   0.1E+05\n", ""),
       "there is no CURVE record."},
  };
  for (const auto& c : charts) {
    CHART_FILE::Chart chart;
    std::string error;
    EXPECT_FALSE(CHART_FILE::READ_CHART(c.text, "K.BDV", chart, error));
    EXPECT_NE(error.find("The chart file K.BDV, "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  const struct {
    std::string text, message;
  } data[] = {
      {"100 0.5\n", "line 1: a point needs three numbers"},
      {"! c\n100 -0.5 0\n", "line 2: |G| is not between 0 and 1000."},
      {"100 0.5 400\n", "line 1: the angle is not between -360 and 360 degrees."},
      {"-1 0.5 0\n", "line 1: the frequency is below 0."},
      {"100 inf 0\n", "line 1: a point needs three numbers"},
      {"! only a comment\n", "has no points."},
  };
  for (const auto& c : data) {
    CHART_FILE::Chart chart;
    std::string error;
    EXPECT_FALSE(CHART_FILE::READ_DATA(c.text, "K.GAM", chart, error));
    EXPECT_NE(error.find("The data file K.GAM"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// CM lines are not records, so the nine lines give four records: a colour, a stroke, a text and a
// circle.
TEST(DrawingFile, RecordsAndDamage) {
  const std::string text = "CM\nCM \nCM\nSC BAR   7\nLI -1384  -980  1250  -980     0\n"
                           "CH -1768 -1052  8 S 0       100     \nCI   450     0  1500     0  1500    -1 \nCM\nCM\n";
  DRAWING_RECORDS::Drawing d;
  std::string error;
  ASSERT_TRUE(DRAWING_RECORDS::READ(text, "FILE1.FNR", d, error)) << error;
  ASSERT_EQ(d.records.size(), 4u);
  EXPECT_EQ(d.records[0].kind, DRAWING_RECORDS::Record::COLOUR);
  EXPECT_EQ(d.records[1].v[2], 1250);
  EXPECT_EQ(d.records[2].kind, DRAWING_RECORDS::Record::TEXT);
  EXPECT_EQ(d.records[2].v[1], -1052);
  EXPECT_EQ(d.records[2].size, 8);
  // The text is taken with its blanks, after the fixed columns of position, size, "S" and
  // direction.
  EXPECT_EQ(d.records[2].text, "      100     ");
  EXPECT_EQ(d.records[3].v[5], -1);
  // A colour written with one blank, as a person may write it.
  ASSERT_TRUE(DRAWING_RECORDS::READ("SC BAR 12\n", "F.FNR", d, error)) << error;
  EXPECT_EQ(d.records[0].v[0], 12);

  const struct {
    std::string text, message;
  } cases[] = {
      {"LI 1 2 3\n", "line 1: a stroke needs four whole numbers and a style."},
      {"LI 1 2 3 4 0 9\n", "line 1: a stroke needs four whole numbers and a style."},
      {"LI 1 2 3 999999 0\n", "line 1: a coordinate is out of range."},
      {"CM\nSC BAR  16\n", "line 2: the colour number is not 0 to 15."},
      {"SC RED 1\n", "line 1: a colour record reads \"SC BAR\" and a colour number."},
      {"CH 1 2\n", "line 1: a text record needs its position, size, \"S\" and direction in their columns."},
      {"CH -1768 -1052  0 S 0 x\n", "line 1: the text size is below 1."},
      {"CI 1 2 3\n", "line 1: a circle needs six whole numbers."},
      {"XY 1 2\n", "line 1: \"XY\" is not a record of a drawing file."},
      {"\x7F\x02 1 2\n", "line 1: \"\\x7F\\x02\" is not a record of a drawing file."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DRAWING_RECORDS::READ(c.text, "F.FNR", d, error)) << c.text;
    // Messages are compared whole: the file name, the line and the reason.
    EXPECT_EQ(error, "The drawing file F.FNR, " + c.message);
  }
}

TEST(DrawingFile, SvgHasAPathPerPolylineAndATextPerTextRecord) {
  // Two joined strokes make one path; a colour change starts another; two texts, one blank;
  // "<" and "&" escaped.
  const std::string text = "SC BAR   7\nLI     0     0   100     0     0\nLI   100     0   100   100     0\n"
                           "SC BAR   9\nLI   100   100     0   100     0\nCH     0   200 10 S 0 a<b & c\n"
                           "CH     0   300 10 S 1       \nCI     0     0   100     0   100    -1 \n";
  DRAWING_RECORDS::Drawing d;
  std::string error;
  ASSERT_TRUE(DRAWING_RECORDS::READ(text, "F.FNR", d, error)) << error;
  // At scale 1.0, coordinates are written as read, except that y is negated.
  const std::string svg = DRAWING_RECORDS::SVG(d, 1.0f);
  const auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t p = svg.find(what); p != std::string::npos; p = svg.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<path"), 2u);
  EXPECT_EQ(count("<text"), 2u);
  EXPECT_EQ(count("<ellipse"), 1u);
  // The stroke from (100, 0) to (100, 100) ends at L100 -100, and the stroke that continues it is
  // joined into the same path.
  EXPECT_NE(svg.find("M0 0 L100 0 L100 -100\""), std::string::npos);  // y points down in SVG
  EXPECT_NE(svg.find("stroke=\"#FF0000\""), std::string::npos);        // colour 9
  EXPECT_NE(svg.find(">a&lt;b &amp; c</text>"), std::string::npos);
  // The text with direction 1 is rotated by -90 degrees.
  EXPECT_NE(svg.find("rotate(-90"), std::string::npos);
}

}  // namespace
