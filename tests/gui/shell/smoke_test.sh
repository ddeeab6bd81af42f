#!/usr/bin/env bash
# Smoke test of the real program: rovizov under Xvfb, inside a private network namespace,
# against pbxsim on the default ports. It types a user and password with xdotool, sees the
# login and the synchronisation reach the exchange, clicks a number and the green key on the
# face and sees the Dial reach the exchange, follows the tray icon's state through a
# ringing call, hands a number over from a second start, is logged out by the exchange and
# ends with the call lists saved; started again, it shows the alert of a ringing call without
# taking the focus from another program. Screenshots go to OUTDIR.
#
#   smoke_test.sh ROVIZOV PBXSIM DEMOCONFIG OUTDIR
# Exit 77 (skipped) when the namespace, Xvfb or xdotool is not available.
set -u

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 4 ] || { echo "usage: $0 ROVIZOV PBXSIM DEMOCONFIG OUTDIR" >&2; exit 2; }
  netns="${ROVIZOV_NETNS_RUN:-$(dirname "$0")/../../../tools/netns-run}"
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is not installed" >&2; exit 77; }
  done
  rm -rf "$4"
  mkdir -p "$4"
  exec "$netns" xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inner "$@"
fi
shift
ROVIZOV="$1" PBXSIM="$2" DEMOCONFIG="$3" OUT="$4"

home="$OUT/home"
mkdir -p "$home/run" && chmod 700 "$home/run"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
export XDG_CACHE_HOME="$home/cache"
folder="$XDG_DATA_HOME/VKL System/Rovizov"
trace="$OUT/rovizov.log"
pbxlog="$OUT/pbxsim.log"
pids=()

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "smoke: FAILED: $*" >&2
  import -window root "$OUT/failure.png" 2>/dev/null
  echo "--- rovizov" >&2; tail -n 30 "$trace" >&2
  echo "--- pbxsim" >&2; tail -n 30 "$pbxlog" >&2
  exit 1
}

# Waits until FILE has a line matching PATTERN, at most SECONDS.
wait_for() {
  local file="$1" pattern="$2" seconds="${3:-20}" i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -qE -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no \"$pattern\" in $(basename "$file") within ${seconds}s"
}

# Lines of FILE matching PATTERN.
count_of() { grep -cE -- "$2" "$1" 2>/dev/null || true; }

# Waits until FILE has more lines matching PATTERN than BEFORE, at most SECONDS.
wait_more() {
  local file="$1" pattern="$2" before="$3" seconds="${4:-20}" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(count_of "$file" "$pattern")" -gt "$before" ] && return 0
    sleep 0.1
  done
  fail "no new \"$pattern\" in $(basename "$file") within ${seconds}s"
}

# A console command to pbxsim.
pbx() { echo "$*" >&3; }

# Asks pbxsim for its command log until a command matches PATTERN (extended regex), at most
# about 20 s; else fails with MESSAGE.
await_command() {
  local pattern="$1" message="$2" i
  for ((i = 0; i < 100; i++)); do
    pbx log
    sleep 0.2
    grep -qE -- "$pattern" "$pbxlog" && return 0
  done
  fail "$message"
}

shot() { import -window root "$OUT/$1.png" || fail "screenshot $1"; echo "smoke: screenshot $OUT/$1.png"; }

"$DEMOCONFIG" "$folder" --pbx Centrala || fail "democonfig"

# Without a display the program says why and ends with an error, without a crash.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$ROVIZOV" 2>"$OUT/nodisplay.log"
code=$?
[ "$code" -eq 1 ] || fail "without a display rovizov ended with $code: $(cat "$OUT/nodisplay.log")"
grep -q "could not connect to display" "$OUT/nodisplay.log" || fail "no reason given without a display"
[ ! -e "$XDG_RUNTIME_DIR/rovizov.lock" ] || fail "a lock was left behind"
mkfifo "$OUT/pbx.in"
"$PBXSIM" <"$OUT/pbx.in" >"$pbxlog" 2>&1 &
pids+=($!)
exec 3>"$OUT/pbx.in"
wait_for "$pbxlog" "answering discovery" 10

ROVIZOV_TRACE=1 "$ROVIZOV" 2>"$trace" &
rovizov=$!
pids+=($rovizov)
wait_for "$trace" "login-window shown" 20
wait_for "$trace" "status Obsługuję centralę Centrala" 20
wait_for "$trace" "tray 0 RovizovVKL - wylogowany" 1
shot login

window=$(xdotool search --sync --onlyvisible --name '^Rovizov$' | head -n 1)
[ -n "$window" ] || fail "no login window"
xdotool windowfocus --sync "$window"
xdotool type --delay 40 'demo'
xdotool key Tab
xdotool type --delay 40 'demo'
xdotool key Return
wait_for "$trace" "layout face" 15
wait_for "$trace" "^rovizov-trace [0-9]+ synchronised" 30
pbx status
wait_for "$pbxlog" "^login demo " 5
wait_for "$trace" "tray 1 RovizovVKL - słuchawka odlożona" 10
shot face

