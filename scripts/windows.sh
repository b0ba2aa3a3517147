#!/bin/sh
# Builds Velkorin for 64-bit Windows on this Debian machine, everything in build-win/: installs what
# is missing (scripts/setup.sh windows), fetches Debian's source packages of freeglut and libspng
# with apt-get source, builds them static for x86_64-w64-mingw32 with the toolchain file
# cmake/mingw-w64-x86_64.cmake, cross-builds velkorin.exe, velkorin-info.exe and
# velkorin-export.exe (Release, linked static), checks that they import only Windows' own DLLs, and
# packs build-win/velkorin-VERSION-win64.zip.
#   scripts/windows.sh          the programs and the zip
#   scripts/windows.sh test     also the tests under Wine on an Xvfb of their own
#                               (tests/windows/run.sh), compared with the Linux build in build/,
#                               which must be there (scripts/build.sh)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
win="$root/build-win"
mode=${1:-}

started=$(date +%s)
step() {
  elapsed=$(($(date +%s) - started))
  printf -- '-- [%d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$1"
}

step "installing what is missing"
scripts/setup.sh windows

# ---- Debian's sources of freeglut and libspng ----
# apt-get source needs deb-src entries. They are derived from the machine's Debian entries (same
# URIs, suites and components, Types: deb-src) into apt lists of this build's own, so that the
# machine's apt configuration stays as it is.
apt_dir="$win/apt"
apt_options="-o Dir::Etc::SourceList=$apt_dir/none -o Dir::Etc::SourceParts=$apt_dir/sources.list.d
  -o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir/cache -o APT::Sandbox::User=root"

derive_source_entries() {
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # deb822 files: each paragraph of Types deb for the release, its updates or its security fixes.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk -v codename="$codename" '
      function ours(suite) {
        return suite == codename || suite == codename "-updates" || suite == codename "-security"
      }
      function flush(   i, n, s, kept, key) {
        if (count > 0 && types ~ /(^|[ \t])deb([ \t]|$)/) {
          kept = ""
          n = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++) if (ours(s[i])) kept = kept (kept == "" ? "" : " ") s[i]
          if (kept != "") {
            for (i = 1; i <= count; i++) {
              key = tolower(lines[i]); sub(/:.*/, "", key)
              if (key == "types") print "Types: deb-src"
              else if (key == "suites") print "Suites: " kept
              else print lines[i]
            }
            print ""
          }
        }
        count = 0; types = suites = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        lines[++count] = $0
        key = tolower($0); sub(/:.*/, "", key)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (key == "types") types = value
        else if (key == "suites") suites = value
      }
      END { flush() }' "$file"
  done >"$apt_dir/sources.list.d/debian-src.sources"
  # One-line entries: "deb [options] URI SUITE COMPONENTS...".
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    awk -v codename="$codename" '$1 == "deb" {
        i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == codename || $(i + 1) == codename "-updates" ||
            $(i + 1) == codename "-security") { $1 = "deb-src"; print }
      }' "$file"
  done >"$apt_dir/sources.list.d/debian-src.list"
  if [ ! -s "$apt_dir/sources.list.d/debian-src.sources" ] &&
     [ ! -s "$apt_dir/sources.list.d/debian-src.list" ]; then
    echo "No Debian entry for $codename in the machine's apt sources" >&2
    exit 1
  fi
}

sources="$win/sources"
if ! ls -d "$sources"/freeglut-*/ "$sources"/libspng-*/ >/dev/null 2>&1; then
  step "fetching Debian's source packages of freeglut and libspng"
  derive_source_entries
  # shellcheck disable=SC2086
  apt-get $apt_options update -qq
  rm -rf "$sources"
  mkdir -p "$sources"
  # shellcheck disable=SC2086
  (cd "$sources" && apt-get $apt_options source -qq freeglut libspng >source.log 2>&1) || {
    cat "$sources/source.log" >&2
    exit 1
  }
