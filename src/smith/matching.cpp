#include "smith/matching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>

#include "circuit_display/circuit_graphics.h"
#include "model/global_variables.h"
#include "model/physical_constants.h"
#include "model/tl_solver.h"
#include "support/edit_formats.h"

namespace MATCHING_CLASS {

namespace TL = TL_SOLVER_CLASS;
namespace EF = EDIT_FORMATS;
namespace GV = GLOBAL_VARIABLES_CLASS;

namespace {

using wide = std::complex<double>;
constexpr double PI_D = std::numbers::pi;
constexpr double INF = std::numeric_limits<double>::infinity();

//----------------------------------------------------------------------------
// Constants of the search
//----------------------------------------------------------------------------

// Points of the coarse search over one property's range, and per property over two.
// Two stubs of a few ohms (the filters') pass through a match within a few hundredths
// of their range: the grid must still land a point or two in that stretch.
constexpr int32_t GRID_1 = 1024;
constexpr int32_t GRID_2 = 128;
constexpr int32_t GRID_POINTS = std::max(GRID_1, GRID_2 * GRID_2);
// Refinements started from the grid's lowest points, at least this many cells apart.
constexpr int32_t MAX_STARTS = 64;
constexpr int32_t START_SPACING = 2;
// Finite-difference step, as a fraction of a range: some hundreds of float steps of the
// value, so that single precision's noise stays a small part of the difference.
constexpr double STEP_U = 1.0e-5;
// Two solutions closer than this fraction of every range are one.
constexpr double SAME_U = 1.0e-4;
// The refinement goes on below SOLVED_REFLECTION while it still gains, down to this.
constexpr double GOAL = 1.0e-6;
// A grid whose |reflection| spreads less than this: the port sees the same everywhere.
constexpr double FLAT = 1.0e-5;

//----------------------------------------------------------------------------
// Module state (working storage only: nothing survives a call)
//----------------------------------------------------------------------------

// |reflection| at the grid's points (infinity where the circuit cannot be solved), and
// the indices of the grid's local minima.
std::array<float, GRID_POINTS> GRID_VALUE;
std::array<int32_t, GRID_POINTS> MINIMA;

//----------------------------------------------------------------------------
// Local helpers: the circuit
//----------------------------------------------------------------------------

int32_t line_count() { return std::clamp(TL::NLINES, 0, TL::MAX_LINES); }
int32_t junction_count() { return std::clamp(TL::NJXN, 0, TL::MAX_JUNCTIONS); }

// Wavelength on line n at the circuit's frequency, metres.
double wavelength(int32_t n) {
  return static_cast<double>(TL::USPEED(n)) / (static_cast<double>(TL::FREQ) * PHYSICAL_CONSTANTS_CLASS::HZ_PER_MHZ);
}

// The junction a line arrives at (its far end), and the one it leaves; 0 for none.
int32_t far_junction(int32_t line) {
  for (int32_t j = 2; j <= junction_count(); ++j) {
    if (TL::JXNLEFT(j) == line) return j;
  }
  return 0;
}
int32_t near_junction(int32_t line) {
  for (int32_t j = 1; j <= junction_count(); ++j) {
    if (TL::JXNRIGHT(j, 1) == line || TL::JXNRIGHT(j, 2) == line) return j;
  }
  return 0;
}

// True when line n stands where the port looks: the port's own line from its input,
// and every line beyond the port's line's far junction.
bool port_sees(const MATCH_PORT& port, int32_t n) {
  if (!port.OUTPUT && n == port.LINE) return true;
  std::array<int32_t, TL::MAX_JUNCTIONS + 1> pending{};
  int32_t count = 0;
  const int32_t first = far_junction(port.LINE);
  if (first != 0) pending[static_cast<size_t>(count++)] = first;
  // Each line arrives at one junction, so each junction is taken once; the bound keeps
  // a malformed topology from looping.
  for (int32_t steps = 0; count > 0 && steps <= TL::MAX_JUNCTIONS; ++steps) {
    const int32_t j = pending[static_cast<size_t>(--count)];
    for (int32_t c = 1; c <= 2; ++c) {
      const int32_t r = TL::JXNRIGHT(j, c);
      if (r < 1 || r > line_count()) continue;
      if (r == n) return true;
      const int32_t next = far_junction(r);
      if (next != 0 && count < TL::MAX_JUNCTIONS) pending[static_cast<size_t>(count++)] = next;
    }
  }
  return false;
}

float& stored(PROPERTY kind, int32_t n) { return kind == PROPERTY::LENGTH ? TL::LENGTH(n) : TL::ZCHAR(n); }

// What the port sees, as a reflection coefficient against Zref; false where the waves
// give no number. An open port reflects 1; a shorted one is taken as Z = 0.
bool port_gamma(const MATCH_PORT& port, wide zref, wide& gamma) {
  const TL::PORT_VIEW view = TL::LOOK_INTO_PORT(port.LINE, port.OUTPUT);
  if (view.open) {
    gamma = 1.0;
  } else {
    const wide Z = view.shorted ? wide(0.0, 0.0) : wide(view.Z.real(), view.Z.imag());
    gamma = (Z - zref) / (Z + zref);
  }
  return std::isfinite(gamma.real()) && std::isfinite(gamma.imag());
}

// A search keeps the circuit as it found it (TL::CIRCUIT_FOR_A_WHILE, put back and
// solved as the search returns; it is copied once per search, never per value tried)
// and drives it at 1 V when its generator gives 0 V: what a port sees does not depend
// on the voltage, and LOOK_INTO_PORT would otherwise solve twice more.
void drive_at_one_volt() {
  if (TL::VGEN == 0.0f) TL::VGEN = 1.0f;
}

//----------------------------------------------------------------------------
// Local helpers: the search space
//----------------------------------------------------------------------------

// One searched property, its range mapped onto u in [0, 1]: lengths linearly, and over
// one half wavelength at most (the port sees the same half a wavelength on, so a longer
// range holds nothing more; u then wraps round), impedances logarithmically.
struct Dimension {
  int32_t index = 0;  // in the request
  PROPERTY kind = PROPERTY::LENGTH;
  int32_t line = 0;
  float low = 0.0f, high = 0.0f;  // the request's range
  double lo = 0.0, span = 0.0;    // searched: lo + u span, or lo e^(u span)
  bool periodic = false;
};

Dimension dimension(const MATCH_REQUEST& request, int32_t index) {
  const FREE_PROPERTY& p = request.FREE(index);
  Dimension d;
  d.index = index;
  d.kind = p.KIND;
  d.line = p.LINE;
  d.low = p.LOW;
  d.high = p.HIGH;
  d.lo = p.LOW;
  if (p.KIND == PROPERTY::LENGTH) {
    const double half = wavelength(p.LINE) / 2.0;
    d.span = static_cast<double>(p.HIGH) - p.LOW;
    if (std::isfinite(half) && half > 0.0 && d.span >= half) {
      d.span = half;
      d.periodic = true;
    }
  } else {
    d.span = std::log(static_cast<double>(p.HIGH) / p.LOW);
  }
  return d;
}

// The value at u, as stored (single precision, within the request's range). Round a
// periodic range, u from 1 to 2 is the same value half a wavelength on where the range
// reaches that far: a line too short to be drawn (none at all, from 0) is given so.
float value_at(const Dimension& d, double u) {
  double v = 0.0;
  if (d.kind == PROPERTY::LENGTH) {
    if (d.periodic) {
      const bool further = u >= 1.0 && u < 2.0 && d.lo + u * d.span <= d.high * (1.0 + 1.0e-6);
      if (!further) u -= std::floor(u);
      if (!further && d.lo == 0.0 && static_cast<float>(u * d.span) == 0.0f) u = 1.0;
    } else {
      u = std::clamp(u, 0.0, 1.0);
    }
    v = d.lo + u * d.span;
  } else {
    v = d.lo * std::exp(std::clamp(u, 0.0, 1.0) * d.span);
  }
  return std::clamp(static_cast<float>(v), d.low, d.high);
}

// u of a value (the present one, say): wrapped, or the nearest end of the range.
double u_of(const Dimension& d, float value) {
  if (d.span <= 0.0) return 0.0;
  if (d.kind == PROPERTY::LENGTH) {
    const double u = (static_cast<double>(value) - d.lo) / d.span;
    return d.periodic ? u - std::floor(u) : std::clamp(u, 0.0, 1.0);
  }
  if (!(value > 0.0f)) return 0.0;
  return std::clamp(std::log(static_cast<double>(value) / d.lo) / d.span, 0.0, 1.0);
}

// u into its range: wrapped round a periodic one, held at the ends of another.
double projected(const Dimension& d, double u) { return d.periodic ? u - std::floor(u) : std::clamp(u, 0.0, 1.0); }

// Distance in u, the short way round a periodic range.
double u_distance(const Dimension& d, double a, double b) {
  double du = std::fabs(a - b);
  if (!d.periodic) return du;
  du -= std::floor(du);
  return std::min(du, 1.0 - du);
}

using Point = std::array<double, 2>;

struct Probe {
  bool ok = false;
  wide gamma;
  double size() const { return ok ? std::abs(gamma) : INF; }
};

struct Search {
  MATCH_PORT port;
  wide zt;
  int32_t n = 0;  // searched properties, 1 or 2
  std::array<Dimension, 2> dim;
  Point present{};  // u of the present values
  int32_t evaluations = 0, skipped = 0;

