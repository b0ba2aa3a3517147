#!/bin/sh
# The Windows build against the Linux build on every demo level that the Linux build wrote: the
# Windows build's level writer wrote the same bytes, velkorin-info.exe --json prints what
# velkorin-info prints, and velkorin-export.exe --all writes the same files with the same
# warnings (into a folder whose name is outside ASCII, given as a Windows path).
#   tests/windows/identity.sh LINUX_BUILD WINDOWS_BUILD     (Wine set up by scripts/windows.sh)
set -u
linux=$1
windows=$2
wine=${WINE:-wine}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Wine reads the command line in the locale's character set.
export LC_ALL=C.UTF-8

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Compares two files; on a difference shows the first lines that differ.
same() {
  if ! cmp -s "$1" "$2"; then
    fail "$3"
    diff "$1" "$2" | head -n 10
  fi
}

levels=0
for level in "$linux"/demo/*; do
  name=$(basename "$level")
  levels=$((levels + 1))
  same "$level" "$windows/demo/$name" "$name: the Windows build's level writer wrote other bytes"

  # Both tools read the level by the same relative path, which --json prints.
  (cd "$linux/demo" && "$linux/velkorin-info" --json "$name") >"$scratch/linux.json" ||
    fail "$name: velkorin-info --json failed"
  (cd "$linux/demo" && "$wine" "$windows/velkorin-info.exe" --json "$name") >"$scratch/windows.json" ||
    fail "$name: velkorin-info.exe --json failed"
  same "$scratch/linux.json" "$scratch/windows.json" "$name: velkorin-info.exe --json differs"

  out_linux="$scratch/linux-$name"
  out_windows="$scratch/Ünïcödé $name"
  (cd "$linux/demo" && "$linux/velkorin-export" "$name" --all -o "$out_linux") 2>"$scratch/linux.err" ||
    fail "$name: velkorin-export --all failed"
  (cd "$linux/demo" && "$wine" "$windows/velkorin-export.exe" "$name" --all \
    -o "Z:$(printf '%s' "$out_windows" | tr / '\\')") 2>"$scratch/windows.err" ||
    fail "$name: velkorin-export.exe --all failed: $(cat "$scratch/windows.err")"
  if ! diff -r "$out_linux" "$out_windows" >"$scratch/diff"; then
    fail "$name: velkorin-export.exe --all wrote other files"
    head -n 10 "$scratch/diff"
  fi
  same "$scratch/linux.err" "$scratch/windows.err" "$name: velkorin-export.exe --all warned otherwise"
  echo "$name: $(ls "$out_linux" | wc -l) files of --all and the --json dump identical"
done
[ "$levels" -gt 0 ] || fail "no demo levels in $linux/demo"
echo "$levels demo levels compared, $failures differences"
[ "$failures" -eq 0 ]
