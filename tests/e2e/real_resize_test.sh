#!/usr/bin/env bash
# KORVEX in a real window given another size by the X server: the schematic page is drawn
# again at that size, the window's picture the same to the pixel as a fresh start of
# korvex-replay at that size with the same click, and then back at the first size.
# Skipped (exit 77) only where no X server can be started.
set -u
korvex="$1"
replay="$2"
source "$(dirname "$0")/../xvfb_session.sh"

(cd "$work" && exec "$korvex") >"$work/korvex.log" 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --name KORVEX 2>/dev/null | head -1)
[ -n "$window" ] || fail "no KORVEX window"
sleep 1

read -r w h < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
# Entry 4 of the circuit chooser, at the 1280 x 1024 screen's plot mapping (see real_korvex_test.sh).
read -r cx cy < <(awk 'BEGIN { s = 0.95 * 1280 / 4700; printf "%d %d\n", s * (-1200 + 12.5 * 61.875) + 640, -s * (230 + 39.375) * 1.03 + 457 }')
xdotool mousemove "$cx" "$cy" click 1
sleep 1

for size in "1000 700" "$w $h"; do
  set -- $size
  xdotool windowsize "$window" "$1" "$2"
  sleep 1.5
  import -window "$window" "$work/window.png" || fail "no screenshot of the window"
  printf 'size %s %s\nbutton Quarter-wave transformer.\nshot %s/fresh.png\n' "$1" "$2" "$work" >"$work/fresh.replay"
  (cd "$work" && "$replay" fresh.replay . >/dev/null 2>&1) || fail "korvex-replay did not run"
  got=$(identify -format '%w %h' "$work/window.png")
  [ "$got" = "$1 $2" ] || fail "the window's picture is $got, expected $1 $2"
  apart=$(compare -metric AE "$work/window.png" "$work/fresh.png" null: 2>&1)
  [ "$apart" = "0" ] || fail "at $1 x $2 the window differs from a fresh start in $apart pixels"
  [ -n "${KORVEX_KEEP_SHOTS:-}" ] && cp "$work/window.png" "$KORVEX_KEEP_SHOTS/real_resize_$1x$2.png"
done

xdotool key ctrl+q
wait_for_program
[ "$status" -eq 0 ] || fail "korvex ended with status $status: $(cat "$work/korvex.log")"
echo "korvex in a real window: resized to 1000 x 700 and back to $w x $h, each the fresh start's picture to the pixel"
exit 0
