#!/usr/bin/env bash
# Plays the first ball of a single-player game as a person would, through the window system: xdotool
# presses the mouse on the ball, drags it sideways to aim, pulls it back, swipes up to throw it and
# holds the left arrow key to steer it; the game's log must then show the throw scored. Then Escape
# pauses the game. Needs Xvfb (or a DISPLAY) and xdotool; without them it says so and exits 77.
#   tools/play-by-mouse.sh [BUILD_DIR] [SHOT_DIR]   (SHOT_DIR: also writes thrown.png and paused.png)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SHOTS=${2:-}
GAME=$BUILD/bowling
SKIP=77
[ -x "$GAME" ] || { echo "play-by-mouse: $GAME is not built" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "play-by-mouse: skipped, xdotool is not installed"; exit $SKIP; }

work=$(mktemp -d /tmp/pinfall-mouse-XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "play-by-mouse: skipped, no DISPLAY and no Xvfb"; exit $SKIP; }
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "play-by-mouse: skipped, Xvfb did not start"; exit $SKIP; }
  export DISPLAY=":$(head -n1 "$work/display")"
fi

log=$work/game.log
SDL_AUDIODRIVER=dummy "$GAME" --scene 1 --window 540x960 --data-dir "$work/data" --seed 5 >"$log" 2>&1 &
game_pid=$!

# The window, within 30 s.
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --name '^Pinfall$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  kill -0 "$game_pid" 2>/dev/null || { echo "play-by-mouse: the game exited:" >&2; cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$win" ] || { echo "play-by-mouse: no game window" >&2; exit 1; }

# Where the waiting ball is, in the window's pixels.
read -r width height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
bx=$((width / 2)) by=$((height * 70 / 100))
move() { xdotool mousemove --window "$win" "$1" "$2"; sleep "${3:-0.03}"; }

scored() { grep -q '第0轮: 0球' "$log"; }

# The ball comes after the opening camera move; a gesture made before it is simply ignored, so
# try again until the throw is scored (eight tries, each waiting at most 15 s).
thrown=0
for attempt in $(seq 8); do
  sleep 2
  move "$bx" "$by"
  xdotool mousedown 1
  for dx in 5 10 15 20 25 30; do move $((bx + dx)) "$by"; done      # aim a little to the right
  for dy in 10 20 30 40; do move $((bx + 30)) $((by + dy)); done     # pull it back
  for dy in 0 -60 -140 -220 -320; do move $((bx + 30)) $((by + dy)) 0.015; done  # swipe up
  xdotool mouseup 1
  xdotool keydown Left; sleep 0.4; xdotool keyup Left               # steer while it rolls
  [ -n "$SHOTS" ] && { mkdir -p "$SHOTS"; import -window "$win" "$SHOTS/thrown.png" 2>/dev/null || true; }
  for _ in $(seq 150); do
    scored && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if scored; then thrown=1; break; fi
done
[ "$thrown" = 1 ] || { echo "play-by-mouse: the throw was never scored" >&2; tail -n 30 "$log" >&2; exit 1; }
pins=$(sed -n 's/.*第0轮: 0球： 分数\([0-9]*\).*/\1/p' "$log" | head -n1)
echo "play-by-mouse: thrown with the mouse, $pins pins down"

# Escape pauses: the window keeps running, and its picture shows the pause panel.
xdotool key --window "$win" Escape
sleep 1
[ -n "$SHOTS" ] && import -window "$win" "$SHOTS/paused.png" 2>/dev/null || true
kill -0 "$game_pid" 2>/dev/null || { echo "play-by-mouse: the game quit on Escape" >&2; exit 1; }
echo "play-by-mouse: Escape paused the game"
