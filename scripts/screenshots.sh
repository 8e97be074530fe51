#!/usr/bin/env bash
# The pictures of the user guide: every docs/scripts/*.replay run by korvex-replay in a
# scratch folder (with its .set file as KORVEX.SET when there is one), the companion
# programs on the files the sweep script leaves, all copied into docs/images (or the
# folder given after the build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
root="$(pwd)"
images="${2:-docs/images}"
mkdir -p "$images"
images="$(cd "$images" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in docs/scripts/*.replay; do
  name="$(basename "$script" .replay)"
  folder="$work/$name"
  mkdir -p "$folder"
  if [ -f "docs/scripts/$name.set" ]; then cp "docs/scripts/$name.set" "$folder/KORVEX.SET"; fi
  (cd "$folder" && "$build/korvex-replay" "$root/$script" .) >/dev/null
  echo "$name: $(cd "$folder" && ls *.png | tr '\n' ' ')"
  cp "$folder"/*.png "$images/"
done
# The companions on the sweep's files: the impedance on the plotter, the return loss's
# reflection coefficient on the Smith-chart program.
sweep="$work/05_sweep"
(cd "$sweep" && "$build/miksu" --size 1280 900 --png "$images/miksu.png" SWEEP.MKU)
(cd "$sweep" && "$build/bandivo" --size 1280 900 --png "$images/bandivo.png" KORVEX.BDV)
(cd "$sweep" && "$build/miksu" --svg "$images/miksu.svg" SWEEP.MKU)
echo "companions: miksu.png bandivo.png miksu.svg"
