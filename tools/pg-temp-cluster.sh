#!/usr/bin/env bash
# A throwaway PostgreSQL cluster in a folder of its own, reachable only through a Unix socket in
# that folder (no TCP port), for tests and benchmarks.
#   pg-temp-cluster.sh start DIR [PID]  creates and starts it; prints the connection URL. With PID,
#                                       the cluster is also stopped once that process has ended,
#                                       so a test that crashes leaves no server behind.
#   pg-temp-cluster.sh stop DIR         stops it and deletes DIR
# PostgreSQL refuses to run as root, so under root the cluster runs as the postgres system user.
set -euo pipefail

pg_bin() {
  if [ -n "${PG_BIN:-}" ]; then echo "$PG_BIN"; return; fi
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$d/initdb" ] || { echo "pg-temp-cluster: no PostgreSQL server binaries found" >&2; exit 3; }
  echo "$d"
}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

cmd=${1:-}
dir=${2:-}
[ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
bin=$(pg_bin)

case "$cmd" in
  start)
    mkdir -p "$dir"
    chmod 700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # Durability is worth nothing in a cluster that is deleted after the run.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    if [ -n "${3:-}" ]; then
      setsid "$0" watch "$dir" "$3" </dev/null >/dev/null 2>&1 &
    fi
    echo "postgresql:///postgres?host=$dir&user=postgres"
    ;;
  watch)
    owner=${3:?}
    # Bounded: a day at most, and over as soon as the owner ends or the cluster is gone.
    for _ in $(seq 86400); do
      kill -0 "$owner" 2>/dev/null || break
      [ -d "$dir" ] || exit 0
      sleep 1
    done
    exec "$0" stop "$dir"
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
