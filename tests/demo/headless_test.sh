#!/usr/bin/env bash
# scripts/demo headless, as the README runs it: every stage of the tour reached for a
# room of 8 deals, exit 0, a screenshot per stage and the contact sheet; with
# --kill-bot N as well, the first bot is killed in a deal, started again, and the room
# still ends with the record agreeing.
#   headless_test.sh BUILDDIR WORKDIR [--kill-bot N]   (run from the source tree)
set -euo pipefail
bdir=$1
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
log="$work/demo.out"
code=0
timeout 280 bash scripts/demo --no-build --build-dir "$bdir" --headless --rounds 8 --seed 5 --timeout 240 \
  --work "$work/demo" --screenshot "$work/shots" "$@" >"$log" 2>&1 || code=$?
cat "$log"
fail() { echo "headless_test: $*" >&2; tail -20 "$work/demo/client/client.log" >&2 || true; exit 1; }
[ "$code" = 0 ] || fail "the demo exited $code"
for stage in logon home room players deals totals records replay; do
  ls "$work/shots"/[0-9][0-9]-"$stage".png >/dev/null 2>&1 || fail "no screenshot of the $stage stage"
done
[ -s "$work/shots/contact-sheet.png" ] || fail "no contact sheet"
grep -q "^demo: deals 8/8$" "$log" || fail "not every deal was played"
grep -q "^demo: records: 8 deals agree with the totals$" "$log" || fail "the record was not checked"
if [ "${1:-}" = "--kill-bot" ]; then
  grep -q "^demo: bot 1 killed in deal" "$log" || fail "the bot was not killed"
  grep -q "^demo: bot 1 started again$" "$log" || fail "the bot was not started again"
  grep -q "^end room" "$work/demo/bots/bot1.log" || fail "the restarted bot did not see the room's end"
fi
# Nothing the demo started is left running.
if pgrep -f -- "--work $work/demo" >/dev/null || pgrep -f -- "$work/demo/server/kivmj-server.db" >/dev/null; then
  fail "a process of the demo is still running"
fi
echo "headless_test: ok"
