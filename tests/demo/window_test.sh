#!/usr/bin/env bash
# The demo's client in a real window under Xvfb: the tour plays two deals on auto-play
# with three bots; the window's screenshot of the table after the first deal (taken from the
# window, not the offscreen surface) and a copy of the X server's own frame buffer while
# the table shows must both hold a drawn table, not an empty screen.
#   window_test.sh BUILDDIR WORKDIR   (run from the source tree, after the build)
set -euo pipefail
bdir=$1
work=$2
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for bin in kivmj kivmj-server kivmj-bot; do
  [ -x "$bdir/bin/$bin" ] || { echo "window_test: $bdir/bin/$bin is missing" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/fb"
log="$work/demo.out"

xvfb-run -a -s "-screen 0 1280x720x24 -fbdir $work/fb" \
  bash scripts/demo --no-build --build-dir "$bdir" --window --tour --stop-after 2 --timeout 240 \
    --work "$work/demo" --screenshot "$work/shots" >"$log" 2>&1 &
demo=$!
trap 'kill $demo 2>/dev/null || true; wait $demo 2>/dev/null || true' EXIT

# Copies of the X screen while the four players sit at the table, until the first
# deal is done (bounded wait); the last one is checked.
for _ in $(seq 2400); do
  grep -q "demo: deals 1/" "$log" && break
  if grep -q "demo: players" "$log"; then
    cp "$work/fb/Xvfb_screen0" "$work/screen0.xwd.part" 2>/dev/null && mv "$work/screen0.xwd.part" "$work/screen0.xwd"
  fi
  kill -0 $demo 2>/dev/null || break
  sleep 0.1
done
code=0
wait $demo || code=$?
trap - EXIT
cat "$log"
[ "$code" = 0 ] || { echo "window_test: the demo failed ($code)" >&2; cat "$work/demo/client/client.log" | tail -20 >&2; exit 1; }
grep -q "demo: deals 1/8" "$log" || { echo "window_test: no deal was played" >&2; exit 1; }
[ -f "$work/screen0.xwd" ] || { echo "window_test: no copy of the X screen" >&2; exit 1; }
/usr/bin/python3 tests/demo/check_window_shots.py "$work/shots/05-deals.png" "$work/screen0.xwd"
