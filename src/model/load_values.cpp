#include "model/load_values.h"

namespace LOAD_VALUES {

void INITIALIZE_LOADS() {
  for (int32_t k = 1; k <= MAX_LOADS; ++k) {
    LOAD_RECORD& r = ZLOADVAR(k);
    r.SNP_FILE_NAME = "";
    r.CONSTANT_LOAD = true;
    r.SNP_COUNT = 0;
    r.FREQMHZ.fill(0.0f);
    r.S11.fill(cplx(0.0f, 0.0f));
    r.ZLOAD.fill(cplx(50.0f, 0.0f));
    r.R_REFERENCE = 50.0f;
  }
}

void SET_SNP_LOAD_VALUE(int32_t k, cplx Z) { ZLOADVAR(k).ZLOAD(1) = Z; }

void FIND_SNP_LOAD_VALUE(float f, int32_t k, cplx& Z) {
  const LOAD_RECORD& r = ZLOADVAR(k);
  const int32_t n = r.SNP_COUNT;
  // A table that holds no point has nothing to interpolate: the constant stands.
  if (r.CONSTANT_LOAD || n < 1) {
    Z = r.ZLOAD(1);
    return;
  }
  if (f <= r.FREQMHZ(1)) {
    Z = r.ZLOAD(1);
    return;
  }
  if (f >= r.FREQMHZ(n)) {
    Z = r.ZLOAD(n);
    return;
  }
  int32_t i = 2;
  while (i < n && f > r.FREQMHZ(i)) ++i;
  // Linear in impedance between the neighbouring table points.
  const float df = f - r.FREQMHZ(i - 1);
  const float span = r.FREQMHZ(i) - r.FREQMHZ(i - 1);
  const cplx z0 = r.ZLOAD(i - 1), z1 = r.ZLOAD(i);
  Z = cplx(z0.real() + df * (z1.real() - z0.real()) / span, z0.imag() + df * (z1.imag() - z0.imag()) / span);
}

}  // namespace LOAD_VALUES
