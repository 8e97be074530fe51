/*
 * Grades a student's circuit against an exercise. EVALUATE copies the circuit into the solver's
 * shared globals (TL::CIRCUIT, TL::FREQ, TL::VGEN), solves it, and reads each question's quantity
 * and each goal from that solution, at one frequency or across a band. KEPT_CHANGES compares the
 * circuit with the one the exercise hands the named student. READ_ANSWER and MARK_ANSWER parse a
 * typed answer and test it against a solved value, with a tolerance scaled by the quantity. GRADE
 * reads an exercise and every answer file, evaluates each, and writes a text or CSV report with
 * status 0, 1 or 2; CHECK_COMMAND parses the command line and sets up the model's defaults before
 * calling GRADE.
 */
#include "exercises/exercise_check.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "support/edit_formats.h"
#include "support/paths.h"
#include "support/texts.h"

namespace EXERCISE_CHECK {

namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;
namespace EXF = EXERCISE_FILE;
using EXF::QUANTITY;
using wide = std::complex<double>;

namespace {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

constexpr float INFINITE_VSWR = 1.0e36f;      // as the sweep writes it
// Also the floor for any return loss reported, and VALUE_TEXT's threshold for printing minus
// infinity.
constexpr float MATCHED_RETURN_LOSS = -1000.0f;  // dB: minus infinity, as the sweep writes it
// A circuit file keeps 7 significant digits; values read back from one differ from the
// exercise's single-precision values by a few parts in 10^7.
constexpr double KEPT_TOLERANCE = 2.0e-6;
// Added to a question's tolerance, so that a value the program finds as nearly 0 (the
// reflection of a matched port, a power of 0 V) is met by 0: a little above single
// precision's residue of each kind of quantity.
double answer_floor(QUANTITY kind) {
  // Powers are in watts and port impedances in ohms, so each kind gets a floor near its own unit's
  // rounding; reflection, return loss and VSWR take the default.
  switch (kind) {
    case QUANTITY::POWER_TO_LOAD:
    case QUANTITY::POWER_FROM_GENERATOR: return 1.0e-9;  // W
    case QUANTITY::RESISTANCE_AT:
    case QUANTITY::REACTANCE_AT:
    case QUANTITY::IMPEDANCE_AT: return 1.0e-4;  // ohm
    default: return 1.0e-5;
  }
}
// One mebibyte; the file is read in full before this limit is tested.
constexpr size_t MAX_ANSWER_BYTES = 1 << 20;

//----------------------------------------------------------------------------
// Local helpers: quantities of the solved circuit in memory
//----------------------------------------------------------------------------

wide phasor_V(int32_t n, float z) {
  // The solver's single-precision phasor is widened so that products and differences in the power
  // sums are taken in double.
  cplx V;
  TL::FIND_V_PHASOR(n, z, V);
  return wide(V.real(), V.imag());
}
wide phasor_I(int32_t n, float z) {
  cplx I;
  TL::FIND_I_PHASOR(n, z, I);
  return wide(I.real(), I.imag());
}

// Line n's two wave amplitudes sit at VWAVES(2n-1) and VWAVES(2n); VSWR is (a+b)/|a-b|. For a = 1
// and b = 0.5 that is 1.5/0.5 = 3; equal amplitudes give INFINITE_VSWR, and larger ratios are
// capped at it.
float vswr_on_line(int32_t n) {
  const double a = std::abs(wide(TL::VWAVES(2 * n - 1))), b = std::abs(wide(TL::VWAVES(2 * n)));
  const double d = std::fabs(a - b);
  if (d == 0.0) return INFINITE_VSWR;
  return static_cast<float>(std::min((a + b) / d, static_cast<double>(INFINITE_VSWR)));
}

// Finds the first junction whose load is k, scanning no further than MAX_JUNCTIONS; a load on no
// junction gets 0. The power is Re(V·conj(I)) at the far end of that junction's left line.
float load_power(int32_t k) {
  int32_t j = 0;
  for (int32_t m = 1; m <= std::min(TL::NJXN, TL::MAX_JUNCTIONS) && j == 0; ++m) {
    if (TL::JXNLOAD(m) == k) j = m;
  }
  if (j == 0) return 0.0f;
  const int32_t L = TL::JXNLEFT(j);
  const wide V = phasor_V(L, TL::LENGTH(L));
  // The load's own current: what arrives less what the lines leaving the junction carry.
  wide I = phasor_I(L, TL::LENGTH(L));
  // A junction has up to two right lines; a 0 there means none, and each present one's current at
  // its start (z = 0) is taken away.
  for (int32_t c = 1; c <= 2; ++c) {
    const int32_t r = TL::JXNRIGHT(j, c);
    if (r != 0) I -= phasor_I(r, 0.0f);
  }
  return static_cast<float>((V * std::conj(I)).real());
}

float generator_power() { return static_cast<float>((phasor_V(1, 0.0f) * std::conj(phasor_I(1, 0.0f))).real()); }

// The quantity from the last solution; POWER_SCALE turns the powers of the voltage
// solved at into those of the circuit's own (0 for a 0 V generator solved at 1 V).
cplx quantity_now(const EXF::QUANTITY_REF& q, double powerScale, float& scale) {
  scale = 0.0f;
  if (q.KIND == QUANTITY::VSWR_ON_LINE) {
    const float s = vswr_on_line(q.NUMBER);
    scale = s;
    return cplx(s, 0.0f);
  }
  if (q.KIND == QUANTITY::POWER_TO_LOAD || q.KIND == QUANTITY::POWER_FROM_GENERATOR) {
    const float p = static_cast<float>(
        powerScale * (q.KIND == QUANTITY::POWER_TO_LOAD ? load_power(q.NUMBER) : generator_power()));
    scale = std::fabs(p);
    return cplx(p, 0.0f);
  }
  const TL::PORT_VIEW view = TL::LOOK_INTO_PORT(q.PORT.LINE, q.PORT.OUTPUT);
  const float inf = std::numeric_limits<float>::infinity();
  // An open or shorted port reflects totally, so |Γ| is 1 whatever view.gamma holds; an open
  // port's Z is infinite and a short's is 0.
  const float gamma = view.open ? 1.0f : view.shorted ? 1.0f : CABS(view.gamma);
  const cplx Z = view.open ? cplx(inf, 0.0f) : view.shorted ? cplx(0.0f, 0.0f) : view.Z;
  const float absZ = view.open ? inf : CABS(Z);
  switch (q.KIND) {
    case QUANTITY::REFLECTION_AT: scale = gamma; return cplx(gamma, 0.0f);
    case QUANTITY::RETURN_LOSS_AT: {
      // For |Γ| = 0.1 this gives -20 dB; a matched port (|Γ| = 0) takes the -1000 dB marker, and
      // max keeps every result at or above it.
      const float rl = gamma > 0.0f ? 20.0f * std::log10(gamma) : MATCHED_RETURN_LOSS;
      scale = std::fabs(rl);
      return cplx(std::max(rl, MATCHED_RETURN_LOSS), 0.0f);
    }
    case QUANTITY::RESISTANCE_AT: scale = absZ; return cplx(Z.real(), 0.0f);
    // An open port's reactance is reported as infinite; its resistance is already infinite through
    // Z.
    case QUANTITY::REACTANCE_AT: scale = absZ; return cplx(view.open ? inf : Z.imag(), 0.0f);
    case QUANTITY::IMPEDANCE_AT: scale = absZ; return Z;
    default: return cplx(0.0f, 0.0f);
  }
}

// Bounds are inclusive: a goal of at most 2 is met by exactly 2.
bool meets(const EXF::GOAL& g, float v) { return g.AT_MOST ? v <= g.VALUE : v >= g.VALUE; }
// The worse of two values for the goal.
bool worse(const EXF::GOAL& g, float v, float than) { return g.AT_MOST ? v > than : v < than; }

// Exact equality first, so that two zeros, where the relative test has no scale, still match.
bool close(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= KEPT_TOLERANCE * std::max(std::fabs(a), std::fabs(b));
}

// Counts are compared first, so a's counts can bound both loops; each loop is clamped to the
// arrays' range.
bool same_topology(const TL::CIRCUIT_VALUE& a, const TL::CIRCUIT_VALUE& b) {
  if (a.NLINES != b.NLINES || a.NJXN != b.NJXN || a.NLOADS != b.NLOADS) return false;
  for (int32_t j = 1; j <= std::clamp(a.NJXN, 0, TL::MAX_JUNCTIONS); ++j) {
    if (a.JXNLEFT(j) != b.JXNLEFT(j) || a.JXNRIGHT(j, 1) != b.JXNRIGHT(j, 1) || a.JXNRIGHT(j, 2) != b.JXNRIGHT(j, 2) ||
        a.JXNLOAD(j) != b.JXNLOAD(j)) {
      return false;
    }
  }
  for (int32_t i = 1; i <= std::clamp(a.NLINES, 0, TL::MAX_LINES); ++i) {
    if (a.ITYPE(i) != b.ITYPE(i)) return false;
  }
  return true;
}

// A constant load compares only its first impedance, ZLOAD(1), within KEPT_TOLERANCE; any other
// load compares its trimmed SNP file name.
bool same_load(const TL::CIRCUIT_VALUE& a, const TL::CIRCUIT_VALUE& b, int32_t k) {
  const LOAD_VALUES::LOAD_RECORD &ra = a.ZLOADVAR(k), &rb = b.ZLOADVAR(k);
  if (ra.CONSTANT_LOAD != rb.CONSTANT_LOAD) return false;
  if (!ra.CONSTANT_LOAD) return ra.SNP_FILE_NAME.trimmed() == rb.SNP_FILE_NAME.trimmed();
  return close(ra.ZLOAD(1).real(), rb.ZLOAD(1).real()) && close(ra.ZLOAD(1).imag(), rb.ZLOAD(1).imag());
}

// LINE compares length, characteristic impedance and speed together; the narrower kinds compare
// one of them.
bool same_kept(const TL::CIRCUIT_VALUE& a, const TL::CIRCUIT_VALUE& b, EXF::KEPT kind, int32_t n) {
  switch (kind) {
    case EXF::KEPT::FREQUENCY: return close(a.FREQ, b.FREQ);
    case EXF::KEPT::GENERATOR: return close(a.VGEN, b.VGEN) && close(a.RGEN, b.RGEN);
    case EXF::KEPT::LOAD: return same_load(a, b, n);
    case EXF::KEPT::LINE:
      return close(a.LENGTH(n), b.LENGTH(n)) && close(a.ZCHAR(n), b.ZCHAR(n)) && close(a.USPEED(n), b.USPEED(n));
    case EXF::KEPT::LINE_LENGTH: return close(a.LENGTH(n), b.LENGTH(n));
    case EXF::KEPT::LINE_IMPEDANCE: return close(a.ZCHAR(n), b.ZCHAR(n));
  }
  return true;
}

// Every property the exercise keeps, the varied ones with them, each once.
std::vector<EXF::KEPT_PROPERTY> kept_properties(const EXF::EXERCISE& ex) {
  // A varied property starts as FREQUENCY and keeps that unless it is a load or line kind. While
  // merging, FREQUENCY and GENERATOR appear once whatever their NUMBER; other kinds once per kind
  // and number, so LOAD_R 2 and LOAD_X 2 both become one LOAD 2.
  std::vector<EXF::KEPT_PROPERTY> all = ex.KEPT;
  for (const EXF::VARIED_PROPERTY& v : ex.VARIED) {
    EXF::KEPT_PROPERTY k{EXF::KEPT::FREQUENCY, v.NUMBER, v.LINE};
    if (v.KIND == EXF::VARIED::LOAD_R || v.KIND == EXF::VARIED::LOAD_X) k.KIND = EXF::KEPT::LOAD;
    if (v.KIND == EXF::VARIED::LINE_LENGTH) k.KIND = EXF::KEPT::LINE_LENGTH;
    if (v.KIND == EXF::VARIED::LINE_IMPEDANCE) k.KIND = EXF::KEPT::LINE_IMPEDANCE;
    all.push_back(k);
  }
  std::vector<EXF::KEPT_PROPERTY> once;
  for (const EXF::KEPT_PROPERTY& k : all) {
    const bool seen = std::any_of(once.begin(), once.end(), [&](const EXF::KEPT_PROPERTY& o) {
      return o.KIND == k.KIND && (o.NUMBER == k.NUMBER || k.KIND == EXF::KEPT::FREQUENCY ||
                                  k.KIND == EXF::KEPT::GENERATOR);
    });
    if (!seen) once.push_back(k);
  }
  return once;
}

// True when k covers something drawn from the student's name: a LINE property matches any varied
// kind on the same number that is neither a load's nor the frequency.
bool varied_kind(const EXF::EXERCISE& ex, const EXF::KEPT_PROPERTY& k) {
  for (const EXF::VARIED_PROPERTY& v : ex.VARIED) {
    const bool load = v.KIND == EXF::VARIED::LOAD_R || v.KIND == EXF::VARIED::LOAD_X;
    if ((k.KIND == EXF::KEPT::FREQUENCY && v.KIND == EXF::VARIED::FREQUENCY) ||
        (k.NUMBER == v.NUMBER && ((k.KIND == EXF::KEPT::LOAD && load) ||
                                  (k.KIND == EXF::KEPT::LINE && !load && v.KIND != EXF::VARIED::FREQUENCY) ||
                                  (k.KIND == EXF::KEPT::LINE_LENGTH && v.KIND == EXF::VARIED::LINE_LENGTH) ||
                                  (k.KIND == EXF::KEPT::LINE_IMPEDANCE && v.KIND == EXF::VARIED::LINE_IMPEDANCE)))) {
      return true;
    }
  }
  return false;
}

//----------------------------------------------------------------------------
// Local helpers: texts of the grading
//----------------------------------------------------------------------------

std::string csv_field(const std::string& s) {
  // A field holding a comma, quote or line break is quoted, with quotes doubled and line breaks
  // turned into spaces: a"b,c becomes "a""b,c".
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += "\"\"";
    else if (c == '\n' || c == '\r') q += ' ';
    else q += c;
  }
  return q + "\"";
}

std::string csv_number(float v) {
  // NaN becomes an empty cell, and infinities are written as words.
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(v)) return "";
  return EF::G_SHORT(v, 6);
}