fi
freeglut_source=$(ls -d "$sources"/freeglut-*/ | head -n 1)
spng_source=$(ls -d "$sources"/libspng-*/ | head -n 1)

# ---- the dependencies, static, for Windows ----
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
deps="$win/deps"
build_dependency() {
  name=$1
  source=$2
  shift 2
  step "building $(basename "$source") for Windows"
  cmake -S "$source" -B "$win/deps-build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" >"$win/deps-build-$name.log" 2>&1 &&
    cmake --build "$win/deps-build/$name" >>"$win/deps-build-$name.log" 2>&1 &&
    cmake --install "$win/deps-build/$name" >>"$win/deps-build-$name.log" 2>&1 || {
    cat "$win/deps-build-$name.log" >&2
    exit 1
  }
}
if [ ! -f "$deps/lib/libglut.a" ]; then
  # As a replacement for GLUT it installs GL/glut.h, the header the program includes everywhere.
  build_dependency freeglut "$freeglut_source" -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
    -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON
fi
if [ ! -f "$deps/lib/libspng_static.a" ]; then
  # libspng 0.7.3's CMake file needs its shared library target to configure the static one.
  build_dependency spng "$spng_source" -DSPNG_SHARED=ON -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF \
    -DZLIB_USE_STATIC_LIBS=ON
fi

# The header-only libraries, alone in a folder of their own: never all of /usr/include.
headers="$win/headers"
mkdir -p "$headers"
ln -sfn /usr/include/CLI "$headers/CLI"

# ---- Velkorin ----
build="$win/build"
linux_build=""
if [ "$mode" = test ]; then
  linux_build="$root/build"
  if [ ! -x "$linux_build/velkorin-info" ]; then
    echo "scripts/windows.sh test compares with the Linux build: run scripts/build.sh first" >&2
    exit 1
  fi
fi
step "configuring the Windows build"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVELKORIN_WINDOWS_DEPS="$deps" -DVELKORIN_HEADER_ONLY="$headers" -DVELKORIN_BENCHMARKS=OFF \
  -DVELKORIN_TESTS=ON -DVELKORIN_LINUX_BUILD="$linux_build" >/dev/null

programs="velkorin velkorin-info velkorin-export"
if [ "$mode" = test ]; then
  step "building and testing under Wine"
  export WINEPREFIX="$win/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINE=$(command -v wine)
  export WINE
  scripts/with-xvfb.sh tests/windows/run.sh "$build"
else
  step "building the programs"
  # shellcheck disable=SC2086
  cmake --build "$build" --target $programs
fi

step "checking that the programs import only Windows' own DLLs"
system_dlls=" advapi32.dll comdlg32.dll gdi32.dll glu32.dll kernel32.dll msvcrt.dll opengl32.dll shell32.dll user32.dll winmm.dll "
for program in $programs; do
  imports=$(x86_64-w64-mingw32-objdump -p "$build/$program.exe" | awk '/DLL Name:/ { print tolower($3) }')
  for dll in $imports; do
    case "$system_dlls" in
      *" $dll "*) ;;
      *)
        echo "$program.exe imports $dll, which is not one of Windows' own DLLs" >&2
        exit 1
        ;;
    esac
  done
done

# ---- the zip ----
version=$(sed -n 's/^project(velkorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="velkorin-$version-win64"
step "packing build-win/$name.zip"
rm -rf "${win:?}/$name" "$win/$name.zip"
mkdir -p "$win/$name"
for program in $programs; do
  x86_64-w64-mingw32-strip -o "$win/$name/$program.exe" "$build/$program.exe"
done
# Text files with Windows' line ends, which every Windows editor shows as lines.
sed 's/$/\r/' ReadMe.txt >"$win/$name/ReadMe.txt"
sed 's/$/\r/' README.md >"$win/$name/README.md"
(cd "$win" && cmake -E tar cf "$name.zip" --format=zip "$name")
rm -rf "${win:?}/$name"
step "done: build-win/$name.zip"
