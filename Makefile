# Front door: make run, make test, make bench.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run screenshots test test-sanitize test-fuzz fuzz bench bench-compare install uninstall clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@./build/korvex

# The pictures of the user guide, made again from the scripts in docs/scripts.
screenshots: build
	@scripts/screenshots.sh build

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-fuzz

test-sanitize: deps
	@cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON >/dev/null
	@cmake --build build-san -j $(JOBS)
	@cd build-san && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS) -L 'unit|e2e|window'

# Each file reader fuzzed briefly on every test run, at length with make fuzz.
test-fuzz: deps
	@scripts/fuzz.sh 20

FUZZ_SECONDS ?= 600
fuzz: deps
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# Every benchmark, then a table of their medians against the targets.
bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVEX_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS) --target korvex_bench korvex-replay
	@./build-bench/bench/korvex_bench

# The 5000-frequency sweep of template 23 beside ngspice's AC analysis of the same
# network (ngspice is installed for this target only).
bench-compare: deps
	@scripts/install-ngspice.sh
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVEX_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS) --target korvex_compare
	@mkdir -p build-bench/compare && cd build-bench/compare && ../bench/korvex_compare

# Into PREFIX (default /usr/local): the programs, a desktop entry and its icon.
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

# Removes what the last install put in place, by its manifest.
uninstall:
	@test -f build/install_manifest.txt || { echo "nothing was installed from this build"; exit 1; }
	@xargs rm -vf < build/install_manifest.txt

clean:
	rm -rf build build-san build-bench build-fuzz
