#!/bin/sh
# Runs a command on a virtual X display of 1366 x 768 with a window manager, as on a person's
# desktop: there the window manager, not the program, places and maximizes the windows.
set -u
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
manager=
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$number_file"
}
trap stop EXIT
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
[ -s "$number_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$number_file")
export DISPLAY
openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }
"$@"
