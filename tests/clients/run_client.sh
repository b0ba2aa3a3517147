#!/bin/sh
# Runs one client check, or says that its client is missing: exit 77 (skipped), or a failure
# when VELKORIN_REQUIRE_CLIENTS is set (scripts/test.sh sets it, so CI never skips them).
#   run_client.sh node|blender ARGS...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
client=$1
shift
missing=""
case "$client" in
  node)
    command -v node >/dev/null 2>&1 || missing="node"
    [ -d "$here/node_modules/gltf-validator" ] || missing="${missing:+$missing, }the npm packages (run scripts/setup-clients.sh)"
    ;;
  blender)
    command -v blender >/dev/null 2>&1 || missing="blender"
    ;;
esac
if [ -n "$missing" ]; then
  if [ -n "${VELKORIN_REQUIRE_CLIENTS:-}" ] && [ "$VELKORIN_REQUIRE_CLIENTS" != 0 ]; then
    echo "missing: $missing, but VELKORIN_REQUIRE_CLIENTS is set" >&2
    exit 1
  fi
  echo "skipped: missing $missing" >&2
  exit 77
fi
case "$client" in
  node) exec node "$here/check_files.mjs" "$@" ;;
  blender)
    # One Blender process for every moveable file of the plain exports and the demo levels' rooms.
    folder=$1
    files=$(find "$folder" \( -path '*/plain/moveable*.glb' -o -path '*/demo-*/plain/room*.glb' \) | sort)
    # shellcheck disable=SC2086
    exec blender -b --factory-startup --python-exit-code 1 --python "$here/blender_check.py" -- $files
    ;;
esac
