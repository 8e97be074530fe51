// Complex helpers. Values are single precision throughout; quotients and magnitudes
// are formed in double precision and rounded to single, so that solutions do not lose
// digits on nearly cancelling denominators.
#pragma once

#include <cmath>
#include <complex>

using cplx = std::complex<float>;

inline constexpr float PI = 3.14159265f;
inline constexpr float TWO_PI = 6.2831855f;
inline constexpr float DEGREES_PER_RADIAN = 57.29578f;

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
