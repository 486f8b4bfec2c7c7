#!/usr/bin/env bash
# A whole headless single-player game as a process on one core: `bowling --headless --scene 1
# --autoplay` for SEEDS seeds (a fresh data folder each), its frames (the last line of the
# transcript, at 1/60 s of game time each) set against the time of the runs, start-up included:
# wall time, and the processes' own CPU time, which a busy machine does not stretch.
#   tools/bench-headless.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
SEEDS=${SEEDS:-10}
GAME=$BUILD/bowling
[ -x "$GAME" ] || { echo "bench-headless: $GAME is not built" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "bench-headless: /usr/bin/time is missing; skipped"; exit 0; }
DATA_ROOT=$(mktemp -d)
trap 'rm -rf "$DATA_ROOT"' EXIT
# The first processor this shell may run on: the whole game stays on it.
CPU=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')

frames=0 wall=0 cpu=0
for seed in $(seq "$SEEDS"); do
  times="$DATA_ROOT/times"
  out=$(/usr/bin/time -o "$times" -f "%e %U %S" taskset -c "$CPU" "$GAME" --headless \
    --data-dir "$DATA_ROOT/$seed" --scene 1 --autoplay --seed "$seed" 2>/dev/null)
  n=$(printf '%s\n' "$out" | sed -n 's/^frames: //p')
  [ -n "$n" ] || { echo "bench-headless: seed $seed printed no frames line" >&2; exit 1; }
  frames=$((frames + n))
  read -r e u s <"$times"
  wall=$(awk -v a="$wall" -v b="$e" 'BEGIN {print a + b}')
  cpu=$(awk -v a="$cpu" -v b="$u" -v c="$s" 'BEGIN {print a + b + c}')
done
awk -v f="$frames" -v w="$wall" -v c="$cpu" -v s="$SEEDS" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
  game = f / 60.0
  printf "headless whole game as a process (%d seeds, one core, load %s): %.1f s of play in %.2f s wall, %.2f s CPU: %.0f x real time by wall, %.0f x by CPU (goal at least 300)\n", s, load, game, w, c, game / w, game / c
}'
