#!/bin/sh
# The README's run command: installs what is missing, builds (into build/, or $BUILD_DIR), and
# opens the viewer on the TR4 demo level that the build writes into its demo/ folder. Without a
# display it runs the viewer on a private X server instead and saves a picture of both windows.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build="${BUILD_DIR:-build}"
level="$build/demo/demo.tr4"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$build/velkorin" "$level"
fi
"$build/tools/screenshot/velkorin-shot" "$build/velkorin" "$level" "$build/demo.png"
echo "No display here: the viewer ran on a private X server."
echo "Picture of its two windows: $build/demo.png"