  // The circuit with the searched properties at u, solved; what the port sees.
  Probe at(const Point& u) {
    for (int32_t k = 0; k < n; ++k) {
      const Dimension& d = dim[static_cast<size_t>(k)];
      stored(d.kind, d.line) = value_at(d, u[static_cast<size_t>(k)]);
    }
    ++evaluations;
    Probe p;
    if (!TL::TRY_SOLVE()) {
      ++skipped;
      return p;
    }
    p.ok = port_gamma(port, zt, p.gamma);
    if (!p.ok) ++skipped;
    return p;
  }

  double distance(const Point& a, const Point& b) const {
    double most = 0.0;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) most = std::max(most, u_distance(dim[k], a[k], b[k]));
    return most;
  }

  // The point a fraction t of the way from a to b (the short way round).
  Point between(const Point& a, const Point& b, double t) const {
    Point p = a;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
      double du = b[k] - a[k];
      if (dim[k].periodic && std::fabs(du) > 0.5) du -= std::copysign(1.0, du);
      p[k] = projected(dim[k], a[k] + t * du);
    }
    return p;
  }
};

//----------------------------------------------------------------------------
// Local helpers: the coarse search
//----------------------------------------------------------------------------

int32_t grid_points(const Search& s) { return s.n == 1 ? GRID_1 : GRID_2; }

// u of grid point i along property k: a periodic range holds its end once.
double grid_u(const Search& s, int32_t k, int32_t i) {
  const int32_t m = grid_points(s);
  return s.dim[static_cast<size_t>(k)].periodic ? static_cast<double>(i) / m : static_cast<double>(i) / (m - 1);
}

Point grid_point(const Search& s, int32_t index) {
  const int32_t m = grid_points(s);
  Point u{};
  u[0] = grid_u(s, 0, index % m);
  if (s.n == 2) u[1] = grid_u(s, 1, index / m);
  return u;
}

// The neighbour of grid index i by (di, dj), round a periodic range; -1 past an end.
int32_t neighbour(const Search& s, int32_t index, int32_t di, int32_t dj) {
  const int32_t m = grid_points(s);
  int32_t i = index % m + di, j = index / m + dj;
  auto wrap = [m](const Dimension& d, int32_t& v) {
    if (v >= 0 && v < m) return true;
    if (!d.periodic) return false;
    v = (v + m) % m;
    return true;
  };
  if (!wrap(s.dim[0], i)) return -1;
  if (s.n == 2 && !wrap(s.dim[1], j)) return -1;
  if (s.n == 1 && j != 0) return -1;
  return j * m + i;
}

