#!/usr/bin/env bash
# Installs the Debian packages KORVEX builds and tests with; only those missing,
# so a second run costs one dpkg query.
#   install-deps.sh        the desktop build, its tests, benchmarks and fuzzers
#   install-deps.sh web    the browser build and its tests besides: the WebAssembly
#                          toolchain, the browser the tests drive, node and npm for the test
#                          driver, dpkg-dev to unpack the libraries' source packages, and
#                          fc-match to find the font the desktop uses
set -euo pipefail

if [ "${1:-}" = web ]; then
  PACKAGES=(emscripten chromium nodejs npm dpkg-dev fontconfig)
else
  PACKAGES=(
    g++ cmake make pkg-config
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation2 libpng-dev
    xvfb xdotool imagemagick desktop-file-utils
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # node from another archive (nodejs with its own npm) counts as present.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
