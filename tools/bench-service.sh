#!/usr/bin/env bash
# Load test of the profile service (run by ./dev.sh bench after the Google benchmarks): wrk against
# selectRandom?userCount=1 over 10 000 players, on SQLite and on PostgreSQL, next to a bare
# cpp-httplib handler answering a constant body. Everything stays on loopback; every wait is bounded.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-bench}
SECONDS_EACH=${BENCH_SECONDS:-10}
THREADS=${BENCH_WRK_THREADS:-2}
CONNECTIONS=${BENCH_WRK_CONNECTIONS:-8}
PLAYERS=10000
PATH_Q="/v1/facebookUsers/selectRandom?userCount=1"

for bin in "$BUILD/bowling-profile-service" "$BUILD/bench/constant_http_server"; do
  [ -x "$bin" ] || { echo "bench-extra: $bin is not built" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "bench-extra: wrk is not installed" >&2; exit 1; }

work=$(mktemp -d /tmp/pinfall-bench-XXXXXX)
pids=()
pg_dir=""
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -n "$pg_dir" ] && tools/pg-temp-cluster.sh stop "$pg_dir" || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server in the background (in this shell, so that cleanup knows it); its log goes to $1.
launch() {
  local log=$1; shift
  "$@" >/dev/null 2>"$log" &
  pids+=($!)
}

# Prints the port of the server last launched once its log says it serves (60 s at most).
port_of() {
  local log=$1 pid=${pids[-1]} i port
  for i in $(seq 600); do
    port=$(sed -n 's/.*serving on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
    if [ -n "$port" ]; then echo "$port"; return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "bench-extra: server did not start:" >&2
  cat "$log" >&2
  return 1
}

# Prints "requests/s p99" for one wrk run.
load() {
  local out
  out=$(timeout $((SECONDS_EACH + 30)) wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_EACH}s" --latency \
        "http://127.0.0.1:$1$PATH_Q")
  local rps p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  echo "$rps $p99"
}

password=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F')
export PINFALL_SERVICE_PASSWORD=$password

echo "== profile service under load: GET $PATH_Q, $PLAYERS players, wrk ${SECONDS_EACH}s, $THREADS threads, $CONNECTIONS connections"
launch "$work/constant.log" "$BUILD/bench/constant_http_server"
port=$(port_of "$work/constant.log")
read -r base_rps base_p99 < <(load "$port")
printf '%-28s %10s req/s  p99 %8s\n' "constant httplib handler" "$base_rps" "$base_p99"

report() {
  local name=$1 port=$2 rps p99
  read -r rps p99 < <(load "$port")
  printf '%-28s %10s req/s  p99 %8s  %.2f x the constant handler (goal 0.5 x)\n' "$name" "$rps" "$p99" \
    "$(awk -v a="$rps" -v b="$base_rps" 'BEGIN {print (b > 0 ? a / b : 0)}')"
}

mkdir -p "$work/sqlite"
launch "$work/sqlite.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 \
  --data-dir "$work/sqlite" --demo "$PLAYERS"
port=$(port_of "$work/sqlite.log")
report "service on SQLite" "$port"

# Its own folder under /tmp: under root the cluster runs as the postgres user, who cannot enter $work.
pg_dir=$(mktemp -d /tmp/pinfall-bench-pg-XXXXXX)
url=$(tools/pg-temp-cluster.sh start "$pg_dir" $$)
launch "$work/postgres.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$url" --demo "$PLAYERS"
port=$(port_of "$work/postgres.log")
report "service on PostgreSQL" "$port"
