#!/usr/bin/env bash
# "rovizov --dial-selection" as a keyboard shortcut runs it: the real program under Xvfb,
# inside a private network namespace, with a private runtime folder and no session bus.
# - With no running copy it says so, ends with a non-zero code and starts no telephone (no lock
#   is left behind and no window appears).
# - With a running copy (selection_probe stands in for it: the telephone itself needs an
#   exchange) it hands the X11 primary selection over, line breaks made blanks, and ends with 0;
#   a selection the copy refuses ends with 2 and the copy's reason.
#
#   dial_selection_test.sh ROVIZOV SELECTION_PROBE OUTDIR
# Exit 77 (skipped) when the namespace or Xvfb is not available.
set -u

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 ROVIZOV SELECTION_PROBE OUTDIR" >&2; exit 2; }
  netns="${ROVIZOV_NETNS_RUN:-$(dirname "$0")/../../../tools/netns-run}"
  command -v xvfb-run >/dev/null || { echo "dial-selection: xvfb-run is not installed" >&2; exit 77; }
  rm -rf "$3"
  mkdir -p "$3"
  exec "$netns" xvfb-run -a -s "-screen 0 640x480x24" "$0" --inner "$@"
fi
shift
ROVIZOV="$1" PROBE="$2" OUT="$3"

home="$OUT/home"
mkdir -p "$home/run" && chmod 700 "$home/run"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
export XDG_CACHE_HOME="$home/cache"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
probe_pid=""

cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "dial-selection: FAILED: $*" >&2
  for f in "$OUT"/*.log; do echo "--- $f" >&2; cat "$f" >&2; done
  exit 1
}

# Waits until FILE has a line matching PATTERN, at most about 20 s.
wait_for() {
  local i
  for ((i = 0; i < 200; i++)); do
    grep -qE -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no \"$2\" in $(basename "$1")"
}

# --- no running copy
"$ROVIZOV" --dial-selection >"$OUT/alone.log" 2>&1
code=$?
[ "$code" -ne 0 ] || fail "exit code 0 without a running copy"
grep -q "nie jest uruchomiony" "$OUT/alone.log" || fail "no message without a running copy"
[ ! -e "$XDG_RUNTIME_DIR/rovizov.lock" ] || fail "a lock was left behind"
[ ! -d "$XDG_DATA_HOME/VKL System" ] || fail "a telephone started: its data folder was made"

# --- a running copy that owns the selection
"$PROBE" "$XDG_RUNTIME_DIR" $'Tel.: +48 601\n222 333' >"$OUT/probe.log" 2>&1 &
probe_pid=$!
wait_for "$OUT/probe.log" "^first"
"$ROVIZOV" --dial-selection >"$OUT/taken.log" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "exit code $code for a selection with a number"
wait_for "$OUT/probe.log" "^took:Tel\.: \+48 601 222 333$"
kill "$probe_pid"; wait "$probe_pid" 2>/dev/null

"$PROBE" "$XDG_RUNTIME_DIR" "bez numeru" >"$OUT/probe2.log" 2>&1 &
probe_pid=$!
wait_for "$OUT/probe2.log" "^first"
"$ROVIZOV" --dial-selection >"$OUT/refused.log" 2>&1
code=$?
[ "$code" -eq 2 ] || fail "exit code $code for a refused selection"
grep -q "nie zawiera numeru" "$OUT/refused.log" || fail "the copy's reason was not told"
echo "dial-selection: passed"
exit 0
