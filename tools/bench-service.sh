#!/usr/bin/env bash
# Load and attack test of the profile service (run by ./dev.sh bench after the Google benchmarks),
# each figure set against its floor in the same run:
# - wrk against selectRandom?userCount=1 over 10 000 players, on SQLite and on PostgreSQL, next to
#   a bare Boost.Beast server answering a constant body: no errors, and at least 0.5 x (SQLite) and
#   0.7 x (PostgreSQL) its throughput, with the processor time each spends on a request;
# - 1000 slow half-open connections while another client is answered with p99 under 100 ms;
# - a 1 GiB chunked body and 3 million header lines refused, peak memory under 64 MB above idle;
# - a player registered through one process seen by another on the same PostgreSQL within 1 s.
# Everything stays on loopback; every wait is bounded.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-bench}
SECONDS_EACH=${BENCH_SECONDS:-60}  # per server, in ROUNDS turns
ROUNDS=${BENCH_ROUNDS:-6}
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

# Prints "requests/s p99 errors requests" for one wrk run (errors: socket errors and replies other
# than 2xx).
load() {
  local out
  local turn=$((SECONDS_EACH / ROUNDS))
  out=$(timeout $((turn + 30)) wrk -t"$THREADS" -c"$CONNECTIONS" -d"${turn}s" --latency \
        "http://127.0.0.1:$1$PATH_Q")
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk -F'[ ,]+' '/Socket errors:/ {n += $4 + $6 + $8 + $10} /Non-2xx/ {n += $NF} END {print n + 0}' <<<"$out")
  echo "$rps $p99 $errors $(awk '/requests in/ {print $1}' <<<"$out")"
}

# The processor time process $1 has used, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
tick_us=$((1000000 / $(getconf CLK_TCK)))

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

echo "== profile service under load: GET $PATH_Q, $PLAYERS players, wrk ${SECONDS_EACH}s a server in $ROUNDS rounds, $THREADS threads, $CONNECTIONS connections"
launch "$work/constant.log" "$BUILD/bench/constant_http_server"
base_pid=${pids[-1]}
base_port=$(port_of "$work/constant.log")

# The service and the constant handler take turns, so that the load other programs put on the
# machine falls on both alike; the ratio is of the requests each answered in its turns.
# The processor time each process spent on a request is shown beside (the database server's own
# is not counted), being less swayed by that load.
report() {
  local name=$1 port=$2 goal=$3 pid=$4 round rps p99 errors n base base_p99 base_errors base_n before
  local total=0 base_total=0 worst=0 errors_total=0 cpu=0 requests=0 base_cpu=0 base_requests=0
  for round in $(seq "$ROUNDS"); do
    before=$(ticks "$base_pid")
    read -r base base_p99 base_errors base_n < <(load "$base_port")
    base_cpu=$((base_cpu + $(ticks "$base_pid") - before))
    base_requests=$((base_requests + base_n))
    before=$(ticks "$pid")
    read -r rps p99 errors n < <(load "$port")
    cpu=$((cpu + $(ticks "$pid") - before))
    requests=$((requests + n))
    total=$(awk -v a="$total" -v b="$rps" 'BEGIN {print a + b}')
    base_total=$(awk -v a="$base_total" -v b="$base" 'BEGIN {print a + b}')
    worst=$(awk -v a="$worst" -v b="$p99" 'BEGIN {
      v = b + 0; if (b ~ /us$/) v /= 1000; else if (b ~ /s$/ && b !~ /ms$/) v *= 1000; print (v > a ? v : a) }')
    errors_total=$((errors_total + errors))
  done
  local ratio
  ratio=$(awk -v a="$total" -v b="$base_total" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
  printf '%-24s %9.0f req/s  worst p99 %6.2f ms  errors %s | constant handler %9.0f req/s | %s x\n' "$name" \
    "$(awk -v a="$total" -v n="$ROUNDS" 'BEGIN {print a / n}')" "$worst" "$errors_total" \
    "$(awk -v a="$base_total" -v n="$ROUNDS" 'BEGIN {print a / n}')" "$ratio"
  awk -v s="$cpu" -v n="$requests" -v b="$base_cpu" -v m="$base_requests" -v t="$tick_us" 'BEGIN {
    printf "  processor time a request: %.1f us, constant handler %.1f us\n", s * t / n, b * t / m }'
  verdict "$name" "$ratio" "$(awk -v r="$ratio" -v g="$goal" -v e="$errors_total" 'BEGIN {print (r >= g && e == 0) ? 1 : 0}')" \
    "$name: $ratio x the constant handler (floor $goal x), $errors_total errors in ${SECONDS_EACH}s (floor 0)"
}

mkdir -p "$work/sqlite"
launch "$work/sqlite.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 \
  --data-dir "$work/sqlite" --demo "$PLAYERS"
sqlite_pid=${pids[-1]}
port=$(port_of "$work/sqlite.log")
report "service on SQLite" "$port" 0.5 "$sqlite_pid"

# Its own folder under /tmp: under root the cluster runs as the postgres user, who cannot enter $work.
pg_dir=$(mktemp -d /tmp/pinfall-bench-pg-XXXXXX)
url=$(tools/pg-temp-cluster.sh start "$pg_dir" $$)
launch "$work/postgres.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$url" --demo "$PLAYERS"
postgres_pid=${pids[-1]}
port=$(port_of "$work/postgres.log")
report "service on PostgreSQL" "$port" 0.7 "$postgres_pid"

echo "== a new player seen by a second process on the same PostgreSQL (100 players, userCount=50)"
psql -q -v ON_ERROR_STOP=1 "$url" -c 'CREATE DATABASE visible' >/dev/null
visible_url=${url/\/postgres\?/\/visible?}
launch "$work/visible-a.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$visible_url" --demo 100
port_a=$(port_of "$work/visible-a.log")
launch "$work/visible-b.log" "$BUILD/bowling-profile-service" --listen 127.0.0.1:0 --db "$visible_url"
port_b=$(port_of "$work/visible-b.log")
# Process B draws its players ahead, under load, before and while the newcomer arrives.
timeout 30 wrk -t1 -c"$CONNECTIONS" -d6s "http://127.0.0.1:$port_b/v1/facebookUsers/selectRandom?userCount=50" >/dev/null &
load_pid=$!
sleep 2
seen=$(timeout 30 python3 bench/servers/hostile_clients.py visible "$port_a" "$port_b")
wait "$load_pid" || true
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
