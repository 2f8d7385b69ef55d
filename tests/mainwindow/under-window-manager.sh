#!/usr/bin/env bash
# Runs a test program on the X11 platform under Xvfb and the openbox window manager, so that
# windows get a real frame with a title bar. Skips (status 77) where either is missing.
set -u
command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null ||
  { echo "no Xvfb, openbox or xprop"; exit 77; }
runtime=$(mktemp -d)
server="" wm=""
trap 'kill $wm $server 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
exec 3> "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
[ -s "$runtime/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$runtime/display")"
start_wm() { HOME="$runtime" openbox --sm-disable >>"$runtime/openbox.log" 2>&1 & wm=$!; }
start_wm
# The window manager owns the screen once it has set its check window. One that died on the
# way (seen once on a loaded machine) is started again, once.
managed="" restarted=""
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { managed=1; break; }
  if ! kill -0 "$wm" 2>/dev/null && [ -z "$restarted" ]; then restarted=1; start_wm; fi
  sleep 0.1
done
if [ -z "$managed" ]; then
  echo "openbox did not take the screen within 30 s$([ -n "$restarted" ] && echo ", even started again"); it said:"
  cat "$runtime/openbox.log"
  exit 1
fi
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@"
