#!/usr/bin/env bash
# Builds the file-reader fuzzers with clang and runs each for SECONDS (default 600).
# Crashes are left as crash-* files in build-fuzz/ and fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-600}"

CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target snp_reader_fuzz circuit_file_fuzz setup_file_fuzz \
  plot_data_file_fuzz chart_file_fuzz drawing_file_fuzz >/dev/null

# Seed corpora from the fixtures; the Touchstone seeds carry the port-count byte.
corpus=build-fuzz/corpus
mkdir -p "$corpus/snp_reader" "$corpus/circuit_file" "$corpus/setup_file" \
  "$corpus/plot_data_file" "$corpus/chart_file" "$corpus/drawing_file"
for f in tests/fixtures/touchstone/*.[sS][123][pP]; do
  ext="${f##*.}"
  port="${ext:1:1}"
  { printf "\\x$(printf '%02x' $((port - 1)))"; cat "$f"; } > "$corpus/snp_reader/seed-$(basename "$f")"
done
cp tests/fixtures/*.kvx "$corpus/circuit_file/"
cp fuzz/seeds/setup.set "$corpus/setup_file/seed.set"
cp fuzz/seeds/sweep.mku "$corpus/plot_data_file/"
cp fuzz/seeds/chart.bdvgam "$corpus/chart_file/"
cp fuzz/seeds/page.fnr "$corpus/drawing_file/"

status=0
for target in snp_reader circuit_file setup_file plot_data_file chart_file drawing_file; do
  echo "fuzzing ${target} for ${SECONDS_EACH} s"
  # Each fuzzer works in a scratch directory of its own: it writes what it saves there.
  work="build-fuzz/work-${target}"
  rm -rf "$work" && mkdir -p "$work"
  if ! (cd "$work" && "../fuzz/${target}_fuzz" -max_total_time="${SECONDS_EACH}" -max_len=65536 \
        -print_final_stats=1 -artifact_prefix=../ "../corpus/${target}" 2>"../${target}.log"); then
    echo "fuzzer ${target} found a fault; see build-fuzz/${target}.log"
    tail -40 "build-fuzz/${target}.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "build-fuzz/${target}.log" | sed "s/^/  ${target} /"
done
exit $status