// Both kinds of separator are taken, so a path from either system gives its last component.
std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::vector<std::string>& items) {
  std::string t;
  for (const std::string& s : items) t += (t.empty() ? "" : "; ") + s;
  return t;
}

// One answer file's outcome; result and student are filled only once the text is read, and result
// only when readable is true.
struct AnswerFile {
  std::string path;
  bool readable = false;
  std::string why;      // when not readable
  std::string student;
  CHECK_RESULT result;
};

// Each failure sets why and returns with readable still false, so GRADE reports the file and goes
// on with the rest.
void read_answer(const EXF::EXERCISE& ex, const std::string& path, AnswerFile& a) {
  a.path = path;
  const std::string file = PATHS::RESOLVE_EXISTING(path);
  std::error_code ec;
  // A folder opens as a stream on this system, and reads as no circuit at all.
  if (std::filesystem::is_directory(file, ec)) {
    a.why = "it is a folder, not a circuit file";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    a.why = "the file cannot be opened";
    return;
  }
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  if (text.size() > MAX_ANSWER_BYTES) {
    a.why = "the file is far too large to be a circuit file";
    return;
  }
  a.student = EXF::STUDENT_NAME_IN(text);
  // The circuit read lands in TL::CIRCUIT, so it is copied out while the MODEL_KEPT is still in
  // scope, before that block ends.
  auto circuit = std::make_unique<TL::CIRCUIT_VALUE>();
  {
    const EXF::MODEL_KEPT kept;
    // On failure READ_CIRCUIT_TEXT has written the reason into a.why.
    if (!EXF::READ_CIRCUIT_TEXT(text, base_name(path), a.why)) return;
    *circuit = TL::CIRCUIT;
  }
  a.readable = true;
  // Evaluated after the reading block has closed, against the copy taken inside it.
  a.result = EVALUATE(ex, *circuit, a.student);
}

}  // namespace

