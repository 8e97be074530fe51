// The circuit as an ngspice netlist: elements from the circuit model, a short as a
// micro-ohm, loads a resistor cannot stand for refused.
#include "spice_netlist.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model_fixture.h"

namespace {

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(SpiceNetlist, BandpassFilter) {
  load_template(23);
  std::string text, why;
  ASSERT_TRUE(SPICE_NETLIST::NETLIST(2500.0f, 5500.0f, 5000, "zin.data", text, why)) << why;
  EXPECT_EQ(count_of(text, "\nT"), 11u);
  EXPECT_EQ(count_of(text, "\nRL"), 6u);
  EXPECT_NE(text.find("RGEN src j1 50\n"), std::string::npos);
  EXPECT_NE(text.find("VPROBE j1 p1 DC 0\n"), std::string::npos);
  EXPECT_NE(text.find("T1 p1 0 j2 0 Z0=50 TD=6.25000025e-11\n"), std::string::npos);  // 0.01875 m at 3e8 m/s
  EXPECT_NE(text.find("T2 j2 0 j8 0 Z0=1.69200003 "), std::string::npos);              // the first stub
  EXPECT_NE(text.find("RL2 j8 0 9.99999997e-07\n"), std::string::npos);                // its short
  EXPECT_NE(text.find("RL1 j7 0 50\n"), std::string::npos);
  EXPECT_NE(text.find("ac lin 5000 2.5e+09 5.5e+09\n"), std::string::npos);
  EXPECT_NE(text.find("wrdata zin.data zin\n"), std::string::npos);

  const float at[] = {2500.0f, 4484.5966796875f};
  ASSERT_TRUE(SPICE_NETLIST::NETLIST_AT(at, 2, "z.data", text, why)) << why;
  EXPECT_NE(text.find("ac lin 1 4484596679.6875 4484596679.6875\n"), std::string::npos);
  EXPECT_EQ(count_of(text, "wrdata z.data zin\n"), 2u);
}

TEST(SpiceNetlist, ReactiveLoadsAreRefused) {
  load_template(10);  // 73 + j42.5 ohm
  std::string text, why;
  EXPECT_FALSE(SPICE_NETLIST::NETLIST(100.0f, 600.0f, 11, "z.data", text, why));
  EXPECT_EQ(why, "load 1 is not a constant resistance.");
}

}  // namespace
