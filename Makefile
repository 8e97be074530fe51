# Front door: make run, make test, make bench.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run screenshots check test test-sanitize test-fuzz test-web fuzz bench bench-compare install uninstall clean \
        web web-deps web-serve web-npm bench-web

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

# The fast lane while working: the unit tests and one run through the guide's pages (every
# picture of the guide made again and held against its file); make test is the full run.
check: build
	@cd build && ctest --output-on-failure -j $(JOBS) -L 'unit|guide'

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-fuzz
	@$(MAKE) --no-print-directory test-web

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
	@$(MAKE) --no-print-directory bench-web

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

# The browser build: build-web/site holds the whole site (index.html, korvex.js,
# korvex.wasm, the page's script and style, the font), for any static web host.
WEB_LIBS := build-web/libs
web-deps: deps
	@scripts/install-deps.sh web

web: web-deps
	@NODE_PATH=/usr/share/nodejs scripts/build-web-libs.sh $(WEB_LIBS)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DKORVEX_WEB_LIBS=$(CURDIR)/$(WEB_LIBS) -DKORVEX_FONT="$$(fc-match -f '%{file}' Arial)" >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)
	@echo "web: the site is in build-web/site ($$(du -sh build-web/site | cut -f1))"

# The site on http://127.0.0.1:8000/ (this machine only), for trying it.
WEB_PORT ?= 8000
web-serve: web
	@node web/serve.mjs build-web/site $(WEB_PORT)

# The browser tests: the site in headless Chromium, against the guide's and the desktop's
# pictures (the desktop build makes the latter).
test-web: web build web-npm
	@node tests/web/browser_test.mjs build-web/site build/korvex-replay build-web/npm build-web/test-output

# The browser driver for the tests and the page's benchmark, at the versions locked.
web-npm: web-deps
	@mkdir -p build-web/npm && cp tests/web/package.json tests/web/package-lock.json build-web/npm/
	@cd build-web/npm && npm ci --no-audit --no-fund --loglevel=error >/dev/null

# The page's start-up and the site's size.
bench-web: web web-npm
	@node bench/web_start.mjs build-web/site build-web/npm

clean:
	rm -rf build build-san build-bench build-fuzz build-web