//----------------------------------------------------------------------------
// Evaluation
//----------------------------------------------------------------------------

std::vector<std::string> KEPT_CHANGES(const EXF::EXERCISE& EX, const TL::CIRCUIT_VALUE& CIRCUIT, std::string_view NAME) {
  // Returns an empty list when the exercise has no circuit of its own. A different topology is the
  // only entry, because line, load and junction numbers would not then refer to the same parts.
  std::vector<std::string> changed;
  if (!EX.CIRCUIT) return changed;
  auto given = std::make_unique<TL::CIRCUIT_VALUE>();
  EXF::STUDENT_CIRCUIT(EX, NAME, *given);
  if (!same_topology(*given, CIRCUIT)) {
    changed.push_back("the circuit's lines, loads and junctions");
    return changed;
  }
  // With no student name, the values drawn from a name are reported once here, and each varied
  // property is then skipped instead of reported again.
  const bool nameless = EXF::NORMAL_NAME(NAME).empty() && !EX.VARIED.empty();
  if (nameless) changed.push_back("the values drawn from a name (the file names no student)");
  for (const EXF::KEPT_PROPERTY& k : kept_properties(EX)) {
    if (nameless && varied_kind(EX, k)) continue;
    if (!same_kept(*given, CIRCUIT, k.KIND, k.NUMBER)) changed.push_back(EXF::KEPT_TEXT(k));
  }
  return changed;
}

