#!/usr/bin/env bash
# Installs ngspice from the distribution's packages, for make bench-compare only.
set -euo pipefail
if command -v ngspice >/dev/null 2>&1; then exit 0; fi
echo "Installing: ngspice"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends ngspice
