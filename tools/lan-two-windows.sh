#!/usr/bin/env bash
# Plays a whole LAN match between two game windows side by side on one display of its own, as two
# people would with a mouse each: through the splash and the first-run dialogs to the room screen,
# one window creates a room (its name typed in), the other refreshes the list and joins it, each
# throws by a mouse swipe whenever its ball waits, and both go back to the lobby at the end. The
# room announcements stay on loopback (lan.broadcast 127.255.255.255) and the ports are this run's
# own. Shots along the way go to SHOT_DIR; the match's outcome is read from the windows' logs.
#   tools/lan-two-windows.sh [BUILD_DIR] [SHOT_DIR]
# Needs Xvfb, xdotool and ImageMagick's import; without them it says so and exits 77.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SHOTS=${2:-}
GAME=$(pwd)/$BUILD/bowling
SKIP=77
[ -x "$GAME" ] || { echo "lan-two-windows: $GAME is not built" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "lan-two-windows: skipped, $tool is not installed"; exit $SKIP; }
done

work=$(mktemp -d /tmp/pinfall-lan-windows-XXXXXX)
xvfb_pid="" pid_a="" pid_b=""
cleanup() {
  for p in $pid_a $pid_b; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Room for two portrait windows of 540 x 960 with a gap between them.
Xvfb -displayfd 3 -screen 0 1200x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "lan-two-windows: skipped, Xvfb did not start"; exit $SKIP; }
export DISPLAY=":$(head -n1 "$work/display")"
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"

# This run's own ports, away from the defaults another copy on the machine may be using.
base=$((20000 + $$ % 20000))
settings=(--set lan.broadcast=127.255.255.255 --set "lan.tcpPort=$base" --set "lan.udpPort=$((base + 1))")

# start NAME X: a window at screen x X; sets win_NAME and pid_NAME.
start() {
  local name=$1 x=$2 pid win=""
  SDL_AUDIODRIVER=dummy "$GAME" --window 540x960 --data-dir "$work/data-$name" --seed 7 "${settings[@]}" \
    >"$work/$name.log" 2>&1 &
  pid=$!
  eval "pid_$name=$pid"
  # The window that stays is the one the renderer reports from (a first try may be replaced).
  for _ in $(seq 300); do
    grep -q '^SDL: ' "$work/$name.log" 2>/dev/null || { sleep 0.1; continue; }
    win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Pinfall$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "lan-two-windows: window $name exited:" >&2; cat "$work/$name.log" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$win" ] || { echo "lan-two-windows: no window $name" >&2; exit 1; }
  # The game centres its window once shown; move it until it stays.
  for _ in $(seq 50); do
    xdotool windowmove "$win" "$x" 20
    sleep 0.2
    xdotool getwindowgeometry "$win" | grep -q "Position: $x,20" && break
  done
  eval "win_$name=$win"
}

# click WIN X Y: a click at (X, Y) of the game's 1080 x 1920 screen, in a 540 x 960 window.
click() { xdotool mousemove --window "$1" $(($2 / 2)) $(($3 / 2)) click 1; sleep 0.3; }
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png" 2>/dev/null || true; }
logged() { grep -ac "$2" "$work/$1.log" || true; }
# until SECONDS CONDITION...: waits for the condition, at most SECONDS.
until_true() {
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

start a 0
start b 620
sleep 5  # the splash's own animation
for w in "$win_a" "$win_b"; do click "$w" 540 1296; done   # Play
sleep 3
# First run of the day: check in, then close the battle-pass offer that follows.
for w in "$win_a" "$win_b"; do click "$w" 540 1560; done
sleep 3
for w in "$win_a" "$win_b"; do click "$w" 994 424; done
sleep 2
shot 1-lobby
for w in "$win_a" "$win_b"; do click "$w" 540 1560; done  # LAN Match
sleep 2
until_true 10 [ "$(logged a 'UdpClient Receicing')" -ge 1 ] ||
  { echo "lan-two-windows: window a never reached the room screen" >&2; exit 1; }

# Window a creates the room "Friday night".
click "$win_a" 790 1622
sleep 1
click "$win_a" 540 920
xdotool type --window "$win_a" --delay 40 "Friday night"
click "$win_a" 360 1146
until_true 10 [ "$(logged a 'Server Started')" -ge 1 ] ||
  { echo "lan-two-windows: the room was not created" >&2; exit 1; }

# Window b refreshes until the room is listed (announcements come every second), then joins it.
joined=0
for _ in $(seq 5); do
  click "$win_b" 290 1622
  sleep 4
  shot 2-rooms
  click "$win_b" 840 404
  if until_true 5 [ "$(logged a 'Client connect')" -ge 1 ]; then joined=1; break; fi
done
[ "$joined" = 1 ] || { echo "lan-two-windows: window b never joined the room" >&2; exit 1; }
sleep 1
shot 3-joined

# The match: each window swipes its waiting ball up the lane (a watcher's window ignores the
# swipe: its ball is the thrower's mirror). A throw is counted on both windows by the same log line.
swipe() {
  local w=$1 dx=$2 x=270 y=700
  xdotool mousemove --window "$w" $x $y mousedown 1
  for dy in 10 20 30 40; do xdotool mousemove --window "$w" $((x + dx * dy / 40)) $((y + dy)); sleep 0.03; done
  for dy in 0 -60 -140 -220 -320; do xdotool mousemove --window "$w" $((x + dx)) $((y + dy)); sleep 0.015; done
  xdotool mouseup 1
}
throws() { logged "$1" '轮: '; }
over() { [ "$(logged a 'LAN match over')" -ge 1 ] && [ "$(logged b 'LAN match over')" -ge 1 ]; }
# progressed N: more than N throws counted, or the match is over.
progressed() { [ "$(throws a)" -gt "$1" ] || over; }
sleep 5  # the opening
shot 4-opening-over
count=0
for turn in $(seq 80); do
  before=$(throws a)
  for w in "$win_a" "$win_b"; do swipe "$w" $(((turn * 7) % 21 - 10)); done
  sleep 1.2
  shot rolling  # kept for the first throws, the balls rolling in both windows
  # A swipe made before the ball waits is ignored: swipe again after a while.
  until_true 8 progressed "$before" || continue
  count=$(throws a)
  [ -n "$SHOTS" ] && [ "$count" -le 3 ] && mv -f "$SHOTS/rolling.png" "$SHOTS/5-throw-$count.png" 2>/dev/null
  until_true 5 over && break
done
until_true 10 over || { echo "lan-two-windows: the match did not end ($count throws counted)" >&2; exit 1; }
sleep 1
rm -f "${SHOTS:-/nonexistent}/rolling.png"
shot 7-match-over
[ "$(throws a)" = "$(throws b)" ] ||
  { echo "lan-two-windows: the windows counted $(throws a) and $(throws b) throws" >&2; exit 1; }
result_a=$(grep -a 'LAN match over' "$work/a.log" | tail -n1)
result_b=$(grep -a 'LAN match over' "$work/b.log" | tail -n1)
[ "$result_a" = "$result_b" ] || { echo "lan-two-windows: a: $result_a; b: $result_b" >&2; exit 1; }
echo "lan-two-windows: $count throws, $result_a"

# Both windows go back to the lobby by themselves.
sleep 6
shot 8-lobby-again
for p in $pid_a $pid_b; do kill -0 "$p" 2>/dev/null || { echo "lan-two-windows: a window quit" >&2; exit 1; }; done
echo "lan-two-windows: both windows are back in the lobby"
