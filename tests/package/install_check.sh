#!/bin/sh
# The Debian package as a user gets it: unpacked into a scratch root (dpkg -x), its control fields
# and files, the installed velkorin-info on a level and the installed viewer's --version and
# --help with no display, the desktop entry and the level file types, and lintian (no errors).
#   tests/package/install_check.sh DEB LEVEL
set -eu
deb=$1
level=$2
version=$(dpkg-deb -f "$deb" Version)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT INT TERM
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
expect_equal() {  # WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

# Control fields: the run-time dependencies come from dpkg-shlibdeps, so they name the libraries
# the programs link.
expect_equal "Package" "$(dpkg-deb -f "$deb" Package)" velkorin
expect_equal "Section" "$(dpkg-deb -f "$deb" Section)" graphics
expect_equal "file name" "$(basename "$deb")" "velkorin_${version}_$(dpkg-deb -f "$deb" Architecture).deb"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libglut libglu1 zlib1g; do
  case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

dpkg -x "$deb" "$root"
for file in usr/bin/velkorin usr/bin/velkorin-info \
    usr/share/man/man1/velkorin.1.gz usr/share/man/man1/velkorin-info.1.gz \
    usr/share/doc/velkorin/copyright usr/share/doc/velkorin/changelog.gz \
    usr/share/doc/velkorin/README.md usr/share/doc/velkorin/ReadMe.txt \
    usr/share/applications/velkorin.desktop usr/share/icons/hicolor/scalable/apps/velkorin.svg \
    usr/share/mime/packages/velkorin.xml; do
  [ -f "$root/$file" ] || fail "$file is not in the package"
done
[ -x "$root/usr/bin/velkorin-export" ] || fail "velkorin-export is not in the package"
[ -f "$root/usr/share/man/man1/velkorin-export.1.gz" ] || fail "velkorin-export has no man page"

# The installed programs, run from the scratch root with no display.
info=$(env -u DISPLAY "$root/usr/bin/velkorin-info" "$level") || fail "velkorin-info ended with $?"
expect_equal "velkorin-info's first line" "$(echo "$info" | head -n 1)" \
  "$level: generation 4, TR4 (version word 0x00345254)"
expect_equal "velkorin --version" "$(env -u DISPLAY "$root/usr/bin/velkorin" --version)" \
  "Velkorin Version $version"
help=$(env -u DISPLAY "$root/usr/bin/velkorin" --help) || fail "velkorin --help ended with $?"
expect_equal "velkorin --help's first line" "$(echo "$help" | head -n 1)" \
  "usage: velkorin [-slow | -s] LEVELFILE"
expect_equal "velkorin-info --version" "$("$root/usr/bin/velkorin-info" --version)" \
  "velkorin-info (Velkorin) $version"

# The installed exporter writes the whole level with no display.
exported="$root/level.glb"
env -u DISPLAY "$root/usr/bin/velkorin-export" "$level" --level -o "$exported" ||
  fail "velkorin-export ended with $?"
expect_equal "velkorin-export's file" "$(head -c 4 "$exported" 2>/dev/null)" "glTF"

# The desktop entry, and the level types as the desktop's MIME database builds them.
desktop-file-validate "$root/usr/share/applications/velkorin.desktop" || fail "desktop-file-validate"
update-mime-database "$root/usr/share/mime" 2>/dev/null || fail "update-mime-database"
for type in x-tr1-level x-tr2-level x-tr4-level x-tr5-level; do
  [ -f "$root/usr/share/mime/application/$type.xml" ] || fail "MIME type application/$type missing"
  grep -q "application/$type;" "$root/usr/share/applications/velkorin.desktop" ||
    fail "the desktop entry does not name application/$type"
done

# lintian: errors fail the check; warnings and notes are shown.
status=0
report=$(lintian --fail-on error --display-info "$deb" 2>&1) || status=$?
echo "$report" | grep -v "^running with root privileges" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failed" >&2
  exit 1
fi
echo "package check: $deb installs and runs"
