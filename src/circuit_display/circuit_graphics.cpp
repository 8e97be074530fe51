#include "circuit_display/circuit_graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/program_stop.h"
#include "support/edit_formats.h"
#include "menus/std_menus.h"
#include "model/global_variables.h"
#include "model/tl_solver.h"
#include "screen/shapes.h"
#include "screen/tek613.h"
#include "screen/the_qscreen.h"

namespace CIRCUIT_GRAPHICS_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;
using TEK613::TEKCHAR;
using TEK613::TEKPLOT;
using TEK613::TEKVECT;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

[[noreturn]] void interconnection_fault() {
  STD_MENUS::MESSAGE_LINE = "FATAL ERROR IN TRANSMISSION LINE INTERCONNECTION";
  STD_MENUS::GIVEMESSAGE();
  PROGRAM_STOP::ORDERLY();
}

bool has_line_leaving(int32_t k) { return TL::JXNRIGHT(k, 1) != 0 || TL::JXNRIGHT(k, 2) != 0; }

// "n" in one digit up to 9, two from 10.
std::string number_text(int32_t n) { return EF::I(n, n <= 9 ? 1 : 2); }

void segment(float x0, float y0, float x1, float y1) {
  TEKPLOT(x0, y0);
  TEKVECT(x1, y1);
}

void text_at(float x, float y, int32_t size, const std::string& text, int32_t n) {
  TEKPLOT(x, y);
  TEKCHAR(size, 0, text, n);
}

// The junction a line leaves from and the one it arrives at (ascending scan, last match).
void ends_of(int32_t line, int32_t& near, int32_t& far) {
  near = 0;
  far = 0;
  for (int32_t k = 1; k <= TL::NJXN; ++k) {
    if (TL::JXNRIGHT(k, 1) == line || TL::JXNRIGHT(k, 2) == line) near = k;
    if (TL::JXNLEFT(k) == line) far = k;
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------

void INITIALIZE_TL_DRAWING_CLASS() {
  XLEFT = -1750.0f;
  XRIGHT = 1750.0f;
  YBOTTOM = -1200.0f;
}

LAYOUT_FAULT LAYOUT_JUNCTIONS(int32_t& junction) {
  junction = 0;
  STUB_ANGLE = 0.61086524f;
  const float cosine = std::cos(STUB_ANGLE), sine = std::sin(STUB_ANGLE);
  XJXN.fill(0.0f);
  YJXN.fill(0.0f);
  const int32_t njxn = std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS);

  // First pass: distances along the drawing, in metres, walking the one path of
  // junctions that leads on from the generator.
  int32_t J = 1;
  for (int32_t steps = 0; J != 0; ++steps) {
    // A topology that leads back to a junction already passed would never end.
    if (steps > njxn) return LAYOUT_FAULT::INTERCONNECTION;
    int32_t next[2] = {0, 0};
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t L = TL::JXNRIGHT(J, c);
      if (L == 0) continue;
      int32_t k = 0;
      for (int32_t m = 1; m <= njxn; ++m) {
        if (TL::JXNLEFT(m) == L) {
          k = m;
          break;
        }
      }
      if (k == 0 || L < 1 || L > TL::MAX_LINES) return LAYOUT_FAULT::INTERCONNECTION;
      const float d = TL::ITYPE(L) == 2 ? TL::LENGTH(L) * cosine : TL::LENGTH(L);
      XJXN(k) = XJXN(J) + d;
      next[c - 1] = has_line_leaving(k) ? k : 0;
    }
    if (next[0] != 0 && next[1] != 0) return LAYOUT_FAULT::INTERCONNECTION;
    J = next[0] + next[1];
    if (J > 10) return LAYOUT_FAULT::PATH_TOO_LONG;
  }

  // Second pass: scale and place.
  float xmaxraw = 0.0f;
  for (int32_t j = 2; j <= njxn; ++j) {
    if (XJXN(j) == 0.0f) {
      junction = j;
      return LAYOUT_FAULT::UNPLACED_JUNCTION;
    }
    xmaxraw = std::max(xmaxraw, XJXN(j));
  }
  // 500 plot units at the left for the generator, 400 at the right.
  X_SCALE = xmaxraw > 0.0f ? (XRIGHT - XLEFT - 500.0f - 400.0f) / xmaxraw : 0.0f;
  XJXN(1) = XLEFT + 500.0f;
  YJXN(1) = YMAIN;
  for (int32_t j = 2; j <= njxn; ++j) {
    const int32_t L = TL::JXNLEFT(j);
    if (L >= 1 && L <= TL::MAX_LINES && TL::ITYPE(L) == 2) {
      // The cosine enters a second time here for a stub's far end; the drawing relies on it.
      XJXN(j) = XJXN(1) + X_SCALE * (XJXN(j) - TL::LENGTH(L) * (1.0f - cosine));
      YJXN(j) = YJXN(1) + X_SCALE * TL::LENGTH(L) * sine;
    } else {
      XJXN(j) = XJXN(1) + X_SCALE * XJXN(j);
      YJXN(j) = YJXN(1);
    }
  }
  LEAD_LENGTH = 150.0f;
  SOURCE_RADIUS = 75.0f;
  WIRE_GAP = 2.0f * (LEAD_LENGTH + SOURCE_RADIUS);
  return LAYOUT_FAULT::NONE;
}

