#!/usr/bin/env bash
# Records the single-player autoplay runs of seeds 1-20 into DIR: seed-N.txt holds the transcript
# (standard output, then the exit status), seed-N.log the game's log (standard error, with the
# run's temporary data folder written as DATA). Two builds compare byte for byte with `diff -r`.
# Usage: tools/transcripts.sh DIR [BINARY]
set -euo pipefail
out=${1:?usage: tools/transcripts.sh DIR [BINARY]}
bin=${2:-build/bowling}
mkdir -p "$out"
for seed in $(seq 1 20); do
  data=$(mktemp -d)
  status=0
  "$bin" --headless --data-dir "$data" --scene 1 --autoplay --seed "$seed" \
    >"$out/seed-$seed.txt" 2>"$out/seed-$seed.log" || status=$?
  echo "exit status $status" >>"$out/seed-$seed.txt"
  sed -i "s|$data|DATA|g" "$out/seed-$seed.log"
  rm -rf "$data"
done
