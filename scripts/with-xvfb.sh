#!/bin/sh
# Runs a command with DISPLAY set to a fresh Xvfb server of its own, which is stopped afterwards.
# -noreset: without it the server resets whenever its last client leaves, and a test that connects
# in that moment is refused.
#   scripts/with-xvfb.sh COMMAND [ARGS...]
set -eu
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" >"$fifo_dir/log" 2>&1 &
xvfb_pid=$!
number=$(head -n 1 "$fifo_dir/display")
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$fifo_dir"
}
trap cleanup EXIT INT TERM
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$fifo_dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
# Mesa's software renderer, the same on every machine.
export LIBGL_ALWAYS_SOFTWARE=1
status=0
"$@" || status=$?
exit "$status"
