#!/usr/bin/env bash
# Play quality of the versus game: plays `bowling --autoplay versus` for seeds 1 to N (default 200)
# without the profile service, each in a fresh data folder with coins enough for the fee, and prints
# the bot's (side 1) and the computer's (side 2) average totals and strikes per game, and the
# computer's win rate.
# Usage: tools/versus-quality.sh [BUILD_DIR] [N] [VENUE]
set -euo pipefail
build=${1:-build}
count=${2:-200}
venue=${3:-0}
bin="$build/bowling"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  local seed=$1 dir="$work/$1"
  mkdir -p "$dir"
  "$bin" --headless --data-dir "$dir" --frames 2 >/dev/null 2>&1
  sed -i 's/"playerCoins":0/"playerCoins":100000/' "$dir/GameData.txt"
  "$bin" --headless --data-dir "$dir" --autoplay versus --venue "$venue" --seed "$seed" \
    --set network.force=true --set profileService.base=http://127.0.0.1:9 2>/dev/null >"$work/$seed.txt" || true
  rm -rf "$dir"
}
export -f play
export bin work venue
seq 1 "$count" | xargs -P "${JOBS:-2}" -I{} bash -c 'play {}'

# A strike is a ten on a full rack: the first ball of a frame, or a later ball of the last frame
# after a strike or a spare.
cat "$work"/*.txt | awk '
  /^throw / {
    split($2, k, "."); side = k[1]; f = k[2]; b = substr(k[3], 1, 1); n = $3 + 0
    if (b == 1) { prev[side] = n; strike = (n == 10) }
    else if (f == 5 && b == 2) { strike = (n == 10 && prev[side] == 10); pair[side] = prev[side] + n; prev[side] = n }
    else if (f == 5 && b == 3) { strike = (n == 10 && (prev[side] == 10 || pair[side] == 10)) }
    else strike = 0
    strikes[side] += strike
  }
  /^Total 1 :/ { total1 += $4 }
  /^Total 2 :/ { total2 += $4 }
  /^winner:/ { games++; if ($2 == 2) wins2++ }
  END {
    if (!games) { print "no game finished"; exit 1 }
    printf "games %d\n", games
    printf "bot (side 1):      average total %.1f, strikes per game %.2f\n", total1 / games, strikes[1] / games
    printf "computer (side 2): average total %.1f, strikes per game %.2f\n", total2 / games, strikes[2] / games
    printf "computer win rate: %.1f %%\n", 100 * wins2 / games
  }'
