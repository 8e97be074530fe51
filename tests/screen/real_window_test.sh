#!/usr/bin/env bash
# The program's window on a real X server: a text page, a click on a cell with
# xdotool, a screenshot checked by pixels, and Ctrl+Q to close. Skipped (exit 77) only
# where no X server can be started.
set -u
probe="$1"
source "$(dirname "$0")/../xvfb_session.sh"

(cd "$work" && exec "$probe" "$work") >"$work/probe.log" 2>&1 &
program_pid=$!
for _ in $(seq 100); do [ -s "$work/geometry" ] && break; sleep 0.1; done
[ -s "$work/geometry" ] || fail "the probe did not open its window: $(cat "$work/probe.log")"
xdotool search --sync --onlyvisible --name KORVEX >/dev/null 2>&1
sleep 1
read -r left colw rowh <"$work/geometry"

# The middle of row 5, column 12: inside the red caption that starts at column 10.
x=$((left + 11 * colw + colw / 2))
y=$((4 * rowh + rowh / 2))
xdotool mousemove "$x" "$y" click 1
for _ in $(seq 50); do [ -s "$work/clicked" ] && break; sleep 0.1; done
[ "$(cat "$work/clicked" 2>/dev/null)" = "5 12" ] || fail "click at $x,$y gave cell '$(cat "$work/clicked" 2>/dev/null)', expected '5 12'"
sleep 0.5

import -window root "$work/shot.png" || fail "no screenshot"
# Red pixels inside the caption's cells (row 5, columns 10..34), white just below them.
caption=$(convert "$work/shot.png" -crop "$((25 * colw))x${rowh}+$((left + 9 * colw))+$((4 * rowh))" +repage \
  -format %c histogram:info:- | grep -ci '#FF0000')
[ "$caption" -ge 1 ] || fail "no red pixels in the caption's cells"
below=$(convert "$work/shot.png" -crop "$((25 * colw))x${rowh}+$((left + 9 * colw))+$((5 * rowh))" +repage \
  -format %c histogram:info:- | grep -vci '#FFFFFF')
[ "$below" -eq 0 ] || fail "the row below the caption is not blank"
[ -n "${KORVEX_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$KORVEX_KEEP_SHOTS/real_window.png"

xdotool key ctrl+q
wait_for_program
[ "$status" -eq 0 ] || fail "the probe ended with status $status after Ctrl+Q: $(cat "$work/probe.log")"
echo "real window: click gave row 5, column 12; caption pixels red; Ctrl+Q closed the window"
exit 0
