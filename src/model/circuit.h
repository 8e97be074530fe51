// The circuit's inputs as one value: counts, lines, junctions, loads with their
// Touchstone tables, generator, frequency and titles. The names the program uses
// (TL_SOLVER_CLASS::ZCHAR, LOAD_VALUES::ZLOADVAR, ...) are references into CIRCUIT, so
// that keeping a copy of the circuit and putting it back are one assignment each.
// The solution (waves, matrix, junction impedances) is not part of the value. The
// circuit changed for a while (CIRCUIT_FOR_A_WHILE, made in tl_solver.cpp) is put back
// as its scope ends.
#pragma once

#include <cstdint>
#include <memory>

#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace LOAD_VALUES {

inline constexpr int32_t MAX_SNP_POINTS = 8000;
inline constexpr int32_t MAX_LOADS = 10;

// One load: a constant impedance, or a table read from a Touchstone file.
struct LOAD_RECORD {
  FText<20> SNP_FILE_NAME;
  bool CONSTANT_LOAD = true;
  int32_t SNP_COUNT = 0;
  FArray<float, MAX_SNP_POINTS> FREQMHZ;
  FArray<cplx, MAX_SNP_POINTS> S11;
  FArray<cplx, MAX_SNP_POINTS> ZLOAD;
  float R_REFERENCE = 50.0f;
};

}  // namespace LOAD_VALUES

namespace TL_SOLVER_CLASS {

inline constexpr int32_t MAX_LINES = 12;
inline constexpr int32_t MAX_JUNCTIONS = 12;
inline constexpr int32_t MAX_LOADS = LOAD_VALUES::MAX_LOADS;
inline constexpr int32_t MAX_WAVES = 2 * MAX_LINES;

struct CIRCUIT_VALUE {
  FArray<int32_t, MAX_LINES> ITYPE;  // 1 line, 2 stub
  FArray<float, MAX_LINES> ZCHAR;    // characteristic impedance, ohm
  FArray<float, MAX_LINES> USPEED;   // propagation velocity, m/s
  FArray<float, MAX_LINES> LENGTH;   // physical length, m
  int32_t NLINES = 0;

  int32_t NJXN = 1;
  FArray<int32_t, MAX_JUNCTIONS> JXNLEFT;          // line arriving at j
  FArray2<int32_t, MAX_JUNCTIONS, 2> JXNRIGHT;     // lines leaving j: through, branch
  FArray<int32_t, MAX_JUNCTIONS> JXNLOAD;          // load across j

  int32_t NLOADS = 0;
  FArray<cplx, MAX_LOADS> ZLOAD;  // load impedance at FREQ, ohm
  FArray<LOAD_VALUES::LOAD_RECORD, MAX_LOADS> ZLOADVAR;

  float VGEN = 1.0f;     // volts r.m.s.
  float RGEN = 50.0f;    // ohm
  float FREQ = 299.79f;  // MHz
  FArray<FText<77>, 3> TITLE;
};

// The one circuit in memory.
inline CIRCUIT_VALUE CIRCUIT;

//----------------------------------------------------------------------------
// The circuit at another frequency, or with other values, for a while
//----------------------------------------------------------------------------

// What an end of the keeping does besides putting the circuit back, and what the
// program's exits save meanwhile.
//   PLAIN              the circuit back; the exits save the circuit as it is moved
//   FOR_THE_EXITS      the circuit back; meanwhile the exits save the kept one (a sweep:
//                      the frequency it moves is not the user's)
//   SOLVED_AT_THE_END  the circuit back and solved again (a search: the waves of the
//                      circuit as it stands for the pages after it)
enum class KEEPING : int32_t { PLAIN, FOR_THE_EXITS, SOLVED_AT_THE_END };

// The circuit as it stands, kept while the object lives: an analysis changes the
// circuit in memory in place (another frequency, other lengths), and the object's end
// puts the kept one back however the scope is left. Scopes nest. The copy (a circuit
// carries its Touchstone tables) lives in fixed storage for the first few levels, so
// that keeping allocates nothing.
class CIRCUIT_FOR_A_WHILE {
 public:
  explicit CIRCUIT_FOR_A_WHILE(KEEPING how = KEEPING::PLAIN);
  ~CIRCUIT_FOR_A_WHILE();
  CIRCUIT_FOR_A_WHILE(const CIRCUIT_FOR_A_WHILE&) = delete;
  CIRCUIT_FOR_A_WHILE& operator=(const CIRCUIT_FOR_A_WHILE&) = delete;

  // The circuit as it stood when the object was made.
  const CIRCUIT_VALUE& KEPT() const { return *kept_; }
  // The kept circuit back in memory now; it stays kept.
  void PUT_BACK() const;
  // The circuit as it stands now stays: the end puts nothing back.
  void KEEP_THE_CHANGES() { ended_ = true; }

 private:
  KEEPING how_;
  bool ended_ = false;
  int32_t level_;
  const CIRCUIT_FOR_A_WHILE* outer_;
  std::unique_ptr<CIRCUIT_VALUE> deep_;  // beyond the fixed levels only
  CIRCUIT_VALUE* kept_;

  friend const CIRCUIT_VALUE& CIRCUIT_TO_SAVE();
};

// The circuit the exits save: the one kept FOR_THE_EXITS by the outermost such keeping
// that lives, else the circuit in memory.
const CIRCUIT_VALUE& CIRCUIT_TO_SAVE();

}  // namespace TL_SOLVER_CLASS
