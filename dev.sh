#!/usr/bin/env bash
# The one entry point: ./dev.sh run | test | build | bench | fuzz
# Each step it announces shows the minutes and seconds since the command started.
# Each command installs the Debian packages it is missing, configures, builds, then does its job.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}

say() { printf '== %s  [%d:%02d]\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

# Packages come from deps/*.txt, one name a line; '#' starts a comment.
wanted_packages() {
  grep -hv '^\s*#' deps/*.txt | awk 'NF {print $1}' | sort -u
}

install_missing() {
  local missing=()
  local pkg
  for pkg in $(wanted_packages); do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

generator() {
  if command -v ninja >/dev/null; then echo "-GNinja"; fi
}

# Configures build folder $1 with the cmake options that follow. A folder last configured with other
# options (another compiler above all: cmake then starts its cache afresh and silently drops the
# run's other -D options, so a sanitizer build would come out without sanitizers) has its cache
# made anew.
configure() {
  local dir=$1; shift
  local stamp="$dir/.dev-options"
  if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$*" ]; then
    rm -f "$dir/CMakeCache.txt"
  fi
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" $(generator) "$@" >/dev/null
  else
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
  printf '%s' "$*" >"$stamp"
}

configure_build() {
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$JOBS"
}

cmd_build() {
  install_missing
  configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

# Tracked sources (and new ones not yet added) that clang-format keeps in the repository's style.
format_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.inl' |
      while read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done
  else
    find app bench content core engine fuzz host lan lobby save server startup tests tools versus bowling \
      -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) 2>/dev/null
  fi
}

check_format() {
  say "format (clang-format-14 --dry-run -Werror; clang-format-14 -i FILE mends a file)"
  format_sources | xargs -r -P "$JOBS" -n 50 clang-format-14 --dry-run -Werror
}

# The sanitizer builds use clang, optimised a little so the tests run at a useful speed, with line
# tables only for the reports' stacks.
sanitizer_configure=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only")

# Configures a build folder and builds only the named targets.
configure_targets() {
  local dir=$1; shift
  local targets=()
  while [ "$1" != "--" ]; do targets+=(--target "$1"); shift; done
  shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}

# Cheap checks first: the format and the include layers take seconds, then the GCC build (warnings
# are errors) and the whole suite, then the clang ASan + UBSan pass over the unit tests, then the
# ThreadSanitizer pass over the tests that start threads.
cmd_test() {
  install_missing
  check_format
  say "include layers"
  tools/check-layers.sh
  configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  say "test suite"
  ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 300
  say "unit tests under AddressSanitizer + UndefinedBehaviorSanitizer (clang)"
  configure_targets build-asan pinfall_tests pinfall_thread_tests -- "${sanitizer_configure[@]}" \
    -DPINFALL_SANITIZE=ON
  # Tests that open a real window run the system's GL and D-Bus stacks, whose one-off allocations
  # at exit are not ours; they run with the leak check off, everything else with it on.
  local window_tests='GLRenderer|OnScreen|Window'
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS" --timeout 600 -L 'unit|threads' -E "$window_tests"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS" --timeout 600 -L unit -R "$window_tests" \
    --no-tests=ignore
  say "tests that start threads under ThreadSanitizer (clang)"
  configure_targets build-tsan thread_tests -- "${sanitizer_configure[@]}" -DPINFALL_TSAN=ON
  TSAN_OPTIONS=second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -j "$JOBS" --timeout 600 -L threads
  say "all passed"
}

cmd_bench() {
  install_missing
  configure_build build-bench -DCMAKE_BUILD_TYPE=Release -DPINFALL_BENCH=ON -DPINFALL_TESTS=OFF
  local b
  for b in build-bench/bench/bench_*; do
    [ -x "$b" ] || continue
    say "$(basename "$b")"
    "$b" --benchmark_min_time=0.2 "$@"
    # The game's frame is held to its floor both with the game's multisampling and without it.
    if [ "$(basename "$b")" = bench_render ] && [ -z "${PINFALL_BENCH_MSAA:-}" ]; then
      say "bench_render without multisampling"
      PINFALL_BENCH_MSAA=0 "$b" --benchmark_min_time=0.2 "$@"
    fi
  done
  if [ -x tools/bench-extra.sh ]; then tools/bench-extra.sh; fi
}

cmd_fuzz() {
  install_missing
  local seconds=${FUZZ_SECONDS:-60}
  configure_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINFALL_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  local f name corpus
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/${name#fuzz_}" ] && cp -n fuzz/seeds/"${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
    say "$name for ${seconds}s"
    "$f" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 "$corpus"
  done
}

cmd_run() {
  cmd_build
  if [ -x tools/run-game.sh ]; then
    exec tools/run-game.sh "$@"
  fi
  exec build/bowling "$@"
}

case "${1:-}" in
  run) shift; cmd_run "$@" ;;
  test) shift; cmd_test "$@" ;;
  build) shift; cmd_build "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  fuzz) shift; cmd_fuzz "$@" ;;
  *) echo "usage: ./dev.sh run|test|build|bench|fuzz [args]" >&2; exit 2 ;;
esac
