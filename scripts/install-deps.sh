#!/usr/bin/env bash
# Installs the Debian packages KORVEX builds and tests with; only those missing,
# so a second run costs one dpkg query.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation2 libpng-dev
  xvfb xdotool imagemagick desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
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