CHECK_RESULT EVALUATE(const EXF::EXERCISE& EX, const TL::CIRCUIT_VALUE& CIRCUIT, std::string_view NAME) {
  // The result lists are sized before any early return, so GRADE can index every goal even when
  // the circuit is not solved.
  CHECK_RESULT r;
  r.GOALS.resize(EX.GOALS.size());
  r.ANSWERS.resize(EX.QUESTIONS.size());
  r.CHANGED = KEPT_CHANGES(EX, CIRCUIT, NAME);
  const EXF::MODEL_KEPT kept;
  // From here on the solver's globals hold the student's circuit; the MODEL_KEPT declared above
  // stays in scope for the rest of the function.
  TL::CIRCUIT = CIRCUIT;
  std::string first, second;
  if (TL::TOPOLOGY_FAULT(first, second)) {
    r.REASON = second.empty() ? first : first + " " + second;
  } else if (!(TL::FREQ > 0.0f) || TL::FREQ > TL::MAX_FREQUENCY) {
    r.REASON = "The circuit's frequency is not one it can be solved at.";
  }
  if (!r.REASON.empty()) return r;
  // What a port sees does not depend on the voltage: a 0 V generator is solved at 1 V,
  // and its powers are 0.
  const double powerScale = TL::VGEN == 0.0f ? 0.0 : 1.0;
  if (TL::VGEN == 0.0f) TL::VGEN = 1.0f;
  // Kept because band goals overwrite TL::FREQ while they sweep.
  const float f0 = TL::FREQ;
  r.SOLVABLE = TL::TRY_SOLVE();
  if (!r.SOLVABLE) r.REASON = "The circuit cannot be solved at its frequency.";

  // Questions get values only from a solved circuit; otherwise SOLVED stays unset and MARK_ANSWER
  // marks them wrong.
  for (size_t i = 0; i < EX.QUESTIONS.size() && r.SOLVABLE; ++i) {
    QUESTION_RESULT& a = r.ANSWERS[i];
    a.SOLVED = true;
    a.VALUE = quantity_now(EX.QUESTIONS[i].WHAT, powerScale, a.SCALE);
  }
  for (size_t i = 0; i < EX.GOALS.size(); ++i) {
    const EXF::GOAL& g = EX.GOALS[i];
    GOAL_RESULT& out = r.GOALS[i];
    float scale = 0.0f;
    // A single-frequency goal uses the solution already made at the circuit's own frequency.
    if (!g.BAND) {
      if (!r.SOLVABLE) continue;
      out.SOLVED = true;
      out.AT_MHZ = f0;
      out.VALUE = quantity_now(g.WHAT, powerScale, scale).real();
      out.MET = meets(g, out.VALUE);
      continue;
    }
    out.SOLVED = true;
    // The band's frequencies for a while; then the circuit's own, solved, for the goals
    // after this one.
    const TL::CIRCUIT_FOR_A_WHILE atItsFrequency(TL::KEEPING::SOLVED_AT_THE_END);
    // Both ends of the band are sampled: p = 0 gives FROM_MHZ and p = BAND_POINTS-1 gives TO_MHZ
    // exactly.
    for (int32_t p = 0; p < EXF::BAND_POINTS; ++p) {
      const float f = g.FROM_MHZ + (g.TO_MHZ - g.FROM_MHZ) * static_cast<float>(p) /
                                       static_cast<float>(EXF::BAND_POINTS - 1);
      TL::FREQ = f;
      // The sweep stops at the first frequency that cannot be solved, and that frequency is
      // reported.
      if (!TL::TRY_SOLVE()) {
        out.SOLVED = false;
        out.AT_MHZ = f;
        break;
      }
      const float v = quantity_now(g.WHAT, powerScale, scale).real();
      // The worst value in the band is kept, with its frequency. A NaN replaces it, and stays,
      // since every later comparison with NaN is false; meets() is then false too.
      if (p == 0 || worse(g, v, out.VALUE) || std::isnan(v)) {
        out.VALUE = v;
        out.AT_MHZ = f;
      }
    }
    out.MET = out.SOLVED && meets(g, out.VALUE);
  }
  // With no goals, MET is 0 and ALL_MET is true.
  for (const GOAL_RESULT& g : r.GOALS) r.MET += g.MET ? 1 : 0;
  r.ALL_MET = r.MET == static_cast<int32_t>(r.GOALS.size());
  return r;
}

