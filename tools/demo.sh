#!/usr/bin/env bash
# The telephone against the substitute exchange, in a private network namespace: pbxsim with
# its demo office, bookserver, and rovizov with a fresh application folder that logs in
# automatically as the demo user. The user's own data and settings are never touched.
#
# On a desktop the phone opens on the user's display and the exchange's console is this
# terminal. Without a display it runs under Xvfb, takes screenshots of the login, the face
# and a ringing call, prints where they are and stops.
#
#   tools/demo.sh [BUILD_FOLDER]     (default build/release; ./dev demo builds it first)
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--inner" ]; then
  shift
  MODE="$1" BUILD="$2" WORK="$3"
else
  BUILD="$(cd "${1:-$ROOT/build/release}" && pwd)"
  for exe in rovizov tools/pbxsim/pbxsim tools/bookserver/bookserver tools/democonfig/democonfig; do
    [ -x "$BUILD/$exe" ] || { echo "demo: $BUILD/$exe is missing; run ./dev demo" >&2; exit 1; }
  done
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/rovizov-demo.XXXXXX")"
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    # A Wayland socket is found through the runtime folder, which the demo replaces.
    if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
      export WAYLAND_DISPLAY="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY"
    fi
    exec "$ROOT/tools/netns-run" "$0" --inner desktop "$BUILD" "$WORK"
  fi
  command -v xvfb-run >/dev/null || { echo "demo: no display and no xvfb-run (./dev setup installs it)" >&2; exit 1; }
  exec "$ROOT/tools/netns-run" xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inner headless "$BUILD" "$WORK"
fi

export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
folder="$XDG_DATA_HOME/VKL System/Rovizov"
trace="$WORK/rovizov.log"
pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop_all EXIT

wait_for() {
  local pattern="$1" seconds="$2" i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -qE -- "$pattern" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "demo: the phone did not get to \"$pattern\" within ${seconds}s; its output: $trace" >&2
  return 1
}

"$BUILD/tools/democonfig/democonfig" "$folder" --pbx Centrala --login demo demo \
  --global-book 127.0.0.1 6589 || exit 1
"$BUILD/tools/bookserver/bookserver" --data "$WORK/bookserver.dat" >"$WORK/bookserver.log" 2>&1 &
pids+=($!)
start_pbx() {
  mkfifo "$WORK/pbx.in"
  "$BUILD/tools/pbxsim/pbxsim" --demo <"$WORK/pbx.in" >"$WORK/pbxsim.log" 2>&1 &
  pids+=($!)
  exec 3>"$WORK/pbx.in"
}

ROVIZOV_TRACE=1 "$BUILD/rovizov" 2>"$trace" &
rovizov=$!
pids+=($rovizov)

if [ "$MODE" = headless ]; then
  shot() { import -window root "$WORK/$1.png" && echo "demo: $WORK/$1.png"; }
  # The exchange starts after the first picture, so that it shows the login window searching.
  wait_for "login-window shown" 20 || exit 1
  sleep 0.5
  shot login
  start_pbx
  wait_for "^rovizov-trace [0-9]+ synchronised" 30 || exit 1
  sleep 0.5
  shot face
  echo "ring 1 601234567 10" >&3
  wait_for "trwa wywołanie" 10 || exit 1
  sleep 0.3
  shot ringing
  echo "demo: screenshots above; the phone's and the exchange's output are in $WORK"
  echo "demo: on a desktop (DISPLAY set) ./dev demo opens the phone itself, with the exchange's console"
  exit 0
fi

start_pbx

wait_for "^rovizov-trace [0-9]+ synchronised" 30 && echo "ring 1 601234567 10" >&3
tail -n +1 -f "$WORK/pbxsim.log" --pid=$$ &
pids+=($!)
echo "demo: logged in as demo (extension 10). City line M1 is ringing it now; colleagues 11..16 call"
echo "demo: each other. Type exchange commands here (help, ring 2 600100200 10, call 11 10, lift 10,"
echo "demo: hangup 10, status); quit or Ctrl-C stops the demo. Files: $WORK"
while IFS= read -r line; do
  echo "$line" >&3
  [ "$line" = quit ] && break
  kill -0 "$rovizov" 2>/dev/null || break
done
