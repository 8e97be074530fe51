// korvex_bench: every benchmark, then one table of their medians against the targets.
// With no repetitions asked for on the command line, each benchmark runs 5 times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One row of the summary table: the benchmark's function name, the limit its median is compared
// with, the unit printed after both numbers, and a description.
struct Target {
  const char* benchmark;
  double limit;  // in the benchmark's time unit
  const char* unit;
  const char* what;
};

// Rows print in this order; the limits are in each benchmark's registered time unit, which is
// nanoseconds for BM_SolveBandpass and milliseconds for the rest.
const Target TARGETS[] = {
    {"BM_SolveBandpass", 2000.0, "ns", "SOLVE, template 23 (22 unknowns)"},
    {"BM_Sweep5000Bandpass", 12.0, "ms", "5000 x SOLVE + junction impedances, template 23"},
    {"BM_SweepTemplate23Solutions", 12.0, "ms", "5000-frequency sweep of template 23"},
    {"BM_SweepTemplate23ReturnLossGraph", 25.0, "ms", "... with its return-loss graph, 1920x1080"},
    {"BM_FullTextPage", 2.0, "ms", "erase + 25 x 80 characters of text"},
    {"BM_ClippedVectors", 3.0, "ms", "10000 clipped vectors"},
    {"BM_StrokeTextPage", 3.0, "ms", "2000 stroke-font characters"},
    {"BM_StartToEntryMenu", 150.0, "ms", "process start to the entry menu"},
    {"BM_MainMenuPageTemplate23", 3.0, "ms", "main-menu page, template 23"},
    {"BM_IgnoredKeysDrained", 300.0, "ms", "600 keys a page ignores, then its button"},
    {"BM_StandingWavesWithPhaseTemplate23", 5.0, "ms", "standing waves with phase, template 23"},
    {"BM_VoltageGraphOf10mLine", 5.0, "ms", "voltage graph, 10 m line, 5000 points"},
    {"BM_SmithChartPageDense", 5.0, "ms", "line chart page, dense grid"},
    {"BM_PowerReportTemplate23", 3.0, "ms", "line report page, template 23"},
    {"BM_MatchTwoStubsBandpass", 150.0, "ms", "match search, two stubs of template 23"},
};

// Keeps the medians (or the single runs) as the console reporter prints them.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // The console output stays as usual. Of each run, only single runs and the median aggregate are
  // kept, and mean or stddev rows are skipped; a later kept run of the same name overwrites the
  // earlier one.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Keyed by the plain function name so it matches the names in TARGETS.
      const std::string name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      medians[name] = r.GetAdjustedRealTime();
      // Appends " key=value" for each counter, so every kept run of a name adds its counters to
      // the same string.
      for (const auto& [key, counter] : r.counters) {
        char v[32];
        std::snprintf(v, sizeof v, "%g", static_cast<double>(counter.value));
        counters[name] += " " + key + "=" + v;
      }
    }
  }
  std::map<std::string, double> medians;
  std::map<std::string, std::string> counters;
};

}  // namespace

int main(int argc, char** argv) {
  // A copy, so flags can be appended without writing past the caller's argv.
  std::vector<char*> args(argv, argv + argc);
  bool repetitions = false;
  // Any argument containing the text counts, whatever value it gives.
  for (int i = 1; i < argc; ++i) repetitions = repetitions || std::strstr(argv[i], "benchmark_repetitions") != nullptr;
  // These must outlive Initialize, since args holds pointers into their buffers.
  std::string five = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true";
  if (!repetitions) {
    args.push_back(five.data());
    args.push_back(aggregates.data());
  }
  // Initialize removes the flags it recognises from args and updates count; any that remain are
  // reported, and main exits with 1.
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-36s %-46s %12s %10s  %s\n", "benchmark", "what", "median", "target", "");
  int missed = 0;
  for (const Target& t : TARGETS) {
    const auto found = reporter.medians.find(t.benchmark);
    // A benchmark that did not run, for example because of a filter, is left out rather than
    // counted as missed.
    if (found == reporter.medians.end()) continue;
    // For example, 11.3 ms against 12 ms is met, and 12.4 ms is missed.
    const bool met = found->second <= t.limit;
    missed += met ? 0 : 1;
    std::printf("%-36s %-46s %9.2f %s %7.0f %s  %s%s\n", t.benchmark, t.what, found->second, t.unit, t.limit, t.unit,
                met ? "met" : "MISSED", reporter.counters[t.benchmark].c_str());
  }
  return missed == 0 ? 0 : 1;
}
