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
