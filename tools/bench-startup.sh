#!/usr/bin/env bash
# Start-up to the first drawn frame: the game (`bowling --frames 1`, a fresh data folder each run)
# against an empty SDL window with an OpenGL ES 3.0 context (build/tools/empty_window), median of
# RUNS runs each, interleaved. Both windows take MSAA samples, since a multisampled window costs the
# same to make whoever makes it: MSAA=0|2|4 for one setting, else each of 0, 2 and 4 in turn. The
# game starts in the single-player game (`--scene 1`, the heaviest first frame) unless other bowling
# options are given. The game's generated pictures are kept between starts, so its first run here
# is not counted. Needs a display; without DISPLAY it starts its own Xvfb.
#   tools/bench-startup.sh [BUILD_DIR] [-- extra bowling options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
RUNS=${RUNS:-11}
SETTINGS=${MSAA:-0 2 4}
[ $# -gt 0 ] || set -- --scene 1
GAME=$BUILD/bowling
EMPTY=$BUILD/tools/empty_window
for b in "$GAME" "$EMPTY"; do
  [ -x "$b" ] || { echo "bench-startup: $b is not built" >&2; exit 1; }
done

XVFB_PID= DISPLAY_FILE=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "${DATA_ROOT:-}" "$DISPLAY_FILE"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "bench-startup: no DISPLAY and no Xvfb; skipped"; exit 0; }
  DISPLAY_FILE=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$DISPLAY_FILE" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
  [ -s "$DISPLAY_FILE" ] || { echo "bench-startup: Xvfb did not start; skipped"; exit 0; }
  export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
fi
DATA_ROOT=$(mktemp -d)

# Milliseconds one command takes, wall clock.
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "bench-startup: '$*' failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One setting: median start-up of each, and their ratio.
measure() {
  local msaa=$1 game=() empty=() g e i
  shift
  time_ms "$GAME" --frames 1 --data-dir "$DATA_ROOT/first$msaa" --set render.msaa="$msaa" "$@" >/dev/null
  for i in $(seq "$RUNS"); do
    empty+=("$(time_ms "$EMPTY" "$msaa")")
    game+=("$(time_ms "$GAME" --frames 1 --data-dir "$DATA_ROOT/run$msaa-$i" --set render.msaa="$msaa" "$@")")
  done
  g=$(printf '%s\n' "${game[@]}" | median)
  e=$(printf '%s\n' "${empty[@]}" | median)
  echo "start-up to the first drawn frame (median of $RUNS, MSAA $msaa, $*): game ${g} ms, empty GL window ${e} ms, ratio $(awk -v g="$g" -v e="$e" 'BEGIN {printf "%.2f", (e > 0 ? g / e : 0)}') (goal at most 2)"
}
for msaa in $SETTINGS; do measure "$msaa" "$@"; done
