#include "smith/match_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "menus/big_button_menu.h"
#include "menus/caption_places.h"
#include "menus/companion_pages.h"
#include "menus/std_menus.h"
#include "menus/text_button_menu.h"
#include "model/global_variables.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "screen/plot/shapes.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/window_system.h"
#include "smith/chart_parts.h"
#include "smith/smith_chart.h"
#include "support/edit_formats.h"
#include "support/program_stop.h"
#include "support/texts.h"

namespace MATCH_PAGES_CLASS {

namespace MC = MATCHING_CLASS;
namespace SC = SMITH_CHART_CLASS;
namespace TB = TEXT_BUTTON_MENU;
using namespace SMITH_CHART_CLASS;
using namespace SMITH_CHART_CLASS::PARTS;

namespace {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

// The form's property rows (one more than a search takes, so that too many can be said).
constexpr int32_t FORM_ROWS = MC::MAX_FREE + 1;
constexpr int32_t FIRST_PROPERTY_ROW = 12;
constexpr int32_t MESSAGE_ROW = 21;
// Points of a step's path on the chart.
constexpr int32_t STEP_POINTS = 181;
// The widest line of the chart pages' text panel, characters of size 8, left of the
// chart's "Towards Generator".
constexpr int32_t PANEL_CHARACTERS = 30;
constexpr float PANEL_STEP = 90.0f;

enum Action : int32_t { USE = 1, STEPS, BACK, FIND };

//----------------------------------------------------------------------------
// Local helpers: texts
//----------------------------------------------------------------------------

std::string trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string number(int32_t n) { return trimmed(EF::I(n, 11)); }

// Words broken into lines of at most `width` characters.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = text.find(' ', i);
    const std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? text.size() : end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// |reflection| and VSWR as the pages show them.
std::string reflection_text(float g) { return std::isfinite(g) ? trimmed(EF::E(g, 10, 2)) : std::string("none"); }
std::string vswr_text(float v) {
  return v >= MC::INFINITE_VSWR || !std::isfinite(v) ? std::string("infinite") : trimmed(EF::F_FIT(v, 10, 3));
}

// An impedance (or on the admittance setting its admittance, mS) as the chart pages write it.
std::string impedance_text(cplx z) {
  if (admittance_chart()) {
    if (z == cplx(0.0f, 0.0f)) return "a short circuit";
    return SC::MAKE_COMPLEX_STRING(CDIV(cplx(1000.0f, 0.0f), z)) + " mS";
  }
  return SC::MAKE_COMPLEX_STRING(z) + " ohms";
}

// A normalised impedance or admittance, "1.000+j0.832".
std::string normalised_text(cplx v) {
  if (!std::isfinite(v.real()) || !std::isfinite(v.imag()) || std::fabs(v.real()) >= 1.0e4f ||
      std::fabs(v.imag()) >= 1.0e4f) {
    return admittance_chart() ? "a short circuit" : "an open circuit";
  }
  return trimmed(EF::F(v.real(), 10, 3)) + (v.imag() < 0.0f ? "-j" : "+j") + trimmed(EF::F(std::fabs(v.imag()), 10, 3));
}

// The point a reflection coefficient reads on the chart in use: z or y, normalised.
cplx reading(cplx g) { return admittance_chart() ? NORMALISED_ADMITTANCE(g) : NORMALISED_IMPEDANCE(g); }

std::string value_text(const MC::FREE_PROPERTY& p, float v) { return MC::VALUE_TEXT(p.KIND, v); }

//----------------------------------------------------------------------------
// The form
//----------------------------------------------------------------------------

struct FormRow {
  std::string kind = "none";  // "length", "impedance" or "none"
  int32_t line = 0;
  float low = 0.0f, high = 0.0f;  // metres or ohms
};

struct FormState {
  std::string port;
  cplx zt;
  std::array<FormRow, FORM_ROWS> rows;
};

FormState state_of(const MC::MATCH_REQUEST& r) {
  FormState s;
  s.port = std::string(MC::PORT_NAME(r.PORT).view());
  s.zt = r.ZT;
  for (int32_t k = 1; k <= std::min(r.COUNT, MC::MAX_FREE); ++k) {
    const MC::FREE_PROPERTY& p = r.FREE(k);
    FormRow& row = s.rows[static_cast<size_t>(k - 1)];
    row.kind = p.KIND == MC::PROPERTY::LENGTH ? "length" : "impedance";
    row.line = p.LINE;
    row.low = p.LOW;
    row.high = p.HIGH;
  }
  return s;
}

// The request the form stands for; COUNT counts every row in use, more than the
// request holds included, so that the check can say so.
MC::MATCH_REQUEST request_of(const FormState& s, const MC::MATCH_PORT& port) {
  MC::MATCH_REQUEST r;
  r.PORT = port;
  r.ZT = s.zt;
  for (const FormRow& row : s.rows) {
    if (row.kind == "none") continue;
    ++r.COUNT;
    if (r.COUNT > MC::MAX_FREE) continue;
    MC::FREE_PROPERTY& p = r.FREE(r.COUNT);
    p.KIND = row.kind == "length" ? MC::PROPERTY::LENGTH : MC::PROPERTY::IMPEDANCE;
    p.LINE = row.line;
    p.LOW = row.low;
    p.HIGH = row.high;
  }
  return r;
}

// What a typed property kind names: "length", "impedance", "none", or "" for nothing known.
std::string kind_read(const std::string& typed) {
  const std::string t = lower(trimmed(typed));
  if (t.empty() || t == "none" || t == "(blank)") return "none";
  if (std::string("length").rfind(t, 0) == 0) return "length";
  if (std::string("impedance").rfind(t, 0) == 0) return "impedance";
  return {};
}

// A typed port name ("1i" taken as "01i"); false for a text that is no port name.
bool port_read(const std::string& typed, MC::MATCH_PORT& port) {
  std::string t = lower(trimmed(typed));
  if (t.size() == 2) t = "0" + t;
  return t.size() == 3 && MC::READ_PORT_NAME(FText<3>(t), port);
}

void form_line(int32_t row, int32_t column, std::string_view text) {
  TEXT_MENUS::CURPOS(row, column);
  TEXT_MENUS::TEXT(text, static_cast<int32_t>(text.size()));
}

void draw_form(const FormState& s, const std::string& message) {
  TEK613::TEKFLUSH(1);
  TEXT_MENUS::ERASE();
  TEXT_MENUS::TEXT(STD_MENUS::MAINTITLE.view(), 80);
  form_line(3, 1, "********** Find a Match ********** Find a Match ********** Find a Match *********");
  const int32_t ports = 2 * std::clamp(TL::NLINES, 0, TL::MAX_LINES);
  form_line(5, 1, "      Port to match:");
  form_line(5, 41, "(01i to " + std::string(MC::PORT_NAME(MC::MATCH_PORT{std::max(ports / 2, 1), true}).view()) +
                       ": i input, o output)");
  const bool adm = GV::ZY_MODE == 2;
  form_line(7, 1, adm ? "      Conductance to match to:              millisiemens."
                      : "      Resistance to match to:               Ohms.");
  form_line(8, 1, adm ? "      Susceptance to match to:              millisiemens."
                      : "      Reactance to match to:                Ohms.");
  form_line(10, 1, "      What may change: length, impedance or none, of which line, in what range:");
  for (int32_t k = 1; k <= FORM_ROWS; ++k) {
    const int32_t row = FIRST_PROPERTY_ROW + k - 1;
    const FormRow& r = s.rows[static_cast<size_t>(k - 1)];
    form_line(row, 3, number(k) + ".");
    form_line(row, 17, "of line #");
    form_line(row, 32, "from");
    form_line(row, 50, "to");
    if (r.kind != "none") form_line(row, 66, r.kind == "length" ? (GV::UNITSFREQ == 2 ? "cm" : "m") : "Ohms");
  }
  TB::LEGEND_LIST list;
  list(1) = "      Find the solutions.";
  list(2) = "      Back";
  TB::ACTION_LIST actions;
  actions(1) = FIND;
  actions(2) = BACK;
  TB::CREATE_TEXT_LIST_MENU(17, 2, 1, list, actions);
  int32_t row = MESSAGE_ROW;
  for (const std::string& l : wrapped(message, 72)) {
    if (row > MESSAGE_ROW + 2) break;
    form_line(row++, 7, l);
  }
}

// Runs the form once: the fields edited, then the click that ended it. The state read
// back, or the message saying why nothing was taken.
void run_form(FormState& s, std::string& message, int32_t& clickRow, int32_t& clickColumn) {
  constexpr int32_t N = 3 + 4 * FORM_ROWS;
  const bool centimetres = GV::UNITSFREQ == 2;
  std::array<int32_t, N> frow{}, fcol{}, flen{}, fpos{}, fmt{}, ival{};
  std::array<float, N> rval{};
  bool prot[N] = {};
  const std::array<FText<2>, 4> codes = {FText<2>("A "), FText<2>("G4"), FText<2>("I "), FText<2>("G5")};
  std::string flddat = EF::A(s.port, 5);
  auto field = [&](int32_t i, int32_t r, int32_t c, int32_t w, int32_t code, float v, int32_t iv = 0) {
    frow[static_cast<size_t>(i)] = r;
    fcol[static_cast<size_t>(i)] = c;
    flen[static_cast<size_t>(i)] = w;
    fmt[static_cast<size_t>(i)] = code;
    rval[static_cast<size_t>(i)] = v;
    ival[static_cast<size_t>(i)] = iv;
    fpos[static_cast<size_t>(i)] = 1;
  };
  field(0, 5, 34, 5, 1, 0.0f);
  const cplx shownZ = GV::SHOWN_LOAD(s.zt);
  field(1, 7, 34, 10, 2, shownZ.real());
  field(2, 8, 34, 10, 2, shownZ.imag());
  auto shown = [&](const FormRow& r, float v) { return r.kind == "length" ? GV::SHOWN_LENGTH(v) : v; };
  for (int32_t k = 0; k < FORM_ROWS; ++k) {
    const FormRow& r = s.rows[static_cast<size_t>(k)];
    const int32_t row = FIRST_PROPERTY_ROW + k, base = 3 + 4 * k;
    field(base, row, 6, 9, 1, 0.0f);
    fpos[static_cast<size_t>(base)] = static_cast<int32_t>(flddat.size()) + 1;
    flddat += EF::A(r.kind, 9);
    field(base + 1, row, 27, 3, 3, 0.0f, r.line);
    field(base + 2, row, 37, 12, 4, shown(r, r.low));
    field(base + 3, row, 53, 12, 4, shown(r, r.high));
  }
  const std::array<float, N> before = rval;
  const std::array<int32_t, N> ibefore = ival;
  const std::string textBefore = flddat;
  THE_QMOUSE::SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE();
  TB::MANY_FIELDS_TEXT_MENU(clickRow, clickColumn, N, flddat, static_cast<int32_t>(flddat.size()), frow.data(),
                            fcol.data(), flen.data(), fpos.data(), prot, fmt.data(), codes.data(),
                            static_cast<int32_t>(codes.size()), ival.data(), rval.data());
  for (int32_t i = 1; i <= N; ++i) {
    if (TB::UNREADABLE(i).is_blank()) continue;
    message = "\"" + std::string(TB::UNREADABLE(i).trimmed()) + "\" cannot be read as a number. Nothing is changed.";
    return;
  }
  FormState next = s;
  const std::string portText = flddat.substr(0, 5);
  if (portText != textBefore.substr(0, 5)) {
    MC::MATCH_PORT port;
    if (!port_read(portText, port)) {
      message = "\"" + trimmed(portText) + "\" is not a port name: type one as the calculations page names them, " +
                "as 01i or 02o. Nothing is changed.";
      return;
    }
    next.port = std::string(MC::PORT_NAME(port).view());
  }
  if (rval[1] != before[1] || rval[2] != before[2]) next.zt = GV::STORED_LOAD(cplx(rval[1], rval[2]));
  for (int32_t k = 0; k < FORM_ROWS; ++k) {
    FormRow& r = next.rows[static_cast<size_t>(k)];
    const size_t base = static_cast<size_t>(3 + 4 * k);
    const std::string typed = flddat.substr(static_cast<size_t>(fpos[base] - 1), 9);
    const std::string kind = kind_read(typed);
    if (kind.empty()) {
      message = "\"" + trimmed(typed) + "\" is not a property: type length, impedance or none (row " + number(k + 1) +
                "). Nothing is changed.";
      return;
    }
    const bool newKind = kind != r.kind, newLine = ival[base + 1] != ibefore[base + 1];
    r.kind = kind;
    r.line = ival[base + 1];
    const bool rangeTyped = rval[base + 2] != before[base + 2] || rval[base + 3] != before[base + 3];
    if ((newKind || newLine) && !rangeTyped && kind != "none" && r.line >= 1 && r.line <= TL::NLINES) {
      // A property chosen anew starts with its own default range.
      const MC::FREE_PROPERTY p =
          MC::DEFAULT_PROPERTY(kind == "length" ? MC::PROPERTY::LENGTH : MC::PROPERTY::IMPEDANCE, r.line);
      r.low = p.LOW;
      r.high = p.HIGH;
    } else if (rangeTyped) {
      // Typed in the unit the row shows.
      const bool length = kind == "length";
      r.low = length ? GV::STORED_LENGTH(rval[base + 2]) : rval[base + 2];
      r.high = length ? GV::STORED_LENGTH(rval[base + 3]) : rval[base + 3];
    }
  }
  (void)centimetres;
  s = next;
  message.clear();
}

}  // namespace

//----------------------------------------------------------------------------
// The form
//----------------------------------------------------------------------------

void FIND_A_MATCH_FORM(int32_t MONITOR) {
  FormState state = state_of(MC::DEFAULT_REQUEST(MONITOR));
  std::string message;
  for (;;) {
    draw_form(state, message);
    int32_t row = 0, column = 0;
    run_form(state, message, row, column);
    const int32_t action = TB::ACTION_AT(row, column);
    if (action == BACK) {
      THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
      return;
    }
    if (action != FIND || !message.empty()) continue;
    MC::MATCH_PORT port;
    port_read(state.port, port);
    const MC::MATCH_REQUEST request = request_of(state, port);
    MC::MATCH_RESULT check;
    if (!MC::CHECK_REQUEST(request, check)) {
      message = check.REASON + " Nothing is changed.";
      continue;
    }
    // The search can take a moment on a large circuit: the status line says so first.
    WINDOW_SYSTEM::SHOW_STATUS_NOTE("Searching for the solutions ...");
    const MC::MATCH_RESULT result = MC::FIND_A_MATCH(request);
    if (result.OUTCOME == MC::MATCH_OUTCOME::REFUSED || result.OUTCOME == MC::MATCH_OUTCOME::UNSOLVABLE) {
      message = result.REASON + " Nothing is changed.";
      continue;
    }
    if (SOLUTIONS_PAGE(request, result)) {
      THE_QMOUSE::SET_DEFAULT_MOUSE_MESSAGE();
      return;
    }
  }
}

//----------------------------------------------------------------------------
// The solutions
//----------------------------------------------------------------------------

namespace {

// The chart of the line between two stubs at its far end (the junction of the stub
// nearer the load): the load side's point, the circle of its conductance along which
// that stub moves it, the unit circle turned through the line between (the points the
// stub must reach), and the region of conductances above the limit, which it cannot.
void draw_forbidden_chart(const MC::FORBIDDEN_REGION& f) {
  LCBAR(7);
  SMITH_CHART_AXES();
  const float R = CHART_RADIUS;
  // The unit circle of admittances turned through the line between: on the impedance
  // chart a quarter wavelength more brings the r=1 circle onto g=1.
  const double lambda =
      static_cast<double>(TL::USPEED(f.BETWEEN)) / (static_cast<double>(TL::FREQ) * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
  LCBAR(7);
  DRAW_G1_CIRCLE(f.BETWEEN, admittance_chart() ? f.D : static_cast<float>(f.D + lambda / 4.0));
  // Conductance circles: centre -g/(1+g), radius 1/(1+g) in the reflection's plane.
  auto g_circle = [&](float g) {
    const float cx = CHART_X0 - R * g / (1.0f + g), r = R / (1.0f + g);
    SHAPES::CIRCLE(cx, CHART_Y0, cx + r, CHART_Y0, cx + r, CHART_Y0);
  };
  LCBAR(1);
  if (f.G_LIMIT > 0.0f && std::isfinite(f.G_LIMIT)) g_circle(f.G_LIMIT);
  const bool finite = std::isfinite(f.Y.real()) && std::isfinite(f.Y.imag());
  const cplx gamma = finite ? NORMALISED_ADMITTANCE(f.Y) : cplx(-1.0f, 0.0f);  // its own inverse: y to reflection
  float px = 0.0f, py = 0.0f;
  GAMMA_TO_XY(gamma, px, py);
  onto_the_chart(px, py);
  LCBAR(LOCUS_COLOUR);
  if (finite && f.G >= 0.0f) g_circle(f.G);
  SEGMENT(px - 20.0f, py, px + 20.0f, py);
  SEGMENT(px, py - 20.0f, px, py + 20.0f);
  SHAPES::CIRCLE(px, py, px + 20.0f, py, px + 20.0f, py);
  // Named in the panel, not beside the point: among the grid's numbers at the chart's
  // left no label finds a place that nothing strikes.
  LCBAR(7);
}

// Lines of the panel, written down from y at x, each `step` below the one before; the y
// after them.
float panel(float x, float y, int32_t size, const std::string& text, size_t width, float step = PANEL_STEP) {
  for (const std::string& l : wrapped(text, width)) {
    TEXT_AT(x, y, size, l);
    y -= step;
  }
  return y;
}

std::string the_values(const MC::MATCH_REQUEST& request, const MC::MATCH_SOLUTION& s) {
  std::string text;
  for (int32_t k = 1; k <= request.COUNT; ++k) {
    const MC::FREE_PROPERTY& p = request.FREE(k);
    text += (k > 1 ? ";  " : "") + MC::PROPERTY_NAME(p) + " = " + value_text(p, s.VALUE(k)) + " (now " +
            value_text(p, MC::PRESENT_VALUE(p)) + ")";
  }
  return text;
}

}  // namespace

namespace {

// The solutions, each with its "Use it." and "Show the steps." and its values, down from
// y as far as the page goes.
void list_solutions(const MC::MATCH_REQUEST& REQUEST, const MC::MATCH_RESULT& RESULT, float x0, float y, size_t width) {
  int32_t shown = 0;
  const int32_t n = static_cast<int32_t>(RESULT.SOLUTIONS.size());
  y = panel(x0, y, 8, number(n) + (n == 1 ? " solution" : " solutions") + " in the ranges, the shortest total length first:",
            width);
  y -= 40.0f;
  for (int32_t k = 1; k <= n; ++k) {
    const MC::MATCH_SOLUTION& s = RESULT.SOLUTIONS[static_cast<size_t>(k - 1)];
    const std::vector<std::string> values = wrapped(the_values(REQUEST, s), 86);
    const float needed = 100.0f + 80.0f * static_cast<float>(values.size());
    if (y - needed < -1000.0f && k > 1) {
      TEXT_AT(x0, y, 8, number(n - shown) + " more not shown.");
      break;
    }
    LCBAR(7);
    TEXT_AT(x0, y, 10, "Solution " + number(k) + ":");
    float bx = -1300.0f, by = y;
    BB::PLACED_ENTRY(bx, by, "Use it.", CAPTION_PLACES::ORDER::ACROSS, USE, k);
    float sx = bx + 600.0f, sy = y;
    BB::PLACED_ENTRY(sx, sy, "Show the steps.", CAPTION_PLACES::ORDER::ACROSS, STEPS, k);
    LCBAR(LOCUS_COLOUR);
    TEXT_AT(sx + 1050.0f, y, 8, "reflection magnitude " + reflection_text(s.REFLECTION) + ", VSWR " + vswr_text(s.VSWR));
    y -= 90.0f;
    for (const std::string& l : values) {
      TEXT_AT(x0 + 200.0f, y, 8, l);
      y -= 80.0f;
    }
    LCBAR(7);
    y -= 30.0f;
    ++shown;
  }
  if (RESULT.UNUSABLE > 0) {
    panel(x0, y, 8,
          number(RESULT.UNUSABLE) + " more would need a line the line form does not take (too short to be drawn).", width);
  }
}

// Why two stubs cannot match the load, and what would bring it out of their region.
std::string forbidden_words(const MC::FORBIDDEN_REGION& f) {
  const std::string stubs = "stubs #" + number(f.FAR_STUB) + " and #" + number(f.NEAR_STUB);
  std::string why = "At junction " + number(f.JUNCTION) + ", beyond stub #" + number(f.NEAR_STUB) +
                    ", the load side (blue) has g = " + trimmed(EF::F_FIT(f.G, 10, 3)) + ". S" + stubs.substr(1) +
                    " match only g up to " + trimmed(EF::F_FIT(f.G_LIMIT, 10, 3)) +
                    " (the red circle, touching the unit circle turned through line #" + number(f.BETWEEN) + ").";
  if (!f.INSIDE) return why + " The load lies outside that region: wider ranges would match it.";
  why += " The load lies in the region that these two stubs cannot match.";
  if (f.EXTRA_LENGTH < 0.0f) return why + " No move of the load side within half a wavelength brings it out.";
  const std::string extra = MC::VALUE_TEXT(MC::PROPERTY::LENGTH, f.EXTRA_LENGTH);
  return why + (f.LOAD_SIDE_LINE != 0 ? " Line #" + number(f.LOAD_SIDE_LINE) + " longer by " + extra + " brings it out."
                                      : " A line like line #" + number(f.BETWEEN) + ", " + extra +
                                            " long, put before the load brings it out.");
}

// No solution: the best reachable values with their actions, and why, when it is known.
void show_the_best(const MC::MATCH_REQUEST& REQUEST, const MC::MATCH_RESULT& RESULT, const std::string& port, float x0,
                   float y, size_t width) {
  const MC::MATCH_SOLUTION& best = RESULT.BEST;
  y = panel(x0, y, 8,
            "No values in the ranges match port " + port + ": the reflection's magnitude stays above " +
                reflection_text(MC::MATCHED_REFLECTION) + ". The best reachable is " + reflection_text(best.REFLECTION) +
                ", VSWR " + vswr_text(best.VSWR) + ", with:",
            width);
  LCBAR(LOCUS_COLOUR);
  for (int32_t k = 1; k <= REQUEST.COUNT; ++k) {
    const MC::FREE_PROPERTY& p = REQUEST.FREE(k);
    y = panel(x0 + 100.0f, y, 8, MC::PROPERTY_NAME(p) + " = " + value_text(p, best.VALUE(k)), width - 2);
  }
  LCBAR(7);
  // The best values' actions in the chart pages' corner of buttons.
  BB::ENTRY(1100.0f, -970.0f, "Use it.", USE, 0);
  BB::ENTRY(1100.0f, -1070.0f, "Show the steps.", STEPS, 0);
  y -= 30.0f;
  if (RESULT.FORBIDDEN.KNOWN) {
    LCBAR(7);
    panel(x0, y, 8, forbidden_words(RESULT.FORBIDDEN), width);
  }
}

}  // namespace

bool SOLUTIONS_PAGE(const MC::MATCH_REQUEST& REQUEST, const MC::MATCH_RESULT& RESULT) {
  const std::string port(MC::PORT_NAME(REQUEST.PORT).view());
  const bool solved = RESULT.OUTCOME == MC::MATCH_OUTCOME::SOLVED;
  const MC::FORBIDDEN_REGION& f = RESULT.FORBIDDEN;
  const bool chart = !solved && f.KNOWN;
  for (;;) {
    QSYSTEM::AUTOTEKMODE(0);
    BB::START_NEW_BUTTON_MENU();
    LCBAR(7);
    // With the chart the texts keep left of it; without, they take the page's width.
    const size_t width = chart ? PANEL_CHARACTERS : 88;
    const float x0 = chart ? PANEL_X : -2300.0f;
    if (chart) draw_forbidden_chart(f);
    if (chart) keep_the_button_corner();
    LCBAR(7);
    // Beside a chart, the panel starts under the chart's titles.
    TEXT_AT(x0, chart ? 860.0f : 1100.0f, chart ? 10 : 14, solved ? "The solutions" : "No solution");
    float y = panel(x0, chart ? 740.0f : 970.0f, 8,
                    "Port " + port + " matched to " + impedance_text(REQUEST.ZT) + ", " + number(REQUEST.COUNT) +
                        (REQUEST.COUNT == 1 ? " property" : " properties") + " free.",
                    width);
    // A student who asks on a circuit matched already is told so before its solutions.
    const float now = MC::REFLECTION_AT_PORT(REQUEST.PORT, REQUEST.ZT);
    if (std::isfinite(now) && now < MC::MATCHED_REFLECTION) {
      y = panel(x0, y, 8,
                "The port is matched already as the circuit stands (reflection magnitude " + reflection_text(now) +
                    ").",
                width);
    }
    if (RESULT.FIRST_FIXED) {
      const MC::FREE_PROPERTY& p = REQUEST.FREE(1);
      y = panel(x0, y, 8,
                "With three properties the first, the " + MC::PROPERTY_NAME(p) + ", keeps its present value, " +
                    value_text(p, MC::PRESENT_VALUE(p)) + "; the other two are searched.",
                width);
    }
    if (RESULT.UNCHANGING) {
      y = panel(x0, y, 8, "The ranges do not change how well the port is matched.", width);
    }
    if (solved) {
      list_solutions(REQUEST, RESULT, x0, y, width);
    } else {
      show_the_best(REQUEST, RESULT, port, x0, y, width);
    }
    if (chart) {
      BB::ENTRY(1100.0f, -1170.0f, "Back", BACK, 0);
    } else {
      float backX = 1550.0f, backY = -1100.0f;
      BB::PLACED_ENTRY(backX, backY, "Back", CAPTION_PLACES::ORDER::DOWN, BACK, 0);
    }
    THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
    int32_t e = 0;
    BB::GET_BUTTON_PRESS(e);
    const int32_t action = BB::ACTION(e), k = BB::ACTION_INDEX(e);
    if (action == BACK) return false;
    const MC::MATCH_SOLUTION& s = k >= 1 ? RESULT.SOLUTIONS[static_cast<size_t>(k - 1)] : RESULT.BEST;
    if (action == STEPS) {
      STEPS_PAGE(REQUEST, s, k);
    } else if (action == USE) {
      std::string reason;
      if (MC::USE_SOLUTION(REQUEST, s, reason)) {
        WINDOW_SYSTEM::SET_STATUS_NOTE((k >= 1 ? "Solution " + number(k) : std::string("The best values")) +
                                       " in use: the reflection's magnitude at port " + port + " is " +
                                       reflection_text(MC::REFLECTION_AT_PORT(REQUEST.PORT, REQUEST.ZT)) + ".");
        return true;
      }
      STD_MENUS::GRAPHICS_PAGE_MESSAGE(reason, "Nothing is changed.");
    }
  }
}

//----------------------------------------------------------------------------
// The steps
//----------------------------------------------------------------------------

namespace {

int32_t junction_depth(int32_t j) {
  for (int32_t steps = 0; steps <= TL::MAX_JUNCTIONS; ++steps) {
    if (j <= 1) return steps;
    const int32_t arriving = TL::JXNLEFT(j);
    int32_t from = 0;
    for (int32_t k = 1; k <= std::clamp(TL::NJXN, 0, TL::MAX_JUNCTIONS); ++k) {
      if (TL::JXNRIGHT(k, 1) == arriving || TL::JXNRIGHT(k, 2) == arriving) from = k;
    }
    if (from == 0) return steps;
    j = from;
  }
  return 0;
}

// How far from the generator a property acts: the depth of the junction its line leaves.
int32_t depth_of(const MC::FREE_PROPERTY& p) {
  for (int32_t k = 1; k <= std::clamp(TL::NJXN, 0, TL::MAX_JUNCTIONS); ++k) {
    if (TL::JXNRIGHT(k, 1) == p.LINE || TL::JXNRIGHT(k, 2) == p.LINE) return junction_depth(k);
  }
  return 0;
}

// A circle through three points of the reflection's plane; false when they are in a line.
bool circle_through(cplx a, cplx b, cplx c, cplx& centre, float& radius) {
  const double ax = a.real(), ay = a.imag(), bx = b.real(), by = b.imag(), cx = c.real(), cy = c.imag();
  const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) < 1.0e-9) return false;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  centre = cplx(static_cast<float>(ux), static_cast<float>(uy));
  radius = static_cast<float>(std::hypot(ax - ux, ay - uy));
  return std::isfinite(radius);
}

bool finite_point(cplx g) { return std::isfinite(g.real()) && std::isfinite(g.imag()); }

void draw_path(const std::vector<cplx>& g) {
  bool pen = false;
  for (const cplx& p : g) {
    if (!finite_point(p)) {
      pen = false;
      continue;
    }
    float x = 0.0f, y = 0.0f;
    GAMMA_TO_XY(p, x, y);
    if (pen) {
      segment_on_the_chart(TEK613::LAST_X, TEK613::LAST_Y, x, y);
    } else {
      TEKPLOT(x, y);
      pen = true;
    }
  }
}

void mark(cplx g, int32_t colour) {
  float x = 0.0f, y = 0.0f;
  GAMMA_TO_XY(g, x, y);
  onto_the_chart(x, y);
  LCBAR(colour);
  SEGMENT(x - 20.0f, y, x + 20.0f, y);
  SEGMENT(x, y - 20.0f, x, y + 20.0f);
  SHAPES::CIRCLE(x, y, x + 20.0f, y, x + 20.0f, y);
}

// Along what a step moves the point, in words: a circle of constant VSWR (a line's
// length), of constant conductance or resistance (a stub's), or another circle.
std::string path_words(const std::vector<cplx>& g) {
  float mlo = 1e30f, mhi = -1e30f, glo = 1e30f, ghi = -1e30f, rlo = 1e30f, rhi = -1e30f;
  for (const cplx& p : g) {
    if (!finite_point(p)) continue;
    const float m = std::abs(p);
    const cplx y = NORMALISED_ADMITTANCE(p), z = NORMALISED_IMPEDANCE(p);
    mlo = std::min(mlo, m);
    mhi = std::max(mhi, m);
    if (finite_point(y)) {
      glo = std::min(glo, y.real());
      ghi = std::max(ghi, y.real());
    }
    if (finite_point(z)) {
      rlo = std::min(rlo, z.real());
      rhi = std::max(rhi, z.real());
    }
  }
  if (mhi - mlo < 2.0e-3f) return "along the circle of constant VSWR " + vswr_text(MC::VSWR_OF(mhi));
  if (ghi - glo < 2.0e-3f * (1.0f + std::fabs(ghi))) {
    return "along the circle of constant conductance g=" + trimmed(EF::F_FIT(ghi, 10, 3));
  }
  if (rhi - rlo < 2.0e-3f * (1.0f + std::fabs(rhi))) {
    return "along the circle of constant resistance r=" + trimmed(EF::F_FIT(rhi, 10, 3));
  }
  return "along an arc";
}

// A solution's steps in the order a textbook draws them, from the load towards the
// generator: the properties acting farthest from the generator first (a line before a
// stub at the same junction).
struct OrderedSteps {
  MC::MATCH_REQUEST request;
  MC::MATCH_SOLUTION solution;
  std::vector<MC::MATCH_STEP> steps;
};

OrderedSteps ordered_steps(const MC::MATCH_REQUEST& REQUEST, const MC::MATCH_SOLUTION& SOLUTION, cplx zref) {
  std::array<int32_t, MC::MAX_FREE> order{};
  const int32_t n = std::clamp(REQUEST.COUNT, 0, MC::MAX_FREE);
  for (int32_t k = 0; k < n; ++k) order[static_cast<size_t>(k)] = k + 1;
  auto key = [&](int32_t k) {
    const MC::FREE_PROPERTY& p = REQUEST.FREE(k);
    return 2 * depth_of(p) + (TL::ITYPE(p.LINE) == 1 ? 1 : 0);
  };
  std::stable_sort(order.begin(), order.begin() + n, [&](int32_t a, int32_t b) { return key(a) > key(b); });
  OrderedSteps o{REQUEST, SOLUTION, {}};
  for (int32_t k = 1; k <= n; ++k) {
    o.request.FREE(k) = REQUEST.FREE(order[static_cast<size_t>(k - 1)]);
    o.solution.VALUE(k) = SOLUTION.VALUE(order[static_cast<size_t>(k - 1)]);
  }
  o.steps = MC::STEPS_TO(o.request, o.solution, zref, STEP_POINTS);
  // A property whose new value reads as its old one (a solution a micrometre off the
  // circuit as it stands) takes no step of its own: "from 0.180295 m to 0.180295 m" says
  // nothing to a student.
  o.steps.erase(std::remove_if(o.steps.begin(), o.steps.end(),
                               [&](const MC::MATCH_STEP& st) {
                                 const MC::PROPERTY kind = o.request.FREE(st.PROPERTY_INDEX).KIND;
                                 return MC::VALUE_TEXT(kind, st.FROM) == MC::VALUE_TEXT(kind, st.TO);
                               }),
                o.steps.end());
  return o;
}

// The circle along which the last step moves the point when that is a stub's length
// (the stub through every susceptance, half a wavelength of it, the others at their new
// values), and its name: the unit circle itself, or turned, or another. No path when the
// last step is not a stub's length; radius 0 when no circle fits it.
struct LastCircle {
  std::vector<cplx> path;
  cplx centre;
  float radius = 0.0f;
  std::string name;
};

LastCircle last_circle(const OrderedSteps& o, cplx zref) {
  LastCircle c;
  if (o.steps.empty()) return c;
  const int32_t lastIndex = o.steps.back().PROPERTY_INDEX;
  const MC::FREE_PROPERTY& p = o.request.FREE(lastIndex);
  if (p.KIND != MC::PROPERTY::LENGTH || TL::ITYPE(p.LINE) == 1) return c;
  MC::MATCH_SOLUTION round = o.solution;
  const double lambda =
      static_cast<double>(TL::USPEED(p.LINE)) / (static_cast<double>(TL::FREQ) * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
  round.VALUE(lastIndex) = static_cast<float>(MC::PRESENT_VALUE(p) + lambda / 2.0);
  const std::vector<MC::MATCH_STEP> sweep = MC::STEPS_TO(o.request, round, zref, 361);
  if (!sweep.empty() && sweep.back().PROPERTY_INDEX == lastIndex) c.path = sweep.back().GAMMA;
  const size_t m = c.path.size();
  if (m >= 4 && !circle_through(c.path[0], c.path[m / 3], c.path[2 * m / 3], c.centre, c.radius)) c.radius = 0.0f;
  if (c.radius <= 0.0f) return c;
  const bool unit = std::fabs(c.radius - 0.5f) < 5.0e-3f && std::fabs(std::abs(c.centre) - 0.5f) < 5.0e-3f;
  const std::string kind = admittance_chart() ? "g=1" : "unit";
  if (unit && std::abs(c.centre - cplx(-0.5f, 0.0f)) < 5.0e-3f) {
    c.name = "the g=1 circle";
  } else if (unit && std::abs(c.centre - cplx(0.5f, 0.0f)) < 5.0e-3f) {
    c.name = "the r=1 circle";
  } else if (unit) {
    c.name = "the turned " + kind + " circle";
  } else {
    c.name = "the circle along which line #" + number(o.request.FREE(o.steps.back().PROPERTY_INDEX).LINE) + " moves it";
  }
  return c;
}

// Step s in words: what changes, from and to, how the point moves and where it lands.
std::string step_words(const OrderedSteps& o, size_t s, const LastCircle& circle, cplx target, bool toCentre) {
  const MC::MATCH_STEP& step = o.steps[s];
  const MC::FREE_PROPERTY& p = o.request.FREE(step.PROPERTY_INDEX);
  const cplx end = step.GAMMA.back();
  std::string onto;
  if (finite_point(end) && std::abs(end - target) < MC::MATCHED_REFLECTION) {
    onto = toCentre ? " to the centre" : " to the point to match";
  } else if (s + 2 == o.steps.size() && !circle.name.empty() && finite_point(end) &&
             std::fabs(std::abs(end - circle.centre) - circle.radius) < 2.0e-3f) {
    onto = " onto " + circle.name;
  } else if (finite_point(end) && std::fabs(reading(end).real() - 1.0f) < 2.0e-3f) {
    onto = admittance_chart() ? " onto the g=1 circle" : " onto the r=1 circle";
  }
  const std::string what =
      p.KIND == MC::PROPERTY::LENGTH ? "Line #" + number(p.LINE) : "The impedance of line #" + number(p.LINE);
  return number(static_cast<int32_t>(s) + 1) + ". " + what + " from " + value_text(p, step.FROM) + " to " +
         value_text(p, step.TO) + ": the point moves " + path_words(step.GAMMA) + onto + ". There " +
         (admittance_chart() ? "y = " : "z = ") + normalised_text(reading(end)) + ", reflection " +
         reflection_text(std::abs(end)) + ".";
}

// The start, marked and labelled "START" beside it.
void draw_start(cplx start) {
  mark(start, 7);
  float sx = 0.0f, sy = 0.0f;
  GAMMA_TO_XY(start, sx, sy);
  onto_the_chart(sx, sy);
  LCBAR(7);
  LABEL_BESIDE("START", 8, sx, sy, sx >= CHART_X0 ? 1.0f : -1.0f, sy >= CHART_Y0 ? 1.0f : -1.0f, false);
}

// The path of one step, with an arrow at its end and its number beside its middle.
void draw_step_path(const std::vector<cplx>& g, int32_t stepNumber) {
  LCBAR(LOCUS_COLOUR);
  draw_path(g);
  const size_t m = g.size();
  if (m >= 2 && finite_point(g[m - 1])) {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    GAMMA_TO_XY(g[m - 1], x2, y2);
    // The head points along the path's last stretch of some length.
    for (size_t back = m - 2; back + 1 > 0; --back) {
      if (!finite_point(g[back])) break;
      GAMMA_TO_XY(g[back], x1, y1);
      if (std::hypot(x2 - x1, y2 - y1) > 30.0f || back == 0) break;
    }
    if (std::hypot(x2 - x1, y2 - y1) > 1.0f && std::hypot(x2 - CHART_X0, y2 - CHART_Y0) <= CHART_RADIUS * 1.001f) {
      BIG_ARROW_HEAD(x1, y1, x2, y2);
    }
  }
  const cplx middle = g[m / 2];
  if (finite_point(middle)) {
    float mx = 0.0f, my = 0.0f;
    GAMMA_TO_XY(middle, mx, my);
    onto_the_chart(mx, my);
    float ox = mx - CHART_X0, oy = my - CHART_Y0;
    const float d = std::hypot(ox, oy);
    if (d < 1.0f) {
      ox = 1.0f;
      oy = 1.0f;
    }
    LCBAR(LOCUS_COLOUR);
    LABEL_BESIDE(number(stepNumber), 10, mx, my, ox, oy, false);
  }
}

}  // namespace

void STEPS_PAGE(const MC::MATCH_REQUEST& REQUEST, const MC::MATCH_SOLUTION& SOLUTION, int32_t NUMBER) {
  const int32_t portLine = REQUEST.PORT.LINE;
  const float Z0 = TL::ZCHAR(portLine);
  const cplx zref(Z0, 0.0f);
  const OrderedSteps o = ordered_steps(REQUEST, SOLUTION, zref);
  const LastCircle circle = last_circle(o, zref);
  const cplx target = REFLECTION_OF(REQUEST.ZT, zref);
  const bool toCentre = std::abs(target) < 1.0e-4f;

  QSYSTEM::AUTOTEKMODE(0);
  BB::START_NEW_BUTTON_MENU();
  LCBAR(7);
  SMITH_CHART_AXES();
  keep_the_button_corner();
  if (!circle.path.empty()) {
    LCBAR(7);
    draw_path(circle.path);
  }
  // The texts first, so that the numbers of the steps keep clear of them.
  LCBAR(7);
  TEXT_AT(PANEL_X, 860.0f, 10, NUMBER >= 1 ? "Steps to solution " + number(NUMBER) : std::string("Steps to the best values"));
  float y = panel(PANEL_X, 740.0f, 8,
                  "Port " + std::string(MC::PORT_NAME(REQUEST.PORT).view()) + " on the chart of line #" +
                      number(portLine) + " (" + trimmed(EF::F_FIT(Z0, 10, 3)) + " ohms).",
                  PANEL_CHARACTERS);
  cplx start = o.steps.empty() ? target : o.steps.front().GAMMA.front();
  if (o.steps.empty()) {
    TL::TRY_SOLVE();
    const TL::PORT_VIEW view = TL::LOOK_INTO_PORT(portLine, REQUEST.PORT.OUTPUT);
    start = view.gamma;
  }
  y = panel(PANEL_X, y, 8, std::string("Start: ") + (admittance_chart() ? "y = " : "z = ") + normalised_text(reading(start)) + ".",
            PANEL_CHARACTERS);
  if (o.steps.empty()) y = panel(PANEL_X, y, 8, "Nothing changes: the port is matched as it stands.", PANEL_CHARACTERS);
  for (size_t s = 0; s < o.steps.size(); ++s) {
    y = panel(PANEL_X, y - 20.0f, 8, step_words(o, s, circle, target, toCentre), PANEL_CHARACTERS);
  }
  const std::string goal = toCentre ? "the centre" : "the point to match";
  y = panel(PANEL_X, y - 20.0f, 8,
            SOLUTION.REFLECTION < MC::MATCHED_REFLECTION
                ? "So " + goal + " is reached: reflection " + reflection_text(SOLUTION.REFLECTION) + ", VSWR " +
                      vswr_text(SOLUTION.VSWR) + "."
                : "The nearest to " + goal + " in the ranges: reflection " + reflection_text(SOLUTION.REFLECTION) +
                      ", VSWR " + vswr_text(SOLUTION.VSWR) + ".",
            PANEL_CHARACTERS);
  draw_start(start);
  for (size_t s = 0; s < o.steps.size(); ++s) draw_step_path(o.steps[s].GAMMA, static_cast<int32_t>(s) + 1);
  mark(target, 1);
  LCBAR(7);
  THE_QMOUSE::SET_KEYBOARD_MESSAGE("Press a key to return to the solutions, in ");
  int32_t key = 0;
  THE_QSCREEN::GET_ONE_ASCII_NO_PROMPT(key);
  THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
  if (key == WINDOW_SYSTEM::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
}

}  // namespace MATCH_PAGES_CLASS