//----------------------------------------------------------------------------
// Answers typed
//----------------------------------------------------------------------------

bool READ_ANSWER(std::string_view TYPED, bool COMPLEX, cplx& VALUE) {
  // Spaces and tabs are dropped and J is read as j. Accepted forms are "re,im", "re+jim", "re+imj"
  // and a plain real; the first three only when COMPLEX is set.
  std::string s;
  for (char c : TYPED) {
    if (c != ' ' && c != '\t') s += (c == 'J') ? 'j' : c;
  }
  if (s.empty()) return false;
  auto real_of = [](const std::string& t, float& v) {
    // An empty part reads as 0 and succeeds; a lone sign fails, which is why a bare "+" or "-"
    // imaginary part is given a "1" further down.
    if (t.empty() || t == "+") return v = 0.0f, t.empty();
    if (t == "-") return false;
    const std::string lower = [&] {
      std::string l;
      for (char c : t) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return l;
    }();
    if (lower == "inf" || lower == "infinity" || lower == "+inf" || lower == "+infinity") {
      v = std::numeric_limits<float>::infinity();
      return true;
    }
    if (lower == "-inf" || lower == "-infinity") {
      v = -std::numeric_limits<float>::infinity();
      return true;
    }
    // A written number must be finite; infinity is taken only as one of the words above.
    return EF::READ_F(t, 0, v) && std::isfinite(v);
  };
  float re = 0.0f, im = 0.0f;
  const size_t comma = s.find(',');
  const size_t j = s.find('j');
  if (comma != std::string::npos) {
    if (!COMPLEX || !real_of(s.substr(0, comma), re) || !real_of(s.substr(comma + 1), im)) return false;
  } else if (j != std::string::npos) {
    // A second j anywhere makes the answer unreadable.
    if (!COMPLEX || s.find('j', j + 1) != std::string::npos) return false;
    std::string rePart, imPart;
    if (j + 1 == s.size()) {
      // "73+42.5j": the imaginary part starts at the last sign that is not an exponent's.
      size_t k = std::string::npos;
      // Scans back from just before the j. "73+42.5j" splits at the '+' into "73" and "+42.5"; in
      // "1e-3+2j" the '-' after 'e' is passed over and the '+' is used; "5j" has no sign, so k = 0
      // and the real part is empty, read as 0; a lone "j" reads as 0+1j.
      for (size_t p = j; p-- > 1;) {
        if ((s[p] == '+' || s[p] == '-') && s[p - 1] != 'e' && s[p - 1] != 'E') {
          k = p;
          break;
        }
      }
      if (k == std::string::npos) k = 0;
      rePart = s.substr(0, k);
      imPart = s.substr(k, j - k);
      if (imPart.empty() || imPart == "+" || imPart == "-") imPart += "1";
    } else {
      // "73+j42.5", "-j5", "j5".
      size_t signAt = j;
      std::string sign;
      if (j > 0 && (s[j - 1] == '+' || s[j - 1] == '-')) {
        signAt = j - 1;
        sign = s.substr(j - 1, 1);
      }
      rePart = s.substr(0, signAt);
      imPart = sign + s.substr(j + 1);
    }
    if (!real_of(rePart, re) || !real_of(imPart, im)) return false;
  } else if (!real_of(s, re)) {
    return false;
  }
  VALUE = cplx(re, im);
  return true;
}

