#!/usr/bin/env bash
# KORVEX itself in a real window on an X server: a click on "Quarter-wave transformer."
# at the pixel the layout gives, the schematic checked on a screenshot, Ctrl+Q to leave.
# Skipped (exit 77) only where no X server can be started.
set -u
korvex="$1"
source "$(dirname "$0")/../xvfb_session.sh"

(cd "$work" && exec "$korvex") >"$work/korvex.log" 2>&1 &
program_pid=$!
xdotool search --sync --onlyvisible --name KORVEX >/dev/null 2>&1
sleep 1

# The 1280 x 1024 screen is too narrow for the standard screen at square pixels, so a
# plot unit is 0.95 x 1280 / 4700 pixels; y carries the aspect factor 1.03.
pixel() {  # u v -> "x y"
  awk -v u="$1" -v v="$2" 'BEGIN { s = 0.95 * 1280 / 4700; printf "%d %d\n", s * u + 640, -s * v * 1.03 + 457 }'
}
# Entry 4 of the circuit chooser: 25 characters of 61.875 at (-1200, 230), 78.75 high.
read -r cx cy < <(awk 'BEGIN { s = 0.95 * 1280 / 4700; printf "%d %d\n", s * (-1200 + 12.5 * 61.875) + 640, -s * (230 + 39.375) * 1.03 + 457 }')
xdotool mousemove "$cx" "$cy" click 1
sleep 1
import -window root "$work/shot.png" || fail "no screenshot"
[ -n "${KORVEX_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$KORVEX_KEEP_SHOTS/real_korvex.png"

# The generator's lower conductor (y = -100) and the load box of the main menu are black.
dark() {  # u v: a black pixel within one pixel of the plot point
  read -r px py < <(pixel "$1" "$2")
  convert "$work/shot.png" -crop "3x3+$((px - 1))+$((py - 1))" +repage -format %c histogram:info:- | grep -qi '#000000'
}
dark -1400 -100 || fail "no lower conductor at the generator"
dark -1540 50 || fail "no generator circle"
dark 1350 -100 || fail "no conductor at the load junction"
# The red "Exit" of the main menu at (1250, -1100).
read -r ex ey < <(pixel 1300 -1060)
convert "$work/shot.png" -crop "60x30+$((ex - 10))+$((ey - 15))" +repage -format %c histogram:info:- | grep -qi '#FF0000' \
  || fail "no red Exit entry"

# The File menu in the strip below the pictures: "File" at (30, 960), then "Save...".
xdotool mousemove 30 960 click 1
sleep 0.5
xdotool mousemove 150 960 click 1
for _ in $(seq 30); do [ -f "$work/KORVEX_1.png" ] && break; sleep 0.1; done
[ -f "$work/KORVEX_1.png" ] || fail "File, Save... wrote no KORVEX_1.png"

xdotool key ctrl+q
wait_for_program
[ "$status" -eq 0 ] || fail "korvex ended with status $status: $(cat "$work/korvex.log")"
[ -f "$work/KORVEX.SET" ] || fail "no KORVEX.SET"
grep -q "CM Quarter-wave transformer." "$work/KORVEX.KVX" || fail "KORVEX.KVX does not hold the circuit"
echo "korvex in a real window: chose the quarter-wave transformer, schematic drawn, File/Save... wrote the image, Ctrl+Q saved and left"
exit 0