# --- The face's keys: the user lifts the handset, clicks 1, 6 and the green key with the mouse
# at the places the program traced, and the Dial reaches the exchange.
face=$(xdotool search --sync --onlyvisible --name '^Rovizov$' | head -n 1)
[ -n "$face" ] || fail "no face window"
click_key() {
  local x y
  read -r x y < <(grep -E "face key .* $1 [0-9]+ [0-9]+$" "$trace" | tail -n 1 | awk '{print $(NF-1), $NF}')
  [ -n "$x" ] || fail "no place traced for face key $1"
  xdotool mousemove --window "$face" "$x" "$y" click 1
  sleep 0.3
}
pbx lift 10
wait_for "$trace" "tray 4 RovizovVKL - słuchawka podniesiona" 10
click_key 11  # 1
click_key 17  # 6
shot typed
click_key 9   # the green key
await_command '/F[0-9A-F]{2}6..\?.16$' "the number typed on the face never reached the exchange"
shot dialled-from-face
onhook=$(count_of "$trace" "tray 1 RovizovVKL - słuchawka odlożona")
pbx hangup 10
wait_more "$trace" "tray 1 RovizovVKL - słuchawka odlożona" "$onhook" 10
# --- end of the face's keys

# A city caller rings the demo user and gives up: ringing, then a missed call.
pbx ring 1 601234567 10
wait_for "$trace" "tray 3 RovizovVKL - trwa wywołanie" 10
wait_for "$trace" "ring start" 5
shot ringing
pbx giveup 1
wait_for "$trace" "tray 2 RovizovVKL - słuchawka odlożona, nieodebrane połączenia" 10
wait_for "$trace" "ring stop" 5

# A second start hands a "tel:" link over and ends at once; the running copy dials it.
"$ROVIZOV" tel:+48221234567 2>"$OUT/second.log" || fail "second start ended with $?: $(cat "$OUT/second.log")"
"$ROVIZOV" 'not a number' 2>>"$OUT/second.log"
[ $? -eq 2 ] || fail "a second start with a wrong argument did not refuse it"
grep -q "neither a telephone number" "$OUT/second.log" || fail "the refusal does not say why"
await_command "221234567" "the handed-over number never reached the exchange"
shot dialled

# The exchange takes the login away: back to the login window, tray logged out.
pbx logout 10
wait_for "$trace" "layout login" 10
wait_for "$trace" "tray 0 RovizovVKL - wylogowany" 5
shot logged-out

kill -TERM "$rovizov"
wait "$rovizov"
code=$?
[ "$code" -eq 0 ] || fail "rovizov ended with $code"
grep -q "shut down" "$trace" || fail "no orderly shutdown"
[ -s "$folder/Centrala_pol_nieodebrane.his" ] || fail "the missed call was not saved"
[ -f "$folder/Centrala_pol_wykonane.his" ] || fail "the dialled calls were not saved"
[ -f "$XDG_CONFIG_HOME/VKL System/Centrala VKL.conf" ] || fail "the window position was not kept"
# ---- The incoming-call alert -------------------------------------------------------------
# Another program has the focus when a call rings: the alert appears in the bottom-right
# corner (no panel under Xvfb) and leaves the focus where it was; a click on it takes it away.
if command -v xlogo >/dev/null; then
  ROVIZOV_TRACE=1 "$ROVIZOV" 2>"$OUT/alert.log" &
  rovizov=$!
  pids+=($rovizov)
  wait_for "$OUT/alert.log" "status Obsługuję centralę Centrala" 20
  window=$(xdotool search --sync --onlyvisible --name '^Rovizov$' | head -n 1)
  [ -n "$window" ] || fail "no login window for the alert"
  xdotool windowfocus --sync "$window"
  xdotool type --delay 40 'demo'
  xdotool key Tab
  xdotool type --delay 40 'demo'
  xdotool key Return
  wait_for "$OUT/alert.log" "^rovizov-trace [0-9]+ synchronised" 30
  # The handed-over number's call may still ring back for the handset: done with it first.
  pbx lift 10
  wait_for "$OUT/alert.log" "tray [45] RovizovVKL - słuchawka podniesiona" 10
  sleep 0.5  # the exchange connects the call it rang back for before the handset goes down
  pbx hangup 10
  wait_for "$OUT/alert.log" "tray [12] RovizovVKL - słuchawka odlożona" 10

  xlogo -geometry 300x200+100+100 &
  pids+=($!)
  other=$(xdotool search --sync --onlyvisible --class xlogo | head -n 1)
  [ -n "$other" ] || fail "no other program to type in"
  xdotool windowfocus --sync "$other"
  pbx ring 1 601234567 10
  wait_for "$OUT/alert.log" "alert shown" 10
  alert=$(xdotool search --sync --onlyvisible --name '^RovizovVKL$' | head -n 1)
  [ -n "$alert" ] || fail "the alert is not on the screen"
  sleep 1  # the slide takes a moment
  [ "$(xdotool getwindowfocus)" = "$other" ] || fail "the alert took the focus"
  eval "$(xdotool getwindowgeometry --shell "$alert")"
  [ "$X" -eq $((1280 - 223 - 3)) ] || fail "the alert is not at the right edge (x $X)"
  [ $((Y + HEIGHT)) -le 800 ] && [ $((Y + HEIGHT)) -ge 750 ] || fail "the alert is not at the bottom (y $Y, height $HEIGHT)"
  shot alert
  xdotool mousemove --window "$alert" 60 40 click 1
  for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name '^RovizovVKL$' >/dev/null || break
    sleep 0.1
  done
  ! xdotool search --onlyvisible --name '^RovizovVKL$' >/dev/null || fail "a click left the alert on the screen"
  pbx giveup 1
  wait_for "$OUT/alert.log" "ring stop" 10
  kill -TERM "$rovizov"
  wait "$rovizov"
  code=$?
  [ "$code" -eq 0 ] || fail "rovizov ended with $code after the alert"
else
  echo "smoke: xlogo is not installed; the alert's focus is not checked"
fi

echo "smoke: passed; screenshots in $OUT"