MARK MARK_ANSWER(const EXF::QUESTION& Q, const QUESTION_RESULT& R, std::string_view TYPED) {
  // Only an impedance takes a complex answer; an answer that cannot be read is reported as
  // unreadable even when the circuit was not solved.
  const bool complex = Q.WHAT.KIND == QUANTITY::IMPEDANCE_AT;
  cplx typed;
  if (!READ_ANSWER(TYPED, complex, typed)) return MARK::UNREADABLE;
  if (!R.SOLVED) return MARK::WRONG;
  const wide v(R.VALUE.real(), R.VALUE.imag()), t(typed.real(), typed.imag());
  // An infinite value (an open port, a total reflection's VSWR) is met only by infinity.
  if (std::isinf(v.real()) || std::isinf(t.real())) {
    return (std::isinf(v.real()) && v.real() == t.real()) ? MARK::RIGHT : MARK::WRONG;
  }
  // For PERCENT 5 and a resistance with SCALE |Z| = 50, the tolerance is 0.05 × 50 + 1e-4 =
  // 2.5001, so 52 typed against 50 is right. A complex answer is judged by its distance from the
  // value in the complex plane.
  const double tolerance =
      static_cast<double>(Q.PERCENT) / 100.0 * static_cast<double>(R.SCALE) + answer_floor(Q.WHAT.KIND);
  return std::abs(t - v) <= tolerance ? MARK::RIGHT : MARK::WRONG;
}

