// Complex helpers. Values are single precision throughout; quotients and magnitudes
// are formed in double precision and rounded to single, so that solutions do not lose
// digits on nearly cancelling denominators.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>

using cplx = std::complex<float>;

// The circle's constants in single precision (each the double value rounded once).
inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float TWO_PI = static_cast<float>(2.0 * std::numbers::pi);
inline constexpr float DEGREES_PER_RADIAN = static_cast<float>(180.0 / std::numbers::pi);
inline constexpr float RADIANS_PER_DEGREE = static_cast<float>(std::numbers::pi / 180.0);

// x / y as (x * conj(y)) / (re(y)^2 + im(y)^2), in double, rounded to single.
inline cplx CDIV(cplx x, cplx y) {
  const double yr = y.real(), yi = y.imag();
  const double xr = x.real(), xi = x.imag();
  const double d = yr * yr + yi * yi;
  return cplx(static_cast<float>((xr * yr + xi * yi) / d), static_cast<float>((xi * yr - xr * yi) / d));
}

// |z| as sqrt(re^2 + im^2) in double, rounded to single.
inline float CABS(cplx z) {
  const double r = z.real(), i = z.imag();
  return static_cast<float>(std::sqrt(r * r + i * i));
}

// e^(j theta) with the cosine and sine in double, rounded to single.
inline cplx CEXPJ(float theta) {
  const double t = theta;
  return cplx(static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)));
}

//----------------------------------------------------------------------------
// Reflection coefficient and impedance
//----------------------------------------------------------------------------

// A reflection coefficient G against a reference Z0 and the impedance it stands for:
//   G = (Z - Z0) / (Z + Z0),   Z = Z0 (1 + G) / (1 - G),   Y Z0 = (1 - G) / (1 + G).
// Each way has its singular case, named once here: an impedance with no finite value
// (an open end) reflects as the open circuit, 1; the open circuit's reflection has no
// finite impedance (OPEN_REFLECTION) and the short circuit's, -1, no finite admittance
// (SHORT_REFLECTION). What a page shows there is its own.

// (Z - Z0) / (Z + Z0) against a real (float) or complex (cplx) reference; 1 for an
// impedance with no finite value.
template <typename REFERENCE>
inline cplx REFLECTION_OF(cplx Z, REFERENCE Z0) {
  if (!std::isfinite(Z.real()) || !std::isfinite(Z.imag())) return cplx(1.0f, 0.0f);
  return CDIV(Z - Z0, Z + Z0);
}

// The reflections with no finite impedance (1) and no finite admittance (-1).
inline bool OPEN_REFLECTION(cplx G) { return cplx(1.0f, 0.0f) - G == cplx(0.0f, 0.0f); }
inline bool SHORT_REFLECTION(cplx G) { return cplx(1.0f, 0.0f) + G == cplx(0.0f, 0.0f); }

// (1 + G) / (1 - G) and (1 - G) / (1 + G): the impedance and the admittance of a
// reflection, normalised to its reference (not finite at the open and the short
// circuit's reflections). The second also takes a normalised admittance back to its
// reflection: the map is its own inverse.
inline cplx NORMALISED_IMPEDANCE(cplx G) {
  const cplx one(1.0f, 0.0f);
  return CDIV(one + G, one - G);
}
inline cplx NORMALISED_ADMITTANCE(cplx G) {
  const cplx one(1.0f, 0.0f);
  return CDIV(one - G, one + G);
}

// Z0 (1 + G) / (1 - G).
inline cplx IMPEDANCE_OF(cplx G, float Z0) { return Z0 * NORMALISED_IMPEDANCE(G); }
