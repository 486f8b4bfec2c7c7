#!/usr/bin/env bash
# Benchmarks that time whole programs rather than functions: every tools/bench-*.sh, run on the
# benchmark build (./dev.sh bench calls this after the Google Benchmark binaries).
set -uo pipefail
cd "$(dirname "$0")/.."
for script in tools/bench-*.sh; do
  [ "$script" = tools/bench-extra.sh ] && continue
  [ -x "$script" ] || continue
  echo "== $(basename "$script" .sh)"
  "$script" build-bench
done
