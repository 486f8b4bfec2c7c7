#!/usr/bin/env bash
# ./dev.sh run: plays the game against its own profile service, started here on loopback.
#   - The account password is made on first use (32 random hexadecimal digits) and kept in the
#     game's settings.json, where the game reads it, and in a password file only the user can read,
#     where the service reads it. It is never passed on a command line.
#   - The service keeps its SQLite register in <data folder>/profile-service, with demo players.
#   - The game is pointed at the service (service and picture addresses, network reachable) for
#     this run only, and the service stops when the game exits.
# The game's arguments pass through unchanged; --data-dir is honoured.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=build/bowling
SERVICE=build/bowling-profile-service
DEMO_PLAYERS=${PINFALL_DEMO_PLAYERS:-50}

for arg in "$@"; do
  case "$arg" in --help|-h|--version) exec "$GAME" "$@" ;; esac
done

# The game opens a window: without a display, say how to get one instead of failing inside SDL.
headless=0
for arg in "$@"; do [ "$arg" = --headless ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display to open the game's window in: run it in a desktop session, under a virtual" >&2
  echo "display (Xvfb :99 -screen 0 1080x1920x24 & DISPLAY=:99 ./dev.sh run), or with --headless" >&2
  exit 1
fi

data_dir=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --data-dir) data_dir=${args[i + 1]:-} ;;
    --data-dir=*) data_dir=${args[i]#--data-dir=} ;;
  esac
done
if [ -z "$data_dir" ]; then
  if [ -n "${XDG_DATA_HOME:-}" ]; then data_dir=$XDG_DATA_HOME/pinfall; else data_dir=$HOME/.local/share/pinfall; fi
fi
service_dir=$data_dir/profile-service
settings=$data_dir/settings.json
password_file=$service_dir/password
mkdir -p "$data_dir"
(umask 077 && mkdir -p "$service_dir")

# The password in settings.json wins; an empty or missing one is replaced by a fresh one.
umask 077
password=$(python3 - "$settings" <<'PY'
import json, secrets, sys
path = sys.argv[1]
try:
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)
    if not isinstance(settings, dict):
        settings = {}
except (OSError, ValueError):
    settings = {}
password = settings.get("profileService.password")
if not isinstance(password, str) or not password:
    password = secrets.token_hex(16).upper()
    settings["profileService.password"] = password
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2, ensure_ascii=False)
        f.write("\n")
    import os
    os.replace(tmp, path)
print(password)
PY
)
printf '%s\n' "$password" >"$password_file"
chmod 600 "$password_file" "$settings"
umask 022

service_pid=""
stop_service() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap stop_service EXIT
trap 'exit 130' INT TERM

log=$service_dir/service.log
"$SERVICE" --listen 127.0.0.1:0 --data-dir "$service_dir" --password-file "$password_file" \
  --demo "$DEMO_PLAYERS" </dev/null >/dev/null 2>"$log" &
service_pid=$!

# The service says which port it took; ten seconds at most.
base=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*serving on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
  if [ -n "$port" ]; then base=http://127.0.0.1:$port; break; fi
  kill -0 "$service_pid" 2>/dev/null || break
  sleep 0.1
done

overrides=()
# The desktop demo host answers adverts, payments and logins unless the command line chose a host.
host_given=0
for arg in "$@"; do case "$arg" in --host|--host=*) host_given=1 ;; esac; done
[ "$host_given" = 1 ] || overrides+=(--host demo)
if [ -n "$base" ]; then
  echo "profile service on $base (log: $log)" >&2
  # The local service answers offline too, so the online modes stay open without a network.
  overrides+=(--set "profileService.base=$base" --set "profileService.pictureBase=$base" --set network.force=true)
else
  echo "the profile service did not start (see $log); playing without it" >&2
  stop_service
  service_pid=""
fi

status=0
"$GAME" "${overrides[@]}" "$@" || status=$?
exit "$status"
