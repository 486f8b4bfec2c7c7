#!/usr/bin/env bash
# Load and attack test of the profile service (run by ./dev.sh bench after the Google benchmarks),
# each figure set against its floor in the same run:
# - wrk against selectRandom?userCount=1 over 10 000 players, on SQLite and on PostgreSQL, next to
#   a bare Boost.Beast server answering a constant body: no errors, and at least 0.5 x (SQLite) and
#   0.7 x (PostgreSQL) its throughput;
# - 1000 slow half-open connections while another client is answered with p99 under 100 ms;
# - a 1 GiB chunked body and 3 million header lines refused, peak memory under 64 MB above idle;
# - a player registered through one process seen by another on the same PostgreSQL within 1 s.
# Everything stays on loopback; every wait is bounded.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-bench}
SECONDS_EACH=${BENCH_SECONDS:-60}
SLOW_SECONDS=${BENCH_SLOW_SECONDS:-30}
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

# Prints "requests/s p99 errors" for one wrk run (errors: socket errors and replies other than 2xx).
load() {
  local out
  out=$(timeout $((SECONDS_EACH + 30)) wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_EACH}s" --latency \
        "http://127.0.0.1:$1$PATH_Q")
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk -F'[ ,]+' '/Socket errors:/ {n += $4 + $6 + $8 + $10} /Non-2xx/ {n += $NF} END {print n + 0}' <<<"$out")
  echo "$rps $p99 $errors"
}

missed=0
# Prints one figure against its floor: verdict NAME VALUE OK(1/0) TEXT
verdict() {
  local mark=ok
  if [ "$3" != 1 ]; then mark=MISSED; missed=1; fi
  printf '  %-6s %s\n' "$mark" "$4"
}
kib() { awk '/^'"$2"':/ {print $2}' "/proc/$1/status"; }

password=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F')
export PINFALL_SERVICE_PASSWORD=$password

echo "== profile service under load: GET $PATH_Q, $PLAYERS players, wrk ${SECONDS_EACH}s, $THREADS threads, $CONNECTIONS connections"
launch "$work/constant.log" "$BUILD/bench/constant_http_server"
port=$(port_of "$work/constant.log")
read -r base_rps base_p99 base_errors < <(load "$port")
printf '%-28s %10s req/s  p99 %8s  errors %s\n' "constant Beast handler" "$base_rps" "$base_p99" "$base_errors"

report() {
  local name=$1 port=$2 goal=$3 rps p99 errors ratio
  read -r rps p99 errors < <(load "$port")
  ratio=$(awk -v a="$rps" -v b="$base_rps" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
  printf '%-28s %10s req/s  p99 %8s  errors %s  %s x the constant handler\n' "$name" "$rps" "$p99" "$errors" "$ratio"
  verdict "$name" "$ratio" "$(awk -v r="$ratio" -v g="$goal" -v e="$errors" 'BEGIN {print (r >= g && e == 0) ? 1 : 0}')" \
    "$name: $ratio x (floor $goal x), $errors errors (floor 0)"
}

mkdir -p "$work/sqlite"
launch "$work/sqlite.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 \
  --data-dir "$work/sqlite" --demo "$PLAYERS"
sqlite_pid=${pids[-1]}
port=$(port_of "$work/sqlite.log")
report "service on SQLite" "$port" 0.5

# Its own folder under /tmp: under root the cluster runs as the postgres user, who cannot enter $work.
pg_dir=$(mktemp -d /tmp/pinfall-bench-pg-XXXXXX)
url=$(tools/pg-temp-cluster.sh start "$pg_dir" $$)
launch "$work/postgres.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$url" --demo "$PLAYERS"
port=$(port_of "$work/postgres.log")
report "service on PostgreSQL" "$port" 0.7

echo "== a new player seen by a second process on the same PostgreSQL (100 players, userCount=50)"
psql -q -v ON_ERROR_STOP=1 "$url" -c 'CREATE DATABASE visible' >/dev/null
visible_url=${url/\/postgres\?/\/visible?}
launch "$work/visible-a.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$visible_url" --demo 100
port_a=$(port_of "$work/visible-a.log")
launch "$work/visible-b.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$visible_url"
port_b=$(port_of "$work/visible-b.log")
# Process B draws its players ahead before the newcomer exists.
timeout 20 wrk -t1 -c2 -d2s "http://127.0.0.1:$port_b/v1/facebookUsers/selectRandom?userCount=50" >/dev/null
seen=$(timeout 30 python3 bench/servers/hostile_clients.py visible "$port_a" "$port_b")
verdict visible "$seen" "$(awk -v s="$seen" 'BEGIN {print (s != "never" && s + 0 <= 1.0) ? 1 : 0}')" \
  "seen by the other process after ${seen} s (floor 1 s)"

echo "== hostile clients against the service on SQLite"
idle=$(kib "$sqlite_pid" VmRSS)
read -r answered failed p99 < <(timeout $((SLOW_SECONDS + 60)) \
  python3 bench/servers/hostile_clients.py slow "$(port_of "$work/sqlite.log")" 1000 "$SLOW_SECONDS")
verdict slow "$p99" "$(awk -v p="$p99" -v f="$failed" -v a="$answered" 'BEGIN {print (p < 100 && f == 0 && a > 0) ? 1 : 0}')" \
  "1000 slow connections for ${SLOW_SECONDS}s: another client answered $answered times, $failed failures, p99 ${p99} ms (floor 100 ms, 0 failures)"
sqlite_port=$(port_of "$work/sqlite.log")
read -r sent status < <(timeout 120 python3 bench/servers/hostile_clients.py chunked "$sqlite_port" $((1 << 30)))
verdict chunked "$status" "$([ "$status" = 413 ] && echo 1 || echo 0)" \
  "1 GiB chunked body: refused with $status after $((sent >> 20)) MiB were taken by the sockets (floor: 413)"
read -r sent status < <(timeout 120 python3 bench/servers/hostile_clients.py headers "$sqlite_port" 3000000)
verdict headers "$status" "$([ "$status" = 431 ] && echo 1 || echo 0)" \
  "3 million header lines: refused with $status after $sent lines (floor: 431)"
peak=$(kib "$sqlite_pid" VmHWM)
growth=$(( (peak - idle) / 1024 ))
verdict memory "$growth" "$([ "$growth" -lt 64 ] && echo 1 || echo 0)" \
  "peak memory $((peak / 1024)) MB, $growth MB above idle $((idle / 1024)) MB (floor 64 MB)"

exit "$missed"
