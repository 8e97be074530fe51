/*
 * Holds a table of ready-made transmission-line circuits and writes the one whose number is asked
 * for into the solver's global model. USE_A_BUILT_IN_CIRCUIT first sets a fixed preamble (300 MHz,
 * a 50 ohm generator, a 100 to 600 MHz sweep and display modes). apply_template then overwrites
 * that preamble with the template's nonzero fields, two templates get values computed afterwards,
 * and the loads are finally handed to LOAD_VALUES. Fields a template leaves at zero keep what the
 * model already holds, so the model is expected to be emptied first; ZERO_TL_DATA leaves ZCHAR 50,
 * LENGTH 1 m and ITYPE 1 on every line. C0 must be set by INITIALIZE_CONSTANTS before any call, or
 * every l0 length comes out zero.
 */
#include "model/templates.h"

#include <array>
#include <cmath>

#include "model/global_variables.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"

namespace TL_SOLVER_CLASS {

//----------------------------------------------------------------------------
// The templates as data
//----------------------------------------------------------------------------

namespace {

// Says how a TemplateLength's value is read; NONE leaves LENGTH(i) as the model has it, and it is
// what every entry past those a template lists holds.
enum class LengthUnit : uint8_t { NONE, METRES, LAMBDA0, LAMBDA };

struct TemplateLength {
  float value = 0.0f;
  LengthUnit unit = LengthUnit::NONE;
};
// These helpers only tag a value with its unit, and apply_template does the scaling; for example
// l0(0.25) becomes 0.25 × 0.99931 m ≈ 0.2498 m, since 2.9979248e8 / 3e8 ≈ 0.99931.
constexpr TemplateLength m(float v) { return {v, LengthUnit::METRES}; }
constexpr TemplateLength l0(float v) { return {v, LengthUnit::LAMBDA0}; }  // times C0 / 300 MHz
constexpr TemplateLength lam(float v) { return {v, LengthUnit::LAMBDA}; }  // times USPEED(1) / FREQ

struct TemplateJunction {
  int32_t in = 0, out1 = 0, out2 = 0, load = 0;
};

// One ready-made circuit. A field left at zero keeps the value the preamble or the
// emptied model gives it.
struct CircuitTemplate {
  // Looked up by value, not by position: the table runs 1 to 13 and 20 to 25, so N = 14 finds
  // nothing.
  int32_t number = 0;
  const char* caption = "";
  const char* title2 = nullptr;  // nullptr: TITLE(2) stays as it is
  // MHz; zero keeps the preamble's 300 MHz, which is also the frequency every l0 length refers to.
  float freq = 0.0f;
  float sweepStart = 0.0f, sweepStop = 0.0f;
  // Each is copied only when nonzero; otherwise the preamble's 1, 1, 1 and 2 stay.
  int32_t unitsFreq = 0, zyMode = 0, unitsVolts = 0, flagComp = 0;
  float uspeed = 0.0f;  // lines 1..nlines
  int32_t nlines = 0;
  // Sized for the largest template, 23, with 11 lines; a zero entry keeps the model's ZCHAR, so
  // template 8's three lines stay at 50 ohms.
  std::array<float, 11> zchar{};
  std::array<TemplateLength, 11> length{};
  // Zero entries are skipped, so a template lists only its stub lines and the rest keep the
  // model's ITYPE.
  std::array<int32_t, 6> stubs{};  // line numbers of kind 2
  // All of the first nloads entries are copied, zeros included, because a zero here is SHORT_LOAD
  // rather than a field left unset.
  int32_t nloads = 0;
  std::array<cplx, 6> zload{};
  // Must agree with nlines: the solver counts one row for the generator, one per junction and one
  // per leaving line, and requires 2 × NLINES; in template 4 that is 1 + 2 + 2 + 1 = 6 for three
  // lines.
  std::array<TemplateJunction, 11> junctions{};  // junctions 2, 3, ...; in = 0 ends the list
};

// A real OPEN_LOAD_OHMS, so such a line ends in a very large but finite resistance.
constexpr cplx OPEN_LOAD(OPEN_LOAD_OHMS, 0.0f);
// The solver takes a load at or below its short-circuit limit as a short, writing voltage rows for
// the junction instead of a current row.
constexpr cplx SHORT_LOAD(0.0f, 0.0f);

// The size must match the 19 entries listed.
const std::array<CircuitTemplate, 19> TEMPLATES = {{
    {.number = 1, .caption = "Single transmission line with generator and load.",
     .freq = 2000.0f, .sweepStart = 2000.0f / 3.0f, .sweepStop = 4000.0f,
     .unitsFreq = 2, .zyMode = 1, .unitsVolts = 2, .flagComp = 2, .uspeed = 2.0e8f, .nlines = 1,
     .length = {lam(2.0f)}, .nloads = 1, .zload = {cplx(200.0f, 0.0f)}, .junctions = {{{1, 0, 0, 1}}}},
    {.number = 2, .caption = "Two transmission lines in series.",
     .nlines = 2, .zchar = {50.0f, 73.0f}, .length = {l0(1.35f), l0(1.25f)},
     .nloads = 1, .zload = {cplx(73.0f, 42.5f)}, .junctions = {{{1, 2, 0, 0}, {2, 0, 0, 1}}}},
    {.number = 3, .caption = "Two transmission lines in series, with shunt load.",
     .nlines = 2, .zchar = {25.0f, 50.0f}, .length = {l0(1.35f), l0(1.35f)},
     .nloads = 2, .zload = {cplx(50.0f, 0.0f), cplx(50.0f, 0.0f)}, .junctions = {{{1, 2, 0, 1}, {2, 0, 0, 2}}}},
    {.number = 4, .caption = "Quarter-wave transformer.",
     .nlines = 3, .zchar = {50.0f, 70.71068f, 100.0f}, .length = {l0(0.5f), l0(0.25f), l0(0.5f)},
     .nloads = 1, .zload = {cplx(100.0f, 0.0f)}, .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 0, 0, 1}}}},
    // ZCHAR(2) and ZCHAR(3) follow from the end impedances (see USE_A_BUILT_IN_CIRCUIT).
    {.number = 5, .caption = "Two-step quarter-wave transformer.",
     .nlines = 4, .zchar = {50.0f, 0.0f, 0.0f, 100.0f}, .length = {l0(0.5f), l0(0.25f), l0(0.25f), l0(0.5f)},
     .nloads = 1, .zload = {cplx(100.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 0, 0, 1}}}},
    {.number = 6, .caption = "Multi-step quarter-wave transformer.",
     .freq = 300.0f, .uspeed = 3.0e8f, .nlines = 5, .zchar = {50.0f, 57.375f, 70.71f, 87.145f, 100.0f},
     .length = {lam(1.35f), lam(0.25f), lam(0.25f), lam(0.25f), lam(1.35f)},
     .nloads = 1, .zload = {cplx(100.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 5, 0, 0}, {5, 0, 0, 1}}}},
    {.number = 7, .caption = "Two series lines with load stub.",
     .freq = 850.0f, .zyMode = 2, .uspeed = 3.0e8f, .nlines = 3, .zchar = {50.0f, 77.54f, 50.0f},
     .length = {m(0.2f), m(0.08823f), m(0.078f)}, .stubs = {3},
     .nloads = 2, .zload = {cplx(100.0f, -45.0f), SHORT_LOAD}, .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 8, .caption = "Transmission line branching to two loads.",
     .zyMode = 2, .uspeed = 3.0e8f, .nlines = 3, .length = {m(0.95f), m(0.78f), m(0.74f)}, .stubs = {3},
     .nloads = 2, .zload = {cplx(73.0f, 42.5f), cplx(100.0f, -120.0f)},
     .junctions = {{{1, 2, 3, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 9, .caption = "Power splitter.",
     .zyMode = 2, .nlines = 4, .zchar = {0.0f, 35.35534f}, .length = {l0(0.55f), l0(0.25f), l0(1.08f), l0(0.74f)},
     .stubs = {4}, .nloads = 2, .zload = {cplx(50.0f, 0.0f), cplx(50.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 4, 0}, {3, 0, 0, 1}, {4, 0, 0, 2}}}},
    {.number = 10, .caption = "Single-stub matching problem.",
     .freq = 300.0f, .zyMode = 2, .uspeed = 3.0e8f, .nlines = 3,
     .length = {lam(0.35f), lam(0.214325f), lam(0.142625f)}, .stubs = {3},
     .nloads = 2, .zload = {cplx(73.0f, 42.5f), SHORT_LOAD}, .junctions = {{{1, 2, 3, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}}}},
    {.number = 11, .caption = "Double-stub matching problem.",
     .freq = 300.0f, .zyMode = 2, .uspeed = 3.0e8f, .nlines = 4, .zchar = {50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.35f), lam(0.125f), m(0.171875f), m(0.191912f)}, .stubs = {3, 4},
     .nloads = 3, .zload = {cplx(73.0f, 42.5f), SHORT_LOAD, SHORT_LOAD},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 0, 1}, {3, 0, 0, 2}, {4, 0, 0, 3}}}},
    {.number = 12, .caption = "Double-stub matching with shifted load.",
     .freq = 300.0f, .uspeed = 3.0e8f, .nlines = 5, .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.35f), lam(0.125f), m(0.171875f), lam(0.15f), m(0.191912f)}, .stubs = {3, 5},
     .nloads = 3, .zload = {cplx(73.0f, 42.5f), SHORT_LOAD, SHORT_LOAD},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {3, 0, 0, 2}, {4, 0, 0, 1}, {5, 0, 0, 3}}}},
    {.number = 13, .caption = "Triple-stub matching problem.",
     .freq = 300.0f, .zyMode = 2, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.15f), lam(0.125f), lam(0.22966f), lam(0.125f), lam(0.180295f), lam(0.15f), lam(0.18043f)},
     .stubs = {3, 5, 7}, .nloads = 4, .zload = {cplx(73.0f, 42.5f), SHORT_LOAD, SHORT_LOAD, SHORT_LOAD},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {4, 6, 7, 0}, {6, 0, 0, 1}, {3, 0, 0, 2}, {5, 0, 0, 3},
                    {7, 0, 0, 4}}}},
    {.number = 20, .caption = "Low-pass filter.",
     .title2 = "After the stepped-impedance low-pass design example of a textbook, p. 498.",
     .freq = 4000.0f, .sweepStart = 100.0f, .sweepStop = 8000.0f, .unitsFreq = 2, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 217.5f, 64.9f, 217.5f, 70.3f, 64.9f, 50.0f},
     .length = {m(0.01875f), lam(0.125f), lam(0.125f), lam(0.125f), lam(0.125f), lam(0.125f), m(0.01875f)},
     .stubs = {3, 5, 6}, .nloads = 4, .zload = {cplx(50.0f, 0.0f), OPEN_LOAD, OPEN_LOAD, OPEN_LOAD},
     .junctions = {{{1, 2, 3, 0}, {2, 4, 5, 0}, {4, 7, 6, 0}, {7, 0, 0, 1}, {3, 0, 0, 2}, {5, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 21, .caption = "Bandstop filter.",
     .title2 = "After the bandstop filter design example of a textbook, p. 521.",
     .freq = 2000.0f, .sweepStart = 1000.0f, .sweepStop = 3000.0f, .unitsFreq = 2, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 265.9f, 50.0f, 387.0f, 50.0f, 265.9f, 50.0f},
     .length = {m(0.075f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.075f)},
     .stubs = {2, 4, 6}, .nloads = 4, .zload = {cplx(50.0f, 0.0f), OPEN_LOAD, OPEN_LOAD, OPEN_LOAD},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 22, .caption = "N=3 Bandpass filter.", .title2 = "Ripple 0.5 dB",
     .freq = 2000.0f, .sweepStart = 1000.0f, .sweepStop = 3000.0f, .unitsFreq = 2, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 3.69f, 50.0f, 5.371f, 50.0f, 3.69f, 50.0f},
     .length = {m(0.075f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.0375f), m(0.075f)},
     .stubs = {2, 4, 6}, .nloads = 4, .zload = {cplx(50.0f, 0.0f), SHORT_LOAD, SHORT_LOAD, SHORT_LOAD},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 3},
                    {6, 0, 0, 4}}}},
    {.number = 23, .caption = "N=5 Bandpass filter.", .title2 = "Ripple 3 dB, centered at 4 GHz",
     .freq = 4000.0f, .sweepStart = 2500.0f, .sweepStop = 5500.0f, .unitsFreq = 2, .uspeed = 3.0e8f, .nlines = 11,
     .zchar = {50.0f, 1.692f, 50.0f, 7.732f, 50.0f, 1.298f, 50.0f, 7.732f, 50.0f, 1.692f, 50.0f},
     .length = {lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f),
                lam(0.25f), lam(0.25f), lam(0.25f)},
     .stubs = {2, 4, 6, 8, 10}, .nloads = 6,
     .zload = {cplx(50.0f, 0.0f), SHORT_LOAD, SHORT_LOAD, SHORT_LOAD, SHORT_LOAD, SHORT_LOAD},
     .junctions = {{{1, 2, 3, 0}, {3, 4, 5, 0}, {5, 6, 7, 0}, {7, 8, 9, 0}, {9, 10, 11, 0}, {11, 0, 0, 1},
                    {2, 0, 0, 2}, {4, 0, 0, 3}, {6, 0, 0, 4}, {8, 0, 0, 5}, {10, 0, 0, 6}}}},
    {.number = 24, .caption = "Six transmission lines in series, with loads.",
     .nlines = 6, .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f), l0(1.0f)}, .nloads = 6,
     .zload = {cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f),
               cplx(10000.0f, 0.0f), cplx(10000.0f, 0.0f)},
     .junctions = {{{1, 2, 0, 1}, {2, 3, 0, 2}, {3, 4, 0, 3}, {4, 5, 0, 4}, {5, 6, 0, 5}, {6, 0, 0, 6}}}},
    {.number = 25, .caption = "Six lines with load stub.", .title2 = " ",
     .freq = 1362.0f, .sweepStart = 1100.0f, .sweepStop = 1600.0f, .unitsFreq = 2, .uspeed = 3.0e8f, .nlines = 7,
     .zchar = {50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f},
     .length = {lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f), lam(0.25f)},
     .stubs = {7}, .nloads = 2, .zload = {cplx(50.0f, 0.0f), SHORT_LOAD},
     .junctions = {{{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 5, 0, 0}, {5, 6, 0, 0}, {6, 7, 0, 1},
                    {7, 0, 0, 2}}}},
}};

