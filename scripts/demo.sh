#!/bin/sh
# The README's run command: installs what is missing, builds (into build/, or $BUILD_DIR), and
# shows the demo level that the build writes into its demo/ folder. For now it prints
# velkorin-info's summary of the TR4 demo level.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${BUILD_DIR:-build}/velkorin-info" "${BUILD_DIR:-build}/demo/demo.tr4"
