#!/bin/sh
# Fails when a source folder includes a folder above it. The layers, bottom up: platform (what
# differs between Linux and Windows); level and mui; the plain rules (model); render and export;
# viewer; ui; app. Each line below names a folder and what
# it must never include (GL: OpenGL's headers, for the folders that stay free of it).
#   scripts/check-layers.sh [SOURCE_ROOT]     (default: the repository's src)
set -eu
root=${1:-"$(dirname "$0")/../src"}
found=0
while read -r low highs; do
  [ -d "$root/$low" ] || continue
  for high in $highs; do
    if [ "$high" = GL ]; then pattern='#include <GL/'; else pattern="#include \"$high/"; fi
    hits=$(grep -rnF --include='*.h' --include='*.cpp' "$pattern" "$root/$low" || true)
    if [ -n "$hits" ]; then
      echo "$low must not include $high:"
      echo "$hits"
      found=1
    fi
  done
done <<'RULES'
platform level render viewer ui app export mui model GL
level render viewer ui app export mui model GL
mui level model render viewer ui app export
model render viewer ui app export mui GL
render viewer ui app export
export render viewer ui app mui GL
viewer ui app
ui app
RULES
exit $found