bool DRAWABLE() {
  int32_t junction = 0;
  if (LAYOUT_JUNCTIONS(junction) != LAYOUT_FAULT::NONE) return false;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t near = 0, far = 0;
    ends_of(i, near, far);
    if (near == 0 || far == 0) return false;
    if (!std::isfinite(XJXN(far)) || !std::isfinite(YJXN(far))) return false;
    if (XJXN(near) == XJXN(far) && YJXN(near) == YJXN(far)) return false;
  }
  return true;
}

void SET_TERMINAL_POSITIONS() {
  int32_t junction = 0;
  switch (LAYOUT_JUNCTIONS(junction)) {
    case LAYOUT_FAULT::NONE: break;
    case LAYOUT_FAULT::INTERCONNECTION: interconnection_fault();
    case LAYOUT_FAULT::PATH_TOO_LONG:
      THE_QSCREEN::GIVE_MESSAGE("Fatal error #1 in SET TERMINAL POSITIONS");
      THE_QSCREEN::QGRACEFUL_EXIT();
    case LAYOUT_FAULT::UNPLACED_JUNCTION:
      TEK613::TEKFLUSH(1);
      STD_MENUS::MESSAGE_LINE = "JUNCTION NUMBER " + EF::I(junction, 3) + " HAS NOT BEEN ASSIGNED A POSITION.";
      STD_MENUS::GIVEMESSAGE();
      PROGRAM_STOP::ORDERLY();
  }
  for (int32_t j = 1; j <= std::clamp(TL::NJXN, 1, TL::MAX_JUNCTIONS); ++j) DRAW_TERMINALS(XJXN(j), YJXN(j));
}

void ADD_LENGTHS(int32_t N, float& TOTAL) {
  TOTAL = 0.0f;
  for (int32_t i = 1; i <= N - 1; ++i) {
    if (TL::ITYPE(i) != 2) continue;
    int32_t near = 0, far = 0;
    ends_of(i, near, far);
    if (near != 0 && far != 0) TOTAL += XJXN(far) - XJXN(near);
  }
}

//----------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------

void DRAW_THE_CIRCUIT(int32_t NUMBERING) {
  TERMINAL_RADIUS = 15.0f;
  SET_TERMINAL_POSITIONS();
  DRAW_SOURCE();
  DRAW_LINES(NUMBERING);
  DRAW_LOADS();
}

void DRAW_TERMINALS(float X, float Y) {
  SHAPES::CIRCLE(X, Y, X + TERMINAL_RADIUS, Y, X + TERMINAL_RADIUS, Y);
  SHAPES::CIRCLE(X, Y + WIRE_GAP, X + TERMINAL_RADIUS, Y + WIRE_GAP, X + TERMINAL_RADIUS, Y + WIRE_GAP);
}

