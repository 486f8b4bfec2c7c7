#!/usr/bin/env bash
# What a still screen costs: the CPU time (every thread, the software rasterizer's included) per
# second of wall time of the game in a window while nobody touches it, on the lobby after the
# splash and on a paused single-player game. Each run starts the game with a script that brings it
# to the still screen, waits SETTLE seconds, then samples the process's CPU time over SECONDS.
# Needs a display; without DISPLAY it starts its own Xvfb.
#   tools/bench-idle.sh [BUILD_DIR]    (or GAME=path/to/bowling)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
GAME=${GAME:-$BUILD/bowling}
SETTLE=${SETTLE:-6}
SECONDS_SAMPLED=${SECONDS_SAMPLED:-10}
WINDOW=${WINDOW:-1080x1920}
[ -x "$GAME" ] || { echo "bench-idle: $GAME is not built" >&2; exit 1; }

. tools/xvfb-display.sh
GAME_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "${WORK:-}"
}
trap cleanup EXIT
own_display bench-idle || exit 0
WORK=$(mktemp -d)
TICKS=$(getconf CLK_TCK)

# CPU seconds (user + system, all threads) the process has used so far.
cpu_of() { awk -v t="$TICKS" '{print ($14 + $15) / t}' "/proc/$1/stat"; }

# measure NAME SCENE SCRIPT_LINES...: prints the CPU seconds per wall second of the still screen.
measure() {
  local name=$1 scene=$2; shift 2
  printf '%s\n' "$@" "wait 600" "quit" >"$WORK/$name.script"
  "$GAME" --data-dir "$WORK/$name" --scene "$scene" --window "$WINDOW" --script "$WORK/$name.script" \
    >"$WORK/$name.out" 2>&1 &
  GAME_PID=$!
  sleep "$SETTLE"
  kill -0 "$GAME_PID" 2>/dev/null || { echo "bench-idle: $name: the game ended early" >&2; cat "$WORK/$name.out" >&2; exit 1; }
  local a b
  a=$(cpu_of "$GAME_PID")
  sleep "$SECONDS_SAMPLED"
  b=$(cpu_of "$GAME_PID")
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=
  awk -v a="$a" -v b="$b" -v s="$SECONDS_SAMPLED" -v n="$name" \
    'BEGIN {printf "%-12s %.3f CPU seconds per wall second\n", n, (b - a) / s}'
}

measure idle-lobby 0 "wait 2" "tap Splash/Play"
measure paused-game 1 "wait 3" "key Back"
