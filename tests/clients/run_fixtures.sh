#!/bin/sh
# Makes the client checks' fixtures in FOLDER: the levels with their expected counts, uploaded
# texels and posing matrices (export_client_fixtures, which needs an X display), then every
# moveable, static mesh and room of each level exported with velkorin-export --all, as it is
# (plain/) and with --remap --step (remap/).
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
  "$exporter" "$level" --all -o "$level_dir/plain"
  "$exporter" "$level" --all --remap --step -o "$level_dir/remap"
done
echo "fixtures written into $folder"