void HRESISTOR(float X, float LEN, float Y) {
  const float d = LEN / 10.0f;
  TEKPLOT(X, Y);
  TEKVECT(X + d, Y + 2.0f * d);
  TEKVECT(X + 3.0f * d, Y - 2.0f * d);
  TEKVECT(X + 5.0f * d, Y + 2.0f * d);
  TEKVECT(X + 7.0f * d, Y - 2.0f * d);
  TEKVECT(X + 9.0f * d, Y + 2.0f * d);
  TEKVECT(X + LEN, Y);
}

void DRAW_SOURCE() {
  WIRE_GAP = 2.0f * (LEAD_LENGTH + SOURCE_RADIUS);
  const float XS = XJXN(1) - 290.0f, YS = YJXN(1);
  const float R = SOURCE_RADIUS, H = LEAD_LENGTH, G = WIRE_GAP;
  segment(XS, YS, XS + 290.0f, YS);
  segment(XS, YS, XS, YS + H);
  SHAPES::CIRCLE(XS, YS + H + R, XS + R, YS + H + R, XS + R, YS + H + R);
  TEKPLOT(XS, YS + H + 2.0f * R);
  TEKVECT(XS, YS + G);
  TEKVECT(XS + 70.0f, YS + G);
  HRESISTOR(XS + 70.0f, 150.0f, YS + G);
  segment(XS + 220.0f, YS + G, XS + 290.0f, YS + G);
  segment(XS - 10.0f, YS + H + 30.0f, XS + 10.0f, YS + H + 30.0f);
  segment(XS - 10.0f, YS + H + 2.0f * R - 30.0f, XS + 10.0f, YS + H + 2.0f * R - 30.0f);
  segment(XS, YS + H + 2.0f * R - 40.0f, XS, YS + H + 2.0f * R - 20.0f);
  const float vx = XS - 2.6f * R, vy = YS + H + 0.6f * R;
  text_at(vx, vy, 14, "V", 1);
  text_at(vx + 70.0f, vy - 25.0f, 10, "s", 1);
  const float rx = XS + 70.0f + 0.3f * 150.0f, ry = YS + H + 1.9f * R;
  text_at(rx, ry, 14, "R", 1);
  text_at(rx + 90.0f, ry - 25.0f, 10, "s", 1);
}

void DRAW_LINES(int32_t NUMBERING) {
  const float G = WIRE_GAP;
  for (int32_t i = 1; i <= std::min(TL::NLINES, TL::MAX_LINES); ++i) {
    int32_t js = 0, je = 0;
    ends_of(i, js, je);
    if (js == 0 || je == 0) continue;
    segment(XJXN(js), YJXN(js), XJXN(je), YJXN(je));
    segment(XJXN(js), YJXN(js) + G, XJXN(je), YJXN(je) + G);
    if (NUMBERING != 1) continue;
    const std::string label = "#" + number_text(i);
    if (TL::ITYPE(i) == 2) {
      text_at(XJXN(js) + 30.0f, YJXN(1) + 0.8f * G, 8, label, 8);
    } else {
      text_at((XJXN(js) + XJXN(je)) / 2.0f - 80.0f, (YJXN(js) + YJXN(je)) / 2.0f + 0.4f * G, 8, label, 8);
    }
  }
}

void DRAW_LOADS() {
  const float G = WIRE_GAP;
  for (int32_t i = 1; i <= std::min(TL::NLOADS, TL::MAX_LOADS); ++i) {
    int32_t j = 0;
    for (int32_t k = 1; k <= std::min(TL::NJXN, TL::MAX_JUNCTIONS); ++k) {
      if (TL::JXNLOAD(k) == i) j = k;
    }
    if (j == 0) continue;
    const double re = TL::ZLOAD(i).real(), im = TL::ZLOAD(i).imag();
    const double m = std::sqrt(re * re + im * im);
    if (m < DRAWN_SHORT_OHMS) {
      segment(XJXN(j), YJXN(j), XJXN(j), YJXN(j) + G);
      WRITE_IMPEDANCE_NUMBER(XJXN(j), YJXN(j), i);
    } else if (m > DRAWN_OPEN_OHMS) {
      WRITE_IMPEDANCE_NUMBER(XJXN(j), YJXN(j), i);
    } else {
      DRAW_IMPEDANCE(XJXN(j), YJXN(j), i);
    }
  }
}

