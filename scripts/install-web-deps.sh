#!/usr/bin/env bash
# Installs what the browser build and its tests need, from Debian's archive: the
# WebAssembly toolchain, the browser the tests drive, node and npm for the test driver,
# and dpkg-dev to unpack the source packages of the libraries built for WebAssembly.
# Only missing packages are installed.
set -euo pipefail

PACKAGES=(emscripten chromium nodejs npm dpkg-dev fontconfig fonts-liberation2 libpng-dev libfreetype-dev zlib1g-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # node from another archive (nodejs with its own npm) counts as present.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
