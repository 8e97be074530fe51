#!/usr/bin/env bash
# make install's rules into a scratch prefix: the programs, a desktop entry that
# validates and its icon; the install manifest then removes every file again.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in korvex korvex-replay miksu bandivo fenrik; do
  [ -x "$prefix/bin/$program" ] || { echo "not installed: bin/$program"; exit 1; }
done
desktop="$prefix/share/applications/korvex.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/korvex.svg"
[ -f "$desktop" ] || { echo "no desktop entry"; exit 1; }
[ -f "$icon" ] || { echo "no icon"; exit 1; }
desktop-file-validate "$desktop"
grep -q '^Exec=korvex$' "$desktop"
grep -q '^Icon=korvex$' "$desktop"
# The installed program runs from its prefix: a scripted run that exits at once.
work="$(mktemp -d)"
printf 'size 800 600\nbutton Exit\n' > "$work/exit.replay"
(cd "$work" && "$prefix/bin/korvex-replay" exit.replay .) || { echo "the installed korvex-replay does not run"; exit 1; }
rm -rf "$work"
# Removed again by the manifest, leaving no file behind.
xargs rm -f < "$build/install_manifest.txt"
left=$(find "$prefix" -type f | wc -l)
[ "$left" -eq 0 ] || { echo "files left after removal:"; find "$prefix" -type f; exit 1; }
echo "install and removal: ok"
