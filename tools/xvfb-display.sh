# Sourced by the tools that need a display. own_display NAME: with DISPLAY unset, starts an Xvfb of
# its own at the phone's 1080 x 1920 and exports DISPLAY; XVFB_PID is then its process (for the
# caller's clean-up). Fails, with a note naming the tool, when no display can be had.
XVFB_PID=
own_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  command -v Xvfb >/dev/null || { echo "$1: no DISPLAY and no Xvfb; skipped"; return 1; }
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || { rm -f "$file"; echo "$1: Xvfb did not start; skipped"; return 1; }
  export DISPLAY=":$(head -n1 "$file")"
  rm -f "$file"
}