//----------------------------------------------------------------------------
// Texts
//----------------------------------------------------------------------------

std::string VALUE_TEXT(QUANTITY KIND, float VALUE) {
  // Powers under 1 W are given in milliwatts: 0.25 W is shown as 250 mW.
  if (std::isnan(VALUE)) return "not a number";
  switch (KIND) {
    case QUANTITY::VSWR_ON_LINE: return VALUE >= INFINITE_VSWR ? "Infinity" : EF::G_SHORT(VALUE, 5);
    case QUANTITY::RETURN_LOSS_AT:
      return VALUE <= MATCHED_RETURN_LOSS ? "-Infinity dB" : EF::G_SHORT(VALUE, 5) + " dB";
    case QUANTITY::POWER_TO_LOAD:
    case QUANTITY::POWER_FROM_GENERATOR:
      // As the power report does: below 1 W in milliwatts.
      return std::fabs(VALUE) < 1.0f ? EF::G_SHORT(VALUE * 1000.0f, 5) + " mW" : EF::G_SHORT(VALUE, 5) + " W";
    case QUANTITY::RESISTANCE_AT:
    case QUANTITY::REACTANCE_AT:
    case QUANTITY::IMPEDANCE_AT:
      if (std::isinf(VALUE)) return VALUE > 0 ? "Infinity" : "-Infinity";
      return EF::G_SHORT(VALUE, 5) + " ohms";
    default: return EF::G_SHORT(VALUE, 5);
  }
}

std::string REACHED_TEXT(const EXF::GOAL& G, const GOAL_RESULT& R) {
  if (!R.SOLVED) {
    // AT_MHZ is above 0 only when a failing band frequency was recorded; a goal never tried shows
    // no frequency.
    return R.AT_MHZ > 0.0f ? "cannot be solved at " + EF::G_SHORT(R.AT_MHZ, 6) + " MHz" : std::string("cannot be solved");
  }
  std::string reached = VALUE_TEXT(G.WHAT.KIND, R.VALUE);
  if (G.BAND) reached += " at " + EF::G_SHORT(R.AT_MHZ, 6) + " MHz";
  return reached;
}

std::string IMPEDANCE_TEXT(cplx Z) {
  // An open port's impedance is infinite in its real part, so that part alone is tested.
  if (std::isinf(Z.real())) return "Infinity (open)";
  return EF::G_SHORT(Z.real(), 5) + (Z.imag() < 0.0f ? "-j" : "+j") + EF::G_SHORT(std::fabs(Z.imag()), 5) + " ohms";
}

//----------------------------------------------------------------------------
// Grading a class
//----------------------------------------------------------------------------

