#!/usr/bin/env bash
# The README's pictures of the lobby: plays tools/lobby-tour.txt (a --script tour) in a window on a
# fresh data folder with the demo host, and writes its shots into OUT_DIR (default docs/pictures).
# Needs a display; without DISPLAY it starts its own Xvfb.
#   tools/lobby-tour.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-docs/pictures}
GAME=$(pwd)/$BUILD/bowling
TOUR=$(pwd)/tools/lobby-tour.txt
[ -x "$GAME" ] || { echo "lobby-tour: $GAME is not built" >&2; exit 1; }

XVFB_PID= DISPLAY_FILE= DATA=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$DATA" "$DISPLAY_FILE"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "lobby-tour: no DISPLAY and no Xvfb" >&2; exit 1; }
  DISPLAY_FILE=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$DISPLAY_FILE" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
  [ -s "$DISPLAY_FILE" ] || { echo "lobby-tour: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
fi
DATA=$(mktemp -d)
mkdir -p "$OUT"
cd "$OUT"
SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$DATA" --host demo --window 540x960 --script "$TOUR" >/dev/null
ls -1 "$(pwd)"/lobby*.png
