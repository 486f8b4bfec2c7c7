#!/usr/bin/env bash
# Start-up to the first drawn frame: the game (`bowling --frames 1`, a fresh data folder each run)
# against an empty SDL window with an OpenGL ES 3.0 context of the same configuration
# (build/tools/empty_window), median of RUNS runs each, interleaved, for each multisampling count
# in MSAA (default "4 0": the game's default, then none). Needs a display; without DISPLAY it
# starts its own Xvfb.
#   tools/bench-startup.sh [BUILD_DIR] [-- extra bowling options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
RUNS=${RUNS:-11}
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

for samples in ${MSAA:-4 0}; do
  game=() empty=()
  for i in $(seq "$RUNS"); do
    empty+=("$(time_ms "$EMPTY" "$samples")")
    game+=("$(time_ms "$GAME" --frames 1 --data-dir "$DATA_ROOT/run$samples-$i" --set render.msaa="$samples" "$@")")
  done
  g=$(printf '%s\n' "${game[@]}" | median)
  e=$(printf '%s\n' "${empty[@]}" | median)
  echo "start-up to the first drawn frame, msaa $samples (median of $RUNS): game ${g} ms," \
    "empty GL window ${e} ms, ratio $(awk -v g="$g" -v e="$e" 'BEGIN {printf "%.2f", (e > 0 ? g / e : 0)}') (goal at most 3)"
done
