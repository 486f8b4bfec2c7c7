#!/usr/bin/env bash
# Peak resident memory of a whole windowed game: `bowling --scene 1 --autoplay` in its window, with
# the mixer playing on SDL's dummy audio driver, from the start through the game and the return to
# the lobby until it exits. Needs a display; without DISPLAY it starts its own Xvfb.
#   tools/bench-memory.sh [BUILD_DIR] [-- extra bowling options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
GAME=$BUILD/bowling
GOAL_MB=250
[ -x "$GAME" ] || { echo "bench-memory: $GAME is not built" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench-memory: /usr/bin/time is not installed; skipped"; exit 0; }

work=$(mktemp -d /tmp/pinfall-memory-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "bench-memory: no DISPLAY and no Xvfb; skipped"; exit 0; }
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "bench-memory: Xvfb did not start; skipped"; exit 0; }
  export DISPLAY=":$(head -n1 "$work/display")"
fi

# The game bounds its own run (the bot's game ends, or the frame bound stops it).
SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M %e' -o "$work/usage" \
  "$GAME" --scene 1 --autoplay --seed 3 --data-dir "$work/data" "$@" >"$work/out" 2>&1 ||
  { echo "bench-memory: the game failed:" >&2; tail -n 20 "$work/out" >&2; exit 1; }
read -r kb seconds <"$work/usage"
total=$(grep -m1 '^Total' "$work/out" || echo "no total")
echo "peak resident memory of a whole windowed game: $((kb / 1024)) MB (goal at most $GOAL_MB MB), ${seconds} s of play, $total"
