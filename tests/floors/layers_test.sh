#!/usr/bin/env bash
# No layer includes a layer above it. The floors, lowest first (folders on one floor
# may include each other; the window part of the screen stands below its plot part):
#   support, model, files, screen/window, screen/plot, menus,
#   circuit_display + graphs, power + smith + sweep, exercises, app, companions (below app).
set -euo pipefail
src="$1"
floor_of() {
  case "$1" in
    support) echo 0 ;; model) echo 1 ;; files) echo 2 ;; screen/window) echo 3 ;; screen/plot) echo 4 ;;
    menus) echo 5 ;; circuit_display|graphs) echo 6 ;; power|smith|sweep) echo 7 ;; companions|exercises) echo 8 ;;
    app) echo 9 ;; *) echo "" ;;
  esac
}
folder_of() {
  case "$1" in screen/window/*) echo screen/window ;; screen/plot/*) echo screen/plot ;; *) echo "${1%%/*}" ;; esac
}
status=0
cd "$src"
while IFS= read -r file; do
  from=$(folder_of "$file")
  fromFloor=$(floor_of "$from")
  [ -n "$fromFloor" ] || { echo "$file: a folder outside the floors"; status=1; continue; }
  while IFS= read -r included; do
    to=$(folder_of "$included")
    toFloor=$(floor_of "$to")
    [ -n "$toFloor" ] || continue
    # The companions stand beside the program, not on it.
    if [ "$toFloor" -gt "$fromFloor" ] || { [ "$from" = companions ] && [ "$to" = app ]; }; then
      echo "$file includes $included: $from may not include $to"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