int32_t GRADE(const std::string& EXERCISE_PATH, const std::vector<std::string>& ANSWER_PATHS, bool CSV, std::string& OUT,
              std::string& ERR) {
  // Status 2 when the exercise or any answer file cannot be read; 1 when every file reads but some
  // miss a goal or change a kept property; 0 otherwise.
  OUT.clear();
  ERR.clear();
  EXF::EXERCISE ex;
  std::vector<std::string> faults;
  if (!EXF::READ_FILE(EXERCISE_PATH, ex, faults)) {
    ERR = "korvex: the exercise " + EXERCISE_PATH + " cannot be used:\n";
    for (const std::string& f : faults) ERR += "  " + f + "\n";
    return 2;
  }
  std::vector<AnswerFile> answers(ANSWER_PATHS.size());
  for (size_t i = 0; i < ANSWER_PATHS.size(); ++i) read_answer(ex, ANSWER_PATHS[i], answers[i]);

  int32_t status = 0;
  for (const AnswerFile& a : answers) {
    // A 1 never replaces a 2, but a later unreadable file raises a 1 to 2.
    if (!a.readable) status = 2;
    else if ((!a.result.ALL_MET || !a.result.CHANGED.empty()) && status == 0) status = 1;
  }
  const int32_t goals = static_cast<int32_t>(ex.GOALS.size());

  if (CSV) {
    // Six fixed columns, then a value column and a met column for each goal, in the exercise's
    // order.
    OUT = "file,student,status,goals met,goals,kept properties changed";
    for (const EXF::GOAL& g : ex.GOALS) {
      OUT += "," + csv_field(EXF::GOAL_TEXT(g) + ": value") + "," + csv_field(EXF::GOAL_TEXT(g) + ": met");
    }
    OUT += "\n";
    for (const AnswerFile& a : answers) {
      // The first matching case wins: unreadable, then a kept property changed, then whether all
      // goals are met.
      std::string status_text = !a.readable                  ? "cannot be read: " + a.why
                                : !a.result.CHANGED.empty() ? "kept property changed"
                                : a.result.ALL_MET          ? "all goals met"
                                                            : "not all goals met";
      OUT += csv_field(a.path) + "," + csv_field(a.student) + "," + csv_field(status_text) + "," +
             (a.readable ? std::to_string(a.result.MET) : std::string()) + "," + std::to_string(goals) + "," +
             csv_field(joined(a.result.CHANGED));
      for (size_t i = 0; i < ex.GOALS.size(); ++i) {
        // An unreadable file leaves both goal cells empty; an unsolved goal leaves the value empty
        // but is still written as not met.
        const GOAL_RESULT* g = a.readable ? &a.result.GOALS[i] : nullptr;
        OUT.append(",").append(g != nullptr && g->SOLVED ? csv_number(g->VALUE) : std::string());
        OUT.append(",").append(g == nullptr ? "" : g->MET ? "met" : "not met");
      }
      OUT += "\n";
    }
    return status;
  }

  // The text report gives a section per file, then a one-line summary per file under "Goals met".
  OUT = "Exercise: " + ex.TITLE + "\n";
  for (const AnswerFile& a : answers) {
    OUT += "\n" + a.path + "\n";
    if (!a.readable) {
      OUT += "  cannot be read: " + a.why + "\n";
      continue;
    }
    OUT += "  Student: " + (a.student.empty() ? std::string("(no name in the file)") : a.student) + "\n";
    if (!a.result.REASON.empty()) OUT += "  " + a.result.REASON + "\n";
    for (size_t i = 0; i < ex.GOALS.size(); ++i) {
      const EXF::GOAL& g = ex.GOALS[i];
      const GOAL_RESULT& r = a.result.GOALS[i];
      OUT += "  " + EXF::GOAL_TEXT(g) + ": " + REACHED_TEXT(g, r) + ", " + (r.MET ? "met" : "not met") + "\n";
    }
    OUT += a.result.CHANGED.empty() ? "  Kept properties: unchanged.\n"
                                    : "  Kept properties changed: " + joined(a.result.CHANGED) + ".\n";
  }
  OUT += "\nGoals met:\n";
  for (const AnswerFile& a : answers) {
    OUT += "  " + a.path + "  ";
    if (!a.readable) {
      OUT += "cannot be read\n";
      continue;
    }
    OUT += (a.student.empty() ? std::string("(no name)") : a.student) + "  " + std::to_string(a.result.MET) + " of " +
           std::to_string(goals) + (a.result.CHANGED.empty() ? "" : ", kept property changed") + "\n";
  }
  return status;
}

// Returns false when neither --check nor --csv is given, so the caller goes on as usual. Any other
// argument is a file, in order: the first is the exercise, and at least one answer must follow;
// --csv without --check gets the usage and status 2.
bool CHECK_COMMAND(int argc, const char* const* argv, int32_t& STATUS, std::string& OUT, std::string& ERR) {
  bool check = false, csv = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") check = true;
    else if (a == "--csv") csv = true;
    else files.push_back(a);
  }
  if (!check && !csv) return false;
  OUT.clear();
  ERR.clear();
  if (!check || files.size() < 2) {
    ERR = "usage: korvex --check [--csv] EXERCISE.kex ANSWER.kvx ...\n";
    STATUS = 2;
    return true;
  }
  // The model's defaults, as the program starts with them; no window is opened.
  PHYSICAL_CONSTANTS_CLASS::INITIALIZE_CONSTANTS();
  GLOBAL_VARIABLES_CLASS::INITIALIZE_GLOBAL_VARIABLES();
  TL::INITIALIZE_TL_SOLVER_CLASS();
  LOAD_VALUES::INITIALIZE_LOADS();
  TL::ZERO_TL_DATA();
  STATUS = GRADE(files[0], std::vector<std::string>(files.begin() + 1, files.end()), csv, OUT, ERR);
  return true;
}

}  // namespace EXERCISE_CHECK