void DRAW_IMPEDANCE(float X, float Y, int32_t ILOAD) {
  LEAD_LENGTH = 150.0f;
  const float G = WIRE_GAP;
  segment(X, Y, X, Y + 150.0f);
  segment(X + 50.0f, Y + 150.0f, X - 50.0f, Y + 150.0f);
  segment(X + 50.0f, Y + 150.0f, X + 50.0f, Y + G - 150.0f);
  segment(X - 50.0f, Y + 150.0f, X - 50.0f, Y + G - 150.0f);
  segment(X + 50.0f, Y + G - 150.0f, X - 50.0f, Y + G - 150.0f);
  segment(X, Y + G - 150.0f, X, Y + G);
  text_at(X + 75.0f, Y + 0.6f * G, 14, "Z", 1);
  const std::string n = number_text(ILOAD);
  text_at(X + 75.0f + 85.0f, Y + 0.6f * G - 25.0f, 10, n, static_cast<int32_t>(n.size()));
}

void WRITE_IMPEDANCE_NUMBER(float X, float Y, int32_t ILOAD) {
  LEAD_LENGTH = 150.0f;
  text_at(X - 75.0f, Y + 0.6f * WIRE_GAP, 6, "Load #" + number_text(ILOAD), 8);
}

void WRITE_THE_FREQUENCY(float X, float Y) {
  TEK613::LCBAR(7);
  const std::string text = "Frequency=" + EF::F(GLOBAL_VARIABLES_CLASS::SHOWN_FREQUENCY(TL::FREQ), 12, 5) +
                           (GLOBAL_VARIABLES_CLASS::UNITSFREQ == 1 ? " MHz." : " GHz.");
  STD_MENUS::MESSAGE_LINE = text;
  text_at(X, Y, 8, std::string(STD_MENUS::MESSAGE_LINE.view()), 32);
}

FText<80> Z_TEXT(cplx Z) {
  const bool impedance = GLOBAL_VARIABLES_CLASS::ZY_MODE == 1;
  float a = Z.real(), b = Z.imag();
  if (!impedance) {
    const cplx y = CDIV(cplx(1.0f, 0.0f), Z);
    a = 1000.0f * y.real();
    b = 1000.0f * y.imag();
  }
  auto field = [](float v) {
    const std::string s = v < 10000.0f ? EF::F(v, 10, 3) : EF::E(v, 15, 7);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
  };
  const bool negative = b < 0.0f;
  b = std::fabs(b);
  FText<80> text(impedance ? "Impedance = " : "Admittance = ");
  text.set_sub(14, 28, field(a));
  int32_t L = text.len_trim();
  text.set_sub(L + 1, L + 2, negative ? "-j" : "+j");
  text.set_sub(L + 3, std::min(L + 17, 80), field(b));
  L = text.len_trim();
  const std::string unit = impedance ? " ohms" : "milliSiemens";
  text.set_sub(L + 2, std::min(L + 1 + static_cast<int32_t>(unit.size()), 80), unit);
  return text;
}

void WRITE_Z(cplx Z, float X, float Y) {
  STD_MENUS::MESSAGE_LINE = Z_TEXT(Z);
  text_at(X, Y, 8, std::string(STD_MENUS::MESSAGE_LINE.view()), 50);
}

void WRITE_GAMMA(float X, float Y) {
  segment(X, Y, X, Y + 80.0f);
  TEKPLOT(X - 8.0f, Y + 80.0f);
  TEKVECT(X + 32.0f, Y + 80.0f);
  TEKVECT(X + 32.0f, Y + 64.0f);
}

}  // namespace CIRCUIT_GRAPHICS_CLASS
