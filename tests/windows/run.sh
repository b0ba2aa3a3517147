#!/bin/sh
# The Windows build's tests under Wine, on the display that scripts/with-xvfb.sh started (called by
# scripts/windows.sh test, which sets WINEPREFIX and the rest): one Wine prefix for the whole run,
# made once, whose windows are not left to a window manager; a persistent wineserver started
# before the build and ctest, whose children would otherwise wait on Wine's inherited pipes; then
# the build (test discovery and the demo levels run under Wine) and ctest with Wine as emulator.
#   tests/windows/run.sh BUILD
set -eu
build=$1
jobs=$(nproc 2>/dev/null || echo 2)

# Wine leaves the server waiting for clients for a while after the last one; a persistent one
# lives until it is told to end, with nothing of it tied to this script's output.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
keeper=""
trap '[ -z "$keeper" ] || kill "$keeper" 2>/dev/null; wineserver -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init </dev/null >/dev/null 2>&1
fi
# Unmanaged windows: otherwise each window that closes waits two seconds for the window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# While no Windows program runs, Wine ends its own services, and the next program starts them
# again: from a test, they would hold ctest's pipe of its output until the end of the run. One
# program that waits through the whole run, its output detached, keeps them running.
wine ping -n 86400 127.0.0.1 </dev/null >/dev/null 2>&1 &
keeper=$!

cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs"