// Writes template t over the preamble already in the model and in settings; lambda0 arrives fixed
// at 300 MHz, while lambda is worked out here once the template's FREQ and USPEED are in place.
void apply_template(const CircuitTemplate& t, float lambda0, TEMPLATE_SETTINGS& settings) {
  namespace GV = GLOBAL_VARIABLES_CLASS;
  // Always replaced, even by an empty caption.
  TITLE(1) = t.caption;
  // Template 25's " " blanks TITLE(2), while nullptr keeps whatever it held.
  if (t.title2 != nullptr) TITLE(2) = t.title2;
  // A zero field means keep, so no template can set any of these values to zero.
  if (t.freq != 0.0f) FREQ = t.freq;
  if (t.sweepStart != 0.0f) settings.SWEEP_START = t.sweepStart;
  if (t.sweepStop != 0.0f) settings.SWEEP_STOP = t.sweepStop;
  if (t.unitsFreq != 0) GV::UNITSFREQ = t.unitsFreq;
  if (t.zyMode != 0) GV::ZY_MODE = t.zyMode;
  if (t.unitsVolts != 0) GV::UNITSVOLTS = t.unitsVolts;
  if (t.flagComp != 0) GV::FLAGCOMP = t.flagComp;

  // Set unconditionally, unlike the fields above.
  NLINES = t.nlines;
  for (int32_t i = 1; i <= t.nlines; ++i) {
    // One speed for every line of the template; lines above nlines are not touched.
    if (t.uspeed != 0.0f) USPEED(i) = t.uspeed;
  }
  // The template's wavelength, in single precision from the values just set.
  const float lambda = USPEED(1) / (FREQ * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
  // Both loops above must run first, since lambda reads USPEED(1) and FREQ; in template 1, 2e8 /
  // (2000 × 1e6) = 0.1 m, so lam(2) gives LENGTH(1) = 0.2 m.
  for (int32_t i = 1; i <= t.nlines; ++i) {
    // The model is indexed from 1 and the template arrays from 0.
    const size_t x = static_cast<size_t>(i - 1);
    if (t.zchar[x] != 0.0f) ZCHAR(i) = t.zchar[x];
    const TemplateLength len = t.length[x];
    // One test per unit; NONE matches none of them and leaves LENGTH(i) as it is.
    if (len.unit == LengthUnit::METRES) LENGTH(i) = len.value;
    if (len.unit == LengthUnit::LAMBDA0) LENGTH(i) = len.value * lambda0;
    if (len.unit == LengthUnit::LAMBDA) LENGTH(i) = len.value * lambda;
  }
  // Only the named lines become kind 2; nothing here turns a line back to kind 1.
  for (int32_t line : t.stubs) {
    if (line != 0) ITYPE(line) = 2;
  }

  NLOADS = t.nloads;
  for (int32_t k = 1; k <= t.nloads; ++k) ZLOAD(k) = t.zload[static_cast<size_t>(k - 1)];

  JXNRIGHT(1, 1) = 1;
  // Each listed entry becomes junction 2, 3, and so on; the loop stops at the first entry with in
  // = 0 or after all 11, so NJXN ends at 1 plus the listed count, at most 12.
  NJXN = 1;
  for (const TemplateJunction& jx : t.junctions) {
    if (jx.in == 0) break;
    ++NJXN;
    JXNLEFT(NJXN) = jx.in;
    JXNRIGHT(NJXN, 1) = jx.out1;
    JXNRIGHT(NJXN, 2) = jx.out2;
    JXNLOAD(NJXN) = jx.load;
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Public operations
//----------------------------------------------------------------------------

void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N, TEMPLATE_SETTINGS& SETTINGS) {
  namespace GV = GLOBAL_VARIABLES_CLASS;
  // Stays false unless a template's number matches.
  FOUND = false;
  // The preamble, applied whether or not N is found; the template then overrides parts of it.
  FREQ = 300.0f;
  // Taken before the template can change FREQ, so l0 lengths always refer to 300 MHz: 2.9979248e8
  // / 3e8 ≈ 0.99931 m.
  const float lambda0 = PHYSICAL_CONSTANTS_CLASS::C0 / (FREQ * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
  RGEN = 50.0f;
  // Resets SWEEP_COUNT to 2001 and turns the markers off, so nothing from an earlier call carries
  // over.
  SETTINGS = TEMPLATE_SETTINGS{};
  // 300 / 3 = 100 MHz to 600 MHz, unless the template gives its own range.
  SETTINGS.SWEEP_START = FREQ / 3.0f;
  SETTINGS.SWEEP_STOP = FREQ + FREQ;
  GV::UNITSFREQ = 1;
  GV::ZY_MODE = 1;
  GV::UNITSVOLTS = 1;
  GV::FLAGCOMP = 2;

  // A linear search by number: the first match is applied and the loop stops, so a later entry
  // with the same number would never be reached.
  for (const CircuitTemplate& t : TEMPLATES) {
    if (t.number != N) continue;
    FOUND = true;
    apply_template(t, lambda0, SETTINGS);
    // Runs after apply_template, so LENGTH(1) is already 0.2 m and the markers fall at 0.1 × 0.2 ×
    // 100 = 2 cm and 18 cm.
    if (N == 1) {
      // Distance markers of the voltage graph at 10 % and 90 % of the line, in cm.
      SETTINGS.MARKERS = true;
      SETTINGS.MARKER1 = 0.1f * LENGTH(1) * 100.0f;
      SETTINGS.MARKER2 = 0.9f * LENGTH(1) * 100.0f;
    }
    // Template 5 leaves ZCHAR(2) and ZCHAR(3) at zero in its table, so apply_template keeps the
    // model's values and this step replaces them.
    if (N == 5) {
      // Binomial two-step transformer between ZCHAR(1) and ZCHAR(4).
      ZCHAR(3) = std::sqrt(std::sqrt(ZCHAR(1) * ZCHAR(4) * ZCHAR(4) * ZCHAR(4)));
      // Reads the ZCHAR(3) just set, which is why it comes second: sqrt(50 × 84.09² / 100) ≈ 59.46
      // ohms.
      ZCHAR(2) = std::sqrt(ZCHAR(1) * ZCHAR(3) * ZCHAR(3) / ZCHAR(4));
    }
    break;
  }
  // Runs whether or not N was found, registering each of the NLOADS loads with LOAD_VALUES, from
  // which SOLVE's first step reads every load at FREQ.
  SET_ZLOADVAR();
}

// For callers that need neither the sweep nor the markers; the preamble and the template still
// reach the global model.
void USE_A_BUILT_IN_CIRCUIT(bool& FOUND, int32_t N) {
  // Filled by the call below and then discarded.
  TEMPLATE_SETTINGS unused;
  USE_A_BUILT_IN_CIRCUIT(FOUND, N, unused);
}

}  // namespace TL_SOLVER_CLASS
