#!/usr/bin/env bash
# Includes point down the layers only. Fails naming every file and include that points up a layer,
# reaches a window, GL, physics or HTTP library outside engine/, or includes an engine header that
# exposes one of those libraries (headers are named from the top of the tree, never by ../).
#
#   engine -> core -> save, host -> startup -> bowling, versus, lan, lobby -> content -> app
#
# Among the game subsystems: bowling is what every mode stands on, so it never includes versus/ or
# lan/; versus/ and lan/ are two modes that never include each other (what they share goes down
# into bowling/); lobby/ enters every mode and may include any of them, and they may include lobby/
# for the economy (Utils, messages). host/ holds the calls into the host and the hosts themselves;
# the host's answers (EventListener) act on the economy, so they live in lobby/. server/ stands
# apart on its own libraries. tests/, bench/, fuzz/ and tools/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders each folder may include besides itself.
declare -A MAY=(
  [engine]=""
  [core]="engine"
  [save]="core engine"
  [host]="core engine"
  [startup]="save host core engine"
  [bowling]="lobby startup save host core engine"
  [versus]="bowling lobby startup save host core engine"
  [lan]="bowling lobby startup save host core engine"
  [lobby]="bowling versus lan startup save host core engine"
  [content]="bowling versus lan lobby startup save host core engine"
  [app]="content bowling versus lan lobby startup save host core engine"
  [server]=""
)
# Single headers a folder may include besides: the profile service shares the engine's durable
# file write, which is a library of its own with nothing of the engine behind it.
ALSO="server:engine/platform/DurableFile.h"
# Libraries that only engine/ may include.
PRIVATE_LIBS='^(SDL|SDL2/|GL/|GLES|EGL/|KHR/|curl/|bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/)'

folders=()
for f in "${!MAY[@]}"; do [ -d "$f" ] && folders+=("$f"); done

# Every include line as "file<TAB>line<TAB>kind<TAB>target", kind being " or <.
includes=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  --include='*.inl' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${folders[@]}" |
  sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+).*/\1\t\2\t\3\t\4/')

# Engine headers that expose a private library, directly or through another engine header.
exposing=$(printf '%s\n' "$includes" | awk -F'\t' -v libs="$PRIVATE_LIBS" '
  $1 ~ /^engine\/.*\.(h|hpp|inl)$/ {
    if ($3 == "<" && $4 ~ libs) exposes[$1] = "<" $4 ">"
    else if ($3 == "\"" && $4 ~ /^engine\//) { n++; from[n] = $1; to[n] = $4 }
  }
  END {
    do {
      changed = 0
      for (i = 1; i <= n; i++)
        if ((to[i] in exposes) && !(from[i] in exposes)) { exposes[from[i]] = exposes[to[i]]; changed = 1 }
    } while (changed)
    for (h in exposes) print h "\t" exposes[h]
  }')

failures=$(
  printf '%s\n' "$includes" | awk -F'\t' -v libs="$PRIVATE_LIBS" -v rules="$(
    for f in "${!MAY[@]}"; do printf '%s=%s;' "$f" "${MAY[$f]}"; done)" -v exposing="$exposing" -v also="$ALSO" '
  BEGIN {
    nr = split(rules, r, ";")
    for (i = 1; i <= nr; i++) {
      if (r[i] == "") continue
      split(r[i], kv, "=")
      layer[kv[1]] = 1
      m = split(kv[2], ok, " ")
      for (j = 1; j <= m; j++) may[kv[1], ok[j]] = 1
    }
    na = split(also, a, " ")
    for (i = 1; i <= na; i++) { split(a[i], fa, ":"); extra[fa[1], fa[2]] = 1 }
    ne = split(exposing, e, "\n")
    for (i = 1; i <= ne; i++) { split(e[i], he, "\t"); if (he[1] != "") exposes[he[1]] = he[2] }
  }
  {
    file = $1; line = $2; kind = $3; target = $4
    split(file, p, "/"); from = p[1]
    if (kind == "<") {
      if (from != "engine" && from != "server" && target ~ libs)
        printf "%s:%s: includes <%s>: SDL, GL, Bullet and libcurl are used inside engine/ only\n", file, line, target
      next
    }
    if (target ~ /(^|\/)\.\.\//) {
      printf "%s:%s: includes \"%s\": name headers from the top of the tree, not by ../\n", file, line, target
      next
    }
    split(target, q, "/"); to = q[1]
    if (!(to in layer) || to == from || ((from, target) in extra)) next
    if (!((from, to) in may)) {
      printf "%s:%s: includes \"%s\": %s/ may not include %s/\n", file, line, target, from, to
      next
    }
    if (from != "engine" && (target in exposes))
      printf "%s:%s: includes \"%s\", which exposes %s to code outside engine/\n", file, line, target, exposes[target]
  }')

if [ -n "$failures" ]; then
  printf '%s\n' "$failures" | sort
  echo "include layers: $(printf '%s\n' "$failures" | wc -l) include(s) point the wrong way (rules in $0)" >&2
  exit 1
fi
echo "include layers: ok"
