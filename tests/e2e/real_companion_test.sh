#!/usr/bin/env bash
# KORVEX and the plotter in real windows on an X server with no window manager, where no
# one gives the keyboard focus back when a window goes: the plotter started from a sweep
# and closed, then Enter typed, reaches KORVEX; and Ctrl+Q typed to KORVEX while the
# plotter runs ends both in order (status 0, "KORVEX.KVX" written).
# Skipped (exit 77) only where no X server can be started.
set -u
korvex="$1"
miksu="$2"
source "$(dirname "$0")/../xvfb_session.sh"

# The plotter as KORVEX finds it in the working folder: the real one, its status kept.
cat >"$work/miksu" <<WRAP
#!/usr/bin/env bash
"$miksu" "\$@" &
child=\$!
trap 'kill -TERM \$child 2>/dev/null' TERM
while :; do wait \$child; s=\$?; kill -0 \$child 2>/dev/null || break; done
echo \$s >miksu.status
exit \$s
WRAP
chmod +x "$work/miksu"

# The middle of a caption's first characters: its plot position and its length, on the
# 1280 x 1024 screen (0.95 x 1280 / 4700 pixels a unit, aspect factor 1.03).
click_caption() {  # u v -> click
  read -r px py < <(awk -v u="$1" -v v="$2" 'BEGIN { s = 0.95 * 1280 / 4700; printf "%d %d\n", s * (u + 3 * 61.875) + 640, -s * (v + 39.375) * 1.03 + 457 }')
  xdotool mousemove "$px" "$py" click 1
  sleep 0.7
}
red_at() {  # u v: red pixels around the plot point
  read -r px py < <(awk -v u="$1" -v v="$2" 'BEGIN { s = 0.95 * 1280 / 4700; printf "%d %d\n", s * u + 640, -s * v * 1.03 + 457 }')
  import -window root "$work/shot.png" || return 1
  convert "$work/shot.png" -crop "60x24+$((px - 5))+$((py - 12))" +repage -format %c histogram:info:- | grep -qi '#FF0000'
}
# Template 4, the sweep menu, the impedance, its graph: the plotter opens.
start_plotter() {
  click_caption -1200 230     # "Quarter-wave transformer."
  click_caption -1650 -700    # "Plot a parameter as a function of the frequency."
  click_caption -100 1000     # "Impedance."
  click_caption -1650 -820    # "Calculate the frequency response graph on rectangular axes."
  plotter=$(xdotool search --sync --onlyvisible --name MIKSU | head -1)
  [ -n "$plotter" ] || fail "the plotter's window did not open"
  sleep 1
}
start_korvex() {
  rm -f "$work/miksu.status" "$work/KORVEX.KVX"
  (cd "$work" && exec "$korvex") >"$work/korvex.log" 2>&1 &
  program_pid=$!
  window=$(xdotool search --sync --onlyvisible --name KORVEX | head -1)
  sleep 1
}

# 1. The plotter closed with Ctrl+Q in its own window: KORVEX takes the focus back, and
#    the Enter of its "Press <enter>" reaches it; the sweep menu ("Back" in red) is next.
start_korvex
start_plotter
xdotool windowfocus --sync "$plotter" key ctrl+q
for _ in $(seq 150); do [ -f "$work/miksu.status" ] && break; sleep 0.1; done
[ "$(cat "$work/miksu.status" 2>/dev/null)" = "0" ] || fail "the plotter did not end with status 0"
for _ in $(seq 150); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || fail "KORVEX did not take the keyboard focus back"
xdotool key Return
sleep 1
red_at 1320 -1080 || fail "Enter did not reach KORVEX: no sweep menu after the plotter"
xdotool key ctrl+q
wait_for_program
[ "$status" -eq 0 ] || fail "korvex ended with status $status: $(cat "$work/korvex.log")"

# 2. Ctrl+Q typed to KORVEX's window while the plotter runs: both end in order.
start_korvex
start_plotter
xdotool windowfocus --sync "$window" key ctrl+q
wait_for_program
[ "$status" -eq 0 ] || fail "korvex ended with status $status while the plotter ran: $(cat "$work/korvex.log")"
for _ in $(seq 150); do [ -f "$work/miksu.status" ] && break; sleep 0.1; done
[ "$(cat "$work/miksu.status" 2>/dev/null)" = "0" ] || fail "the plotter ended with status $(cat "$work/miksu.status" 2>/dev/null)"
grep -q "CM Quarter-wave transformer." "$work/KORVEX.KVX" || fail "KORVEX.KVX does not hold the circuit"
xdotool search --onlyvisible --name MIKSU >/dev/null 2>&1 && fail "the plotter's window is still open"
echo "plotter in a real window: closed, then Enter reached KORVEX; Ctrl+Q to KORVEX while it ran ended both with status 0"
exit 0
