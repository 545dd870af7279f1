#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix lays out the program, its files,
# the desktop entry, the AppStream description and the icons; the installed program, started
# headless from another folder, draws the same menu as the build's; with its files removed it
# stops with status 1 and one line naming where it looked. The Debian package holds the same
# files and depends on the libraries the program links.
# Usage: install_test.sh <cmake> <build dir> <game binary> <resources dir>
set -euo pipefail
cmake_command="$1"
build="$2"
game=$(realpath "$3")
resources="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/star-puzzle"
id=org.vantelo.StarPuzzle
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
[ -f "$prefix/share/star-puzzle/MainScene.ccbi" ] || { echo "no resources in share/star-puzzle"; exit 1; }
[ -f "$prefix/share/doc/star-puzzle/LICENSE" ] || { echo "no LICENSE in share/doc"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"; exit 1; }
for size in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null) ||
    { echo "no icon of $size pixels"; exit 1; }
  [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] ||
    { echo "the ${size}x${size} icon is ${w}x${h}"; exit 1; }
done
[ "$("$program" --version)" = "star-puzzle 1.0.0" ] || { echo "--version: $("$program" --version)"; exit 1; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$game" --resources "$resources" --store "$work/a.db" --headless-frames 30 \
  --screenshot "$work/build.png" >/dev/null 2>&1
out=$("$program" --store "$work/b.db" --headless-frames=30 --screenshot="$work/installed.png" 2>&1) ||
  { echo "the installed program failed: $out"; exit 1; }
grep -q "resources: $prefix/share/star-puzzle" <<<"$out" ||
  { echo "the installed program did not take its own files: $out"; exit 1; }
grep -q 'name="MainScene"' <<<"$out" || { echo "no main menu was built: $out"; exit 1; }
cmp -s "$work/build.png" "$work/installed.png" ||
  { echo "the installed program's menu differs from the build's"; exit 1; }

rm -rf "$prefix/share/star-puzzle"
rc=0; out=$("$program" --store "$work/c.db" --headless-frames 2 2>&1) || rc=$?
[ "$rc" -eq 1 ] || { echo "without its files: status $rc, not 1: $out"; exit 1; }
[ "$(wc -l <<<"$out")" -eq 1 ] || { echo "without its files: more than one line: $out"; exit 1; }
grep -q "$prefix/bin/../share/star-puzzle\|$prefix/share/star-puzzle" <<<"$out" ||
  { echo "the line does not name share/star-puzzle: $out"; exit 1; }
# The Debian package: the same files below /usr, its dependencies read from the linked libraries.
cpack_command="$(dirname "$cmake_command")/cpack"
"$cpack_command" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/star-puzzle_1.0.0_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
grep -q " ./usr/bin/star-puzzle$" <<<"$contents" || { echo "no /usr/bin/star-puzzle in $deb"; exit 1; }
grep -q " ./usr/share/star-puzzle/MainScene.ccbi$" <<<"$contents" ||
  { echo "no /usr/share/star-puzzle in $deb"; exit 1; }
echo "install: ok"
