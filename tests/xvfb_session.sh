# Sourced by the real-window tests: checks the tools, starts an X server on a free
# display for the test, and removes it at the end. Exits 77 (skipped) with a message
# when no X server can be started here.
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed, so no real window can be tested here."
    exit 77
  fi
done

work=$(mktemp -d)
display=":$((90 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "SKIPPED: no X server could be started ($(tail -1 "$work/xvfb.log"))."
  exit 77
fi
fail() { echo "FAILED: $*"; exit 1; }

# Waits for the program started in the background to end; its status in $status.
wait_for_program() {
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$program_pid"
  status=$?
  program_pid=""
}
