// Finding a match on the largest built-in circuit: two stubs of the N=5 bandpass filter.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "smith/matching.h"

namespace {

// The default request: the lengths of stubs 2, 4 and 6, the first kept at its value,
// the other two searched over half a wavelength each.
void BM_MatchTwoStubsBandpass(benchmark::State& state) {
  load_built_in_circuit(23);
  const MATCHING_CLASS::MATCH_REQUEST request = MATCHING_CLASS::DEFAULT_REQUEST(0);
  size_t solutions = 0;
  int32_t evaluations = 0;
  for (auto _ : state) {
    const MATCHING_CLASS::MATCH_RESULT result = MATCHING_CLASS::FIND_A_MATCH(request);
    solutions = result.SOLUTIONS.size();
    evaluations = result.EVALUATIONS;
    benchmark::DoNotOptimize(result.SOLUTIONS.data());
  }
  state.counters["solutions"] = static_cast<double>(solutions);
  state.counters["solves"] = evaluations;
}
BENCHMARK(BM_MatchTwoStubsBandpass)->Unit(benchmark::kMillisecond);

}  // namespace