// |reflection| over the grid; the local minima, lowest first, into MINIMA. Returns
// their count; spread := highest less lowest value of the points that could be solved.
int32_t coarse_search(Search& s, double& spread) {
  const int32_t m = grid_points(s), total = s.n == 1 ? m : m * m;
  float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
  for (int32_t index = 0; index < total; ++index) {
    const Probe p = s.at(grid_point(s, index));
    const float v = p.ok ? static_cast<float>(p.size()) : std::numeric_limits<float>::infinity();
    GRID_VALUE[static_cast<size_t>(index)] = v;
    if (p.ok) {
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  }
  spread = highest >= lowest ? static_cast<double>(highest) - lowest : INF;
  int32_t count = 0;
  for (int32_t index = 0; index < total; ++index) {
    const float v = GRID_VALUE[static_cast<size_t>(index)];
    if (!std::isfinite(v)) continue;
    bool minimum = true;
    for (int32_t dj = -1; dj <= 1 && minimum; ++dj) {
      for (int32_t di = -1; di <= 1 && minimum; ++di) {
        if (di == 0 && dj == 0) continue;
        const int32_t k = neighbour(s, index, di, dj);
        if (k >= 0 && GRID_VALUE[static_cast<size_t>(k)] < v) minimum = false;
      }
    }
    if (minimum) MINIMA[static_cast<size_t>(count++)] = index;
  }
  std::sort(MINIMA.begin(), MINIMA.begin() + count, [](int32_t a, int32_t b) {
    return GRID_VALUE[static_cast<size_t>(a)] < GRID_VALUE[static_cast<size_t>(b)] ||
           (GRID_VALUE[static_cast<size_t>(a)] == GRID_VALUE[static_cast<size_t>(b)] && a < b);
  });
  return count;
}

//----------------------------------------------------------------------------
// Local helpers: refinement
//----------------------------------------------------------------------------

// Levenberg-Marquardt on (Re, Im) of the reflection against ZT, with the Jacobian from
// finite differences, each step held inside the ranges (wrapped round periodic ones).
// Where an exact match exists it converges as Newton's method does; where none does, to
// the least |reflection| near the start, on a range's end if that is where it lies.
Probe refine(Search& s, Point& u, Probe p) {
  double mu = 1.0e-3;
  for (int32_t iteration = 0; iteration < 100 && p.ok && p.size() > GOAL; ++iteration) {
    // J(row, k): d(Re, Im)/du_k.
    double J[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    for (int32_t k = 0; k < s.n; ++k) {
      const Dimension& d = s.dim[static_cast<size_t>(k)];
      double h = (!d.periodic && u[static_cast<size_t>(k)] + STEP_U > 1.0) ? -STEP_U : STEP_U;
      Point v = u;
      v[static_cast<size_t>(k)] = projected(d, u[static_cast<size_t>(k)] + h);
      Probe q = s.at(v);
      if (!q.ok) {
        h = -h;
        v[static_cast<size_t>(k)] = projected(d, u[static_cast<size_t>(k)] + h);
        q = s.at(v);
        if (!q.ok) return p;
      }
      const wide column = (q.gamma - p.gamma) / h;
      J[0][k] = column.real();
      J[1][k] = column.imag();
    }
    const double r[2] = {p.gamma.real(), p.gamma.imag()};
    double A[2][2] = {{0.0, 0.0}, {0.0, 0.0}}, g[2] = {0.0, 0.0};
    for (int32_t a = 0; a < s.n; ++a) {
      for (int32_t b = 0; b < s.n; ++b) A[a][b] = J[0][a] * J[0][b] + J[1][a] * J[1][b];
      g[a] = J[0][a] * r[0] + J[1][a] * r[1];
    }
    const double floor = 1.0e-12 * (A[0][0] + A[1][1]) + 1.0e-300;
    bool moved = false;
    for (;;) {
      double M[2][2] = {{A[0][0] + mu * (A[0][0] + floor), A[0][1]}, {A[1][0], A[1][1] + mu * (A[1][1] + floor)}};
      double delta[2] = {0.0, 0.0};
      if (s.n == 1) {
        delta[0] = -g[0] / M[0][0];
      } else {
        const double det = M[0][0] * M[1][1] - M[0][1] * M[1][0];
        delta[0] = -(M[1][1] * g[0] - M[0][1] * g[1]) / det;
        delta[1] = -(M[0][0] * g[1] - M[1][0] * g[0]) / det;
      }
      // At most a quarter of a range at a time: the grid has placed the start already.
      double largest = 0.0;
      for (int32_t k = 0; k < s.n; ++k) {
        if (!std::isfinite(delta[k])) delta[k] = 0.0;
        largest = std::max(largest, std::fabs(delta[k]));
      }
      if (largest > 0.25) {
        for (int32_t k = 0; k < s.n; ++k) delta[k] *= 0.25 / largest;
      }
      if (largest < 1.0e-13) break;
      Point v = u;
      for (int32_t k = 0; k < s.n; ++k) {
        v[static_cast<size_t>(k)] = projected(s.dim[static_cast<size_t>(k)], u[static_cast<size_t>(k)] + delta[k]);
      }
      const Probe q = s.at(v);
      if (q.ok && q.size() < p.size()) {
        u = v;
        p = q;
        mu = std::max(mu * 0.25, 1.0e-12);
        moved = true;
        break;
      }
      mu *= 8.0;
      if (mu > 1.0e10) break;
    }
    if (!moved) break;
  }
  return p;
}

//----------------------------------------------------------------------------
// Local helpers: solutions
//----------------------------------------------------------------------------

struct Found {
  Point u{};
  Probe probe;
};

// Of two matches that are one, the one to keep: refined to SOLVED_REFLECTION before
// one that is not, else the nearer to the present values (of a whole curve of matches,
// the one that changes the circuit least).
bool better(const Search& s, const Found& a, const Found& b) {
  const bool aFine = a.probe.size() < SOLVED_REFLECTION, bFine = b.probe.size() < SOLVED_REFLECTION;
  if (aFine != bFine) return aFine;
  return s.distance(a.u, s.present) < s.distance(b.u, s.present);
}

// Two matches are one when they are nearly the same values (a length half a wavelength
// on being the same), or when the port stays matched all the way from one to the other
// (a curve of matches, as when a line of the port's own impedance is already matched).
bool same_match(Search& s, const Found& a, const Found& b) {
  if (s.distance(a.u, b.u) < SAME_U) return true;
  for (const double t : {0.25, 0.5, 0.75}) {
    if (!(s.at(s.between(a.u, b.u, t)).size() < MATCHED_REFLECTION)) return false;
  }
  return true;
}

// Whether the line form would keep the values: the circuit solvable as its check
// solves it, and drawable. A line too short to be drawn is tried half a wavelength on.
bool usable(Search& s, Found& f) {
  auto fits = [&s](const Found& g) {
    if (!s.at(g.u).ok) return false;
    for (int32_t k = 0; k < s.n; ++k) {
      const Dimension& d = s.dim[static_cast<size_t>(k)];
      if (!(stored(d.kind, d.line) > 0.0f)) return false;
    }
    return TL::SOLVABLE() && CIRCUIT_GRAPHICS_CLASS::DRAWABLE();
  };
  if (fits(f)) return true;
  Found further = f;
  for (int32_t k = 0; k < s.n; ++k) {
    const Dimension& d = s.dim[static_cast<size_t>(k)];
    const double u = f.u[static_cast<size_t>(k)];
    if (d.periodic && u < 0.5) further.u[static_cast<size_t>(k)] = u + 1.0;
  }
  further.probe = s.at(further.u);
  if (!(further.probe.size() < MATCHED_REFLECTION) || !fits(further)) return false;
  f = further;
  return true;
}

MATCH_SOLUTION solution_of(const MATCH_REQUEST& request, const Search& s, const Found& f) {
  MATCH_SOLUTION solution;
  for (int32_t k = 1; k <= request.COUNT; ++k) solution.VALUE(k) = PRESENT_VALUE(request.FREE(k));
  for (int32_t k = 0; k < s.n; ++k) {
    const Dimension& d = s.dim[static_cast<size_t>(k)];
    solution.VALUE(d.index) = value_at(d, f.u[static_cast<size_t>(k)]);
    if (d.kind == PROPERTY::LENGTH) solution.TOTAL_LENGTH += solution.VALUE(d.index);
  }
  const float rho = static_cast<float>(f.probe.size());
  solution.REFLECTION = rho;
  solution.VSWR = VSWR_OF(rho);
  return solution;
}

//----------------------------------------------------------------------------
// Local helpers: why two stubs cannot match
//----------------------------------------------------------------------------

// The stub's far end holds no conductance (a short, an open end or a reactance): then
// its length moves only the susceptance it adds.
bool reactive_stub(int32_t stub) {
  if (TL::ITYPE(stub) == 1) return false;
  const int32_t j = far_junction(stub);
  if (j == 0 || TL::JXNRIGHT(j, 1) != 0 || TL::JXNRIGHT(j, 2) != 0) return false;
  const int32_t load = TL::JXNLOAD(j);
  if (load == 0) return true;
  const cplx z = TL::ZLOAD(load);
  if (CABS(z) <= TL::SHORT_LIMIT) return true;
  const wide y = 1.0 / wide(z.real(), z.imag());
  return std::fabs(y.real()) * TL::ZCHAR(stub) <= 1.0e-6;
}

// The admittance of the load at junction j (0 for none, infinite for a short), siemens.
wide load_admittance(int32_t j) {
  const int32_t load = TL::JXNLOAD(j);
  if (load == 0) return wide(0.0, 0.0);
  const cplx z = TL::ZLOAD(load);
  if (CABS(z) <= TL::SHORT_LIMIT) return wide(INF, 0.0);
  return 1.0 / wide(z.real(), z.imag());
}

// The admittance at junction j of everything but the line `except` leaving it: the
// other leaving line's input and the load. Siemens; infinite for a short.
wide admittance_beside(int32_t j, int32_t except) {
  wide y = load_admittance(j);
  for (int32_t c = 1; c <= 2; ++c) {
    const int32_t r = TL::JXNRIGHT(j, c);
    if (r == 0 || r == except) continue;
    const TL::PORT_VIEW view = TL::LOOK_INTO_PORT(r, false);
    if (view.shorted) return wide(INF, 0.0);
    y += wide(view.Y.real(), view.Y.imag());
  }
  return y;
}

// Conductance of y normalised to Z0, seen through a further length x of a line of
// phase constant beta and that Z0 (towards the generator).
double conductance_through(wide yn, double beta, double x) {
  const double t = std::tan(beta * x);
  if (!std::isfinite(yn.real())) return 0.0;  // a short seen through a lossless line
  const wide j(0.0, 1.0);
  return ((yn + j * t) / (1.0 + j * yn * t)).real();
}

// The smallest x in (0, half] with g(x) at most limit, by a scan and bisection; -1 if
// there is none.
template <typename G>
double first_below(G g, double half, double limit) {
  constexpr int32_t STEPS = 400;
  double previous = 0.0;
  for (int32_t i = 1; i <= STEPS; ++i) {
    const double x = half * i / STEPS;
    if (g(x) <= limit) {
      double a = previous, b = x;
      for (int32_t k = 0; k < 50; ++k) {
        const double m = 0.5 * (a + b);
        (g(m) <= limit ? b : a) = m;
      }
      return b;
    }
    previous = x;
  }
  return -1.0;
}

// For two stub lengths: the stub nearer the load, the line between, and the numbers of
// the region the pair cannot match. The circuit holds the present values on entry.
FORBIDDEN_REGION forbidden_region(Search& s) {
  FORBIDDEN_REGION f;
  if (s.n != 2 || s.dim[0].kind != PROPERTY::LENGTH || s.dim[1].kind != PROPERTY::LENGTH) return f;
  int32_t far = s.dim[0].line, near = s.dim[1].line;
  auto line_between = [](int32_t a, int32_t b) {
    const int32_t ja = near_junction(a), jb = near_junction(b);
    if (ja == 0 || jb < 2) return 0;
    const int32_t d = TL::JXNLEFT(jb);
    return (d >= 1 && d <= line_count() && TL::ITYPE(d) == 1 && near_junction(d) == ja) ? d : 0;
  };
  int32_t d = line_between(far, near);
  if (d == 0) {
    std::swap(far, near);
    d = line_between(far, near);
  }
  if (d == 0 || !reactive_stub(far) || !reactive_stub(near)) return f;
  const int32_t ja = near_junction(far), jb = near_junction(near);
  const int32_t arriving = TL::JXNLEFT(ja);
  if (arriving < 1) return f;

  // What junction ja must see for the port to see ZT: the port's impedance is a
  // bilinear function of that admittance, fixed by three lengths of the far stub (the
  // cross ratio of four values is the same on both sides).
  const float farLength = TL::LENGTH(far);
  const double lambdaFar = wavelength(far);
  std::array<wide, 3> Y{}, Z{};
  bool ok = true;
  for (size_t k = 0; k < 3 && ok; ++k) {
    TL::LENGTH(far) = static_cast<float>(lambdaFar * std::array<double, 3>{0.1, 0.2, 0.35}[k]);
    ok = TL::TRY_SOLVE();
    const TL::PORT_VIEW junction = TL::LOOK_INTO_PORT(arriving, true);
    const TL::PORT_VIEW port = TL::LOOK_INTO_PORT(s.port.LINE, s.port.OUTPUT);
    ok = ok && !junction.shorted && !port.open;
    Y[k] = wide(junction.Y.real(), junction.Y.imag());
    Z[k] = port.shorted ? wide(0.0, 0.0) : wide(port.Z.real(), port.Z.imag());
  }
  TL::LENGTH(far) = farLength;
  if (!TL::TRY_SOLVE() || !ok) return f;
  const wide k = ((s.zt - Z[1]) * (Z[0] - Z[2])) / ((s.zt - Z[2]) * (Z[0] - Z[1]));
  const wide needed = (Y[1] * (Y[0] - Y[2]) - k * Y[2] * (Y[0] - Y[1])) / ((Y[0] - Y[2]) - k * (Y[0] - Y[1]));
  if (!std::isfinite(needed.real())) return f;

  const double Z0 = TL::ZCHAR(d);
  const double beta = 2.0 * PI_D / wavelength(d);
  const wide loadSide = admittance_beside(jb, near);
  f.KNOWN = true;
  f.FAR_STUB = far;
  f.NEAR_STUB = near;
  f.JUNCTION = jb;
  f.BETWEEN = d;
  f.D = TL::LENGTH(d);
  f.G = static_cast<float>(loadSide.real() * Z0);
  f.Y = cplx(static_cast<float>(loadSide.real() * Z0), static_cast<float>(loadSide.imag() * Z0));
  // The far stub adds no conductance; a load at its junction does, and line d the rest.
  f.G_NEEDED = static_cast<float>((needed.real() - load_admittance(ja).real()) * Z0);
  const double s2 = std::pow(std::sin(beta * f.D), 2.0);
  f.G_LIMIT = f.G_NEEDED > 0.0f ? static_cast<float>(1.0 / (f.G_NEEDED * s2)) : 0.0f;
  f.INSIDE = f.G > f.G_LIMIT;
  if (!f.INSIDE) return f;

  // How much further the load must stand: the line from jb towards it made longer, or,
  // where the load stands at jb, a line like the one between put before it.
  const double limit = f.G_LIMIT;
  int32_t towards = 0;
  for (int32_t c = 1; c <= 2; ++c) {
    if (TL::JXNRIGHT(jb, c) != 0 && TL::JXNRIGHT(jb, c) != near) towards = TL::JXNRIGHT(jb, c);
  }
  f.LOAD_SIDE_LINE = towards;
  if (towards != 0) {
    const float old = TL::LENGTH(towards);
    const auto g = [&](double x) {
      TL::LENGTH(towards) = static_cast<float>(old + x);
      if (!TL::TRY_SOLVE()) return INF;
      return admittance_beside(jb, near).real() * Z0;
    };
    f.EXTRA_LENGTH = static_cast<float>(first_below(g, wavelength(towards) / 2.0, limit));
    TL::LENGTH(towards) = old;
    TL::TRY_SOLVE();
  } else {
    const wide yn = loadSide * Z0;
    const auto g = [&](double x) { return conductance_through(yn, beta, x); };
    f.EXTRA_LENGTH = static_cast<float>(first_below(g, wavelength(d) / 2.0, limit));
  }
  return f;
}

//----------------------------------------------------------------------------
// Local helpers: refusals
//----------------------------------------------------------------------------

bool refuse(MATCH_RESULT& result, REFUSAL why, int32_t index, std::string reason) {
  result.OUTCOME = MATCH_OUTCOME::REFUSED;
  result.WHY = why;
  result.PROPERTY_INDEX = index;
  result.REASON = std::move(reason);
  return false;
}

std::string the(const FREE_PROPERTY& p) { return "the " + PROPERTY_NAME(p); }

// An integer as a message shows it: its digits only.
std::string number(int32_t n) {
  std::string text = EF::I(n, 11);
  return text.erase(0, text.find_first_not_of(' '));
}

std::string port_text(const MATCH_PORT& port) {
  return std::string(EF::I(std::clamp(port.LINE, -9, 99), 2, 2)) + (port.OUTPUT ? "o" : "i");
}

}  // namespace

//----------------------------------------------------------------------------
// Names and values
//----------------------------------------------------------------------------

FText<3> PORT_NAME(const MATCH_PORT& PORT) { return FText<3>(port_text(PORT)); }

bool READ_PORT_NAME(const FText<3>& NAME, MATCH_PORT& PORT) {
  int32_t n = 0;
  if (!EF::READ_I(NAME.sub(1, 2), n) || n < 1 || (NAME(3) != 'i' && NAME(3) != 'o')) return false;
  PORT.LINE = n;
  PORT.OUTPUT = NAME(3) == 'o';
  return true;
}

std::string PROPERTY_NAME(const FREE_PROPERTY& P) {
  return std::string(P.KIND == PROPERTY::LENGTH ? "length of line #" : "impedance of line #") +
         number(P.LINE);
}

std::string VALUE_TEXT(PROPERTY KIND, float VALUE) {
  if (KIND == PROPERTY::LENGTH) {
    return EF::G_SHORT(GV::SHOWN_LENGTH(VALUE), 6) + (GV::UNITSFREQ == 2 ? " cm" : " m");
  }
  return GV::ZY_MODE == 2 ? EF::G_SHORT(GV::SHOWN_OHMS(VALUE), 6) + " mS" : EF::G_SHORT(VALUE, 6) + " ohms";
}

float PRESENT_VALUE(const FREE_PROPERTY& P) {
  if (P.LINE < 1 || P.LINE > TL::MAX_LINES) return 0.0f;
  return stored(P.KIND, P.LINE);
}

float REFLECTION_AT_PORT(const MATCH_PORT& PORT, cplx ZT) {
  wide gamma;
  if (PORT.LINE < 1 || PORT.LINE > line_count()) return 1.0f;
  if (!port_gamma(PORT, wide(ZT.real(), ZT.imag()), gamma)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(std::abs(gamma));
}

//----------------------------------------------------------------------------
// Request
//----------------------------------------------------------------------------

FREE_PROPERTY DEFAULT_PROPERTY(PROPERTY KIND, int32_t n) {
  FREE_PROPERTY p;
  p.KIND = KIND;
  p.LINE = n;
  if (KIND == PROPERTY::LENGTH) {
    p.LOW = 0.0f;
    p.HIGH = (n >= 1 && n <= TL::MAX_LINES) ? static_cast<float>(wavelength(n) / 2.0) : 0.0f;
  } else {
    p.LOW = LOWEST_DEFAULT_OHMS;
    p.HIGH = HIGHEST_DEFAULT_OHMS;
  }
  return p;
}

MATCH_REQUEST DEFAULT_REQUEST(int32_t MONITOR) {
  MATCH_REQUEST r;
  const int32_t lines = line_count();
  if (MONITOR >= 1 && MONITOR <= 2 * lines) {
    r.PORT.LINE = (MONITOR + 1) / 2;
    r.PORT.OUTPUT = MONITOR % 2 == 0;
  }
  const bool generatorPort = r.PORT.LINE == 1 && !r.PORT.OUTPUT;
  r.ZT = cplx(generatorPort ? TL::RGEN : TL::ZCHAR(r.PORT.LINE), 0.0f);

  std::array<int32_t, TL::MAX_LINES> stubs{};
  int32_t count = 0;
  for (int32_t i = 1; i <= lines; ++i) {
    if (TL::ITYPE(i) != 1 && port_sees(r.PORT, i)) stubs[static_cast<size_t>(count++)] = i;
  }
  auto add = [&r](PROPERTY kind, int32_t n) { r.FREE(++r.COUNT) = DEFAULT_PROPERTY(kind, n); };
  if (count == 1) {
    // The stub and the line between it and the load: the other line leaving its
    // junction, or, where the load stands at the junction, the line arriving there.
    const int32_t stub = stubs[0], j = near_junction(stub);
    int32_t between = 0;
    for (int32_t c = 1; c <= 2 && j != 0; ++c) {
      const int32_t other = TL::JXNRIGHT(j, c);
      if (other != 0 && other != stub && TL::ITYPE(other) == 1) between = other;
    }
    if (between == 0 && j >= 2) between = TL::JXNLEFT(j);
    add(PROPERTY::LENGTH, stub);
    if (between >= 1 && between <= lines && port_sees(r.PORT, between)) add(PROPERTY::LENGTH, between);
  } else {
    for (int32_t k = 0; k < std::min(count, MAX_FREE); ++k) add(PROPERTY::LENGTH, stubs[static_cast<size_t>(k)]);
  }
  return r;
}

bool CHECK_REQUEST(const MATCH_REQUEST& REQUEST, MATCH_RESULT& RESULT) {
  RESULT = MATCH_RESULT();
  std::string first, second;
  if (TL::TOPOLOGY_FAULT(first, second)) {
    return refuse(RESULT, REFUSAL::CIRCUIT_FAULT, 0, second.empty() ? first : first + " " + second);
  }
  const MATCH_PORT& port = REQUEST.PORT;
  if (port.LINE < 1 || port.LINE > line_count()) {
    return refuse(RESULT, REFUSAL::NO_SUCH_PORT, 0, "The circuit has no port " + port_text(port) + ".");
  }
  const cplx zt = REQUEST.ZT;
  if (!std::isfinite(zt.real()) || !std::isfinite(zt.imag()) || !(zt.real() > 0.0f)) {
    return refuse(RESULT, REFUSAL::TARGET_NOT_USABLE, 0,
                  "The impedance to match must be a finite number with a resistance above 0 ohms.");
  }
  if (REQUEST.COUNT < 1) {
    return refuse(RESULT, REFUSAL::NO_PROPERTY, 0, "Choose one, two or three properties that may change.");
  }
  if (REQUEST.COUNT > MAX_FREE) {
    return refuse(RESULT, REFUSAL::TOO_MANY_PROPERTIES, 0,
                  "At most three properties may change; " + number(REQUEST.COUNT) +
                      " are chosen.");
  }
  for (int32_t k = 1; k <= REQUEST.COUNT; ++k) {
    const FREE_PROPERTY& p = REQUEST.FREE(k);
    if (p.LINE < 1 || p.LINE > line_count()) {
      return refuse(RESULT, REFUSAL::NO_SUCH_LINE, k,
                    "The circuit has no line #" + number(p.LINE) + ".");
    }
    for (int32_t other = 1; other < k; ++other) {
      if (REQUEST.FREE(other).KIND == p.KIND && REQUEST.FREE(other).LINE == p.LINE) {
        return refuse(RESULT, REFUSAL::LISTED_TWICE, k, "The " + PROPERTY_NAME(p) + " is chosen twice.");
      }
    }
    const std::string low = VALUE_TEXT(p.KIND, p.LOW), high = VALUE_TEXT(p.KIND, p.HIGH);
    if (!std::isfinite(p.LOW) || !std::isfinite(p.HIGH)) {
      return refuse(RESULT, REFUSAL::RANGE_NOT_FINITE, k, "The range of " + the(p) + " must have two finite ends.");
    }
    if (p.LOW > p.HIGH) {
      return refuse(RESULT, REFUSAL::RANGE_REVERSED, k,
                    "The range of " + the(p) + " runs from " + low + " down to " + high + ": its ends are reversed.");
    }
    if (p.LOW == p.HIGH) {
      return refuse(RESULT, REFUSAL::RANGE_EMPTY, k,
                    "The range of " + the(p) + " holds only " + low + ": there is nothing to search.");
    }
    if (p.KIND == PROPERTY::LENGTH && p.LOW < 0.0f) {
      return refuse(RESULT, REFUSAL::RANGE_NEGATIVE, k,
                    "A length cannot be negative: the range of " + the(p) + " starts at " + low + ".");
    }
    if (p.KIND == PROPERTY::IMPEDANCE && !(p.LOW > 0.0f)) {
      return refuse(RESULT, REFUSAL::RANGE_NEGATIVE, k,
                    "A characteristic impedance must be above 0 ohms: the range of " + the(p) + " starts at " +
                        EF::G_SHORT(p.LOW, 6) + " ohms.");
    }
    const double lambda = wavelength(p.LINE);
    if (p.KIND == PROPERTY::LENGTH && !(p.LOW < MAX_WAVELENGTHS * lambda)) {
      return refuse(RESULT, REFUSAL::RANGE_TOO_FAR, k,
                    "The range of " + the(p) + " starts 1000 wavelengths out or more, beyond what can be matched.");
    }
    if (!port_sees(port, p.LINE)) {
      return refuse(RESULT, REFUSAL::PORT_UNAFFECTED, k,
                    "The " + PROPERTY_NAME(p) + " cannot change what port " + port_text(port) + " sees.");
    }
  }
  return true;
}

//----------------------------------------------------------------------------
// The search
//----------------------------------------------------------------------------

MATCH_RESULT FIND_A_MATCH(const MATCH_REQUEST& REQUEST) {
  MATCH_RESULT result;
  if (!CHECK_REQUEST(REQUEST, result)) return result;
  const TL::CIRCUIT_FOR_A_WHILE asFound(TL::KEEPING::SOLVED_AT_THE_END);
  drive_at_one_volt();

  Search s;
  s.port = REQUEST.PORT;
  s.zt = wide(REQUEST.ZT.real(), REQUEST.ZT.imag());
  result.FIRST_FIXED = REQUEST.COUNT == 3;
  for (int32_t k = result.FIRST_FIXED ? 2 : 1; k <= REQUEST.COUNT; ++k) {
    s.dim[static_cast<size_t>(s.n++)] = dimension(REQUEST, k);
  }
  for (int32_t k = 0; k < s.n; ++k) {
    const Dimension& d = s.dim[static_cast<size_t>(k)];
    s.present[static_cast<size_t>(k)] = u_of(d, stored(d.kind, d.line));
  }

  // The coarse search, then refinements from the present values and from the grid's
  // lowest points, spread out so that one deep valley does not take every start.
  double spread = 0.0;
  const int32_t minima = coarse_search(s, spread);
  result.UNCHANGING = spread < FLAT;
  std::array<Found, MAX_STARTS + 1> found;
  int32_t nfound = 0;
  {
    Point u = s.present;
    const Probe p = s.at(u);
    if (p.ok) {
      const Probe q = refine(s, u, p);
      found[static_cast<size_t>(nfound++)] = Found{u, q};
    }
  }
  std::array<Point, MAX_STARTS> starts;
  int32_t nstarts = 0;
  const double cell = 1.0 / grid_points(s);
  // Where nothing changes, one start is enough: the present values, or else the grid's.
  for (int32_t i = 0; i < minima && nstarts < MAX_STARTS && (!result.UNCHANGING || nfound == 0); ++i) {
    const Point u = grid_point(s, MINIMA[static_cast<size_t>(i)]);
    bool apart = true;
    for (int32_t k = 0; k < nstarts && apart; ++k) {
      apart = s.distance(u, starts[static_cast<size_t>(k)]) > START_SPACING * cell * 0.999;
    }
    if (!apart) continue;
    starts[static_cast<size_t>(nstarts++)] = u;
    Point v = u;
    const Probe start = s.at(v);
    const Probe p = refine(s, v, start);
    if (p.ok) found[static_cast<size_t>(nfound++)] = Found{v, p};
  }
  result.EVALUATIONS = s.evaluations;
  result.SKIPPED = s.skipped;

  if (nfound == 0) {
    result.OUTCOME = MATCH_OUTCOME::UNSOLVABLE;
    result.REASON = "The circuit cannot be solved anywhere in the ranges.";
    return result;
  }

  // The matches, each once; the best of the rest where there is none (of what the line
  // form would take, where it takes any).
  std::array<Found, MAX_STARTS + 1> matches;
  int32_t nmatches = 0;
  int32_t best = -1, bestOfAll = 0;
  for (int32_t i = 0; i < nfound; ++i) {
    Found& f = found[static_cast<size_t>(i)];
    if (f.probe.size() < found[static_cast<size_t>(bestOfAll)].probe.size()) bestOfAll = i;
    if (!(f.probe.size() < MATCHED_REFLECTION)) {
      if (best < 0 || f.probe.size() < found[static_cast<size_t>(best)].probe.size()) best = i;
      continue;
    }
    if (!usable(s, f)) {
      ++result.UNUSABLE;
      continue;
    }
    bool merged = false;
    for (int32_t m = 0; m < nmatches && !merged; ++m) {
      Found& kept = matches[static_cast<size_t>(m)];
      if (same_match(s, kept, f)) {
        if (better(s, f, kept)) kept = f;
        merged = true;
      }
    }
    if (!merged) matches[static_cast<size_t>(nmatches++)] = f;
  }
  result.EVALUATIONS = s.evaluations;
  result.SKIPPED = s.skipped;

  if (nmatches > 0) {
    result.OUTCOME = MATCH_OUTCOME::SOLVED;
    for (int32_t m = 0; m < nmatches; ++m) {
      result.SOLUTIONS.push_back(solution_of(REQUEST, s, matches[static_cast<size_t>(m)]));
    }
    std::stable_sort(result.SOLUTIONS.begin(), result.SOLUTIONS.end(),
                     [](const MATCH_SOLUTION& a, const MATCH_SOLUTION& b) { return a.TOTAL_LENGTH < b.TOTAL_LENGTH; });
  } else {
    result.OUTCOME = MATCH_OUTCOME::NO_SOLUTION;
    result.BEST = solution_of(REQUEST, s, found[static_cast<size_t>(best >= 0 ? best : bestOfAll)]);
  }
  // The two stubs' numbers, from the searched properties' present values.
  for (int32_t k = 0; k < s.n; ++k) {
    const Dimension& d = s.dim[static_cast<size_t>(k)];
    stored(d.kind, d.line) = d.kind == PROPERTY::LENGTH ? asFound.KEPT().LENGTH(d.line) : asFound.KEPT().ZCHAR(d.line);
  }
  if (TL::TRY_SOLVE()) result.FORBIDDEN = forbidden_region(s);
  return result;
}

//----------------------------------------------------------------------------
// Using a solution
//----------------------------------------------------------------------------

bool USE_SOLUTION(const MATCH_REQUEST& REQUEST, const MATCH_SOLUTION& SOLUTION, std::string& REASON) {
  MATCH_RESULT check;
  if (!CHECK_REQUEST(REQUEST, check)) {
    REASON = check.REASON;
    return false;
  }
  FArray<float, MAX_FREE> old;
  for (int32_t k = 1; k <= REQUEST.COUNT; ++k) {
    const FREE_PROPERTY& p = REQUEST.FREE(k);
    const float v = SOLUTION.VALUE(k);
    // The line form's own rules.
    if (!std::isfinite(v)) {
      REASON = "KORVEX cannot work with that value: too large, too small or not a number.";
      return false;
    }
    if (p.KIND == PROPERTY::LENGTH && !(v > 0.0f)) {
      REASON = "A line length must be greater than zero.";
      return false;
    }
    if (p.KIND == PROPERTY::IMPEDANCE && v == 0.0f) {
      REASON = "A characteristic impedance of zero cannot be solved.";
      return false;
    }
    old(k) = PRESENT_VALUE(p);
  }
  for (int32_t k = 1; k <= REQUEST.COUNT; ++k) stored(REQUEST.FREE(k).KIND, REQUEST.FREE(k).LINE) = SOLUTION.VALUE(k);
  if (!TL::SOLVABLE() || !CIRCUIT_GRAPHICS_CLASS::DRAWABLE()) {
    for (int32_t k = REQUEST.COUNT; k >= 1; --k) stored(REQUEST.FREE(k).KIND, REQUEST.FREE(k).LINE) = old(k);
    TL::TRY_SOLVE();
    REASON = "The circuit cannot be solved or drawn with that value.";
    return false;
  }
  // Solvable, as just found.
  TL::TRY_SOLVE();
  REASON.clear();
  return true;
}

std::vector<MATCH_STEP> STEPS_TO(const MATCH_REQUEST& REQUEST, const MATCH_SOLUTION& SOLUTION, cplx ZREF,
                                 int32_t POINTS) {
  std::vector<MATCH_STEP> steps;
  MATCH_RESULT check;
  if (!CHECK_REQUEST(REQUEST, check)) return steps;
  const int32_t points = std::max(POINTS, 2);
  const wide zref(ZREF.real(), ZREF.imag());
  const TL::CIRCUIT_FOR_A_WHILE asFound(TL::KEEPING::SOLVED_AT_THE_END);
  drive_at_one_volt();
  for (int32_t k = 1; k <= REQUEST.COUNT; ++k) {
    const FREE_PROPERTY& p = REQUEST.FREE(k);
    MATCH_STEP step;
    step.PROPERTY_INDEX = k;
    step.FROM = PRESENT_VALUE(p);
    step.TO = SOLUTION.VALUE(k);
    if (step.FROM == step.TO) continue;
    step.GAMMA.reserve(static_cast<size_t>(points));
    for (int32_t i = 0; i < points; ++i) {
      const double t = static_cast<double>(i) / (points - 1);
      stored(p.KIND, p.LINE) =
          i == points - 1 ? step.TO : static_cast<float>(step.FROM + t * (static_cast<double>(step.TO) - step.FROM));
      wide gamma;
      const bool ok = TL::TRY_SOLVE() && port_gamma(REQUEST.PORT, zref, gamma);
      const float nan = std::numeric_limits<float>::quiet_NaN();
      step.GAMMA.push_back(ok ? cplx(static_cast<float>(gamma.real()), static_cast<float>(gamma.imag()))
                              : cplx(nan, nan));
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace MATCHING_CLASS
