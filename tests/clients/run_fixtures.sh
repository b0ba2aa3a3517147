#!/bin/sh
# Makes the client checks' fixtures in FOLDER: the levels with their expected counts, uploaded
# texels and posing matrices (export_client_fixtures, which needs an X display), then every
# moveable, static mesh and room of each level exported with velkorin-export --all without the
# Lara re-mapping (plain/), with it and --step (remap/), and with whole pages instead of an atlas
# (whole/).
#   run_fixtures.sh FIXTURES_BINARY EXPORT_BINARY FOLDER
set -eu
fixtures=$1
exporter=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
# Its exit code (77 without a display: skipped) is the test's.
"$fixtures" "$folder"
for level_dir in "$folder"/*/; do
  level=$(find "$level_dir" -maxdepth 1 -type f \( -name '*.phd' -o -name '*.tr2' -o -name '*.tr4' -o -name '*.trc' \))
  "$exporter" "$level" --all --no-remap -o "$level_dir/plain"
  "$exporter" "$level" --all --remap --step -o "$level_dir/remap"
  "$exporter" "$level" --all --no-remap --whole-pages -o "$level_dir/whole"
done
echo "fixtures written into $folder"
