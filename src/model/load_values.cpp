#include "model/load_values.h"

#include <string>

#include "model/touchstone.h"
#include "support/texts.h"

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

namespace LOAD_VALUES {

void SNP_FILE_READER(LOAD_RECORD& record, int32_t& ERR, std::string& MESSAGE) {
  // The name as the user or a circuit file gave it, whatever its alignment in its field.
  const std::string fileName(TEXTS::TRIMMED(record.SNP_FILE_NAME.view()));
  record.SNP_FILE_NAME = fileName;
  const TOUCHSTONE::READING reading = TOUCHSTONE::READ(fileName);
  MESSAGE = reading.message;
  ERR = reading.ok ? 0 : -1;
  // A file that cannot be used leaves the load's table as it was.
  if (!reading.ok) return;
  const TOUCHSTONE::TABLE& t = reading.table;
  record.SNP_COUNT = static_cast<int32_t>(t.FREQMHZ.size());
  record.R_REFERENCE = t.R_REFERENCE;
  for (int32_t i = 1; i <= record.SNP_COUNT; ++i) {
    record.FREQMHZ(i) = t.FREQMHZ[static_cast<size_t>(i - 1)];
    record.S11(i) = t.S11[static_cast<size_t>(i - 1)];
    record.ZLOAD(i) = t.ZLOAD[static_cast<size_t>(i - 1)];
  }
}

void READ_SNP_FILE(int32_t k, int32_t& ERR, std::string& MESSAGE) { SNP_FILE_READER(ZLOADVAR(k), ERR, MESSAGE); }

}  // namespace LOAD_VALUES
