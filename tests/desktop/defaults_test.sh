#!/usr/bin/env bash
# The desktop program's defaults as a newcomer meets them: the store lands in $XDG_DATA_HOME,
# --help answers with status 0, a bad option with status 2 and the usage, and without any
# display the program says so and plays its headless demo.
# Usage: defaults_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

XDG_DATA_HOME="$work/data" "$game" --resources "$resources" --headless-frames 2 >/dev/null 2>&1
[ -s "$work/data/star-puzzle/store.sqlite" ] ||
  { echo "no store in \$XDG_DATA_HOME/star-puzzle/"; ls -R "$work"; exit 1; }

out=$("$game" --help)
grep -q -- "--notch yes|no" <<<"$out" || { echo "--help lacks --notch: $out"; exit 1; }

rc=0; out=$("$game" --scene shop 2>&1) || rc=$?
[ "$rc" -eq 2 ] || { echo "a bad option ended with status $rc"; exit 1; }
grep -q "usage: game" <<<"$out" || { echo "a bad option printed no usage: $out"; exit 1; }

# No X server and no dummy driver: SDL has no video device. The program says so and plays the
# headless demo, its pictures in the folder it names.
rc=0; out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  XDG_DATA_HOME="$work/data" "$game" --resources "$resources" 2>&1) || rc=$?
[ "$rc" -eq 0 ] || { echo "the headless demo ended with status $rc: $out"; exit 1; }
grep -q "no display here" <<<"$out" || { echo "without a display it did not say so: $out"; exit 1; }
grep -q "^game 3: block" <<<"$out" || { echo "the demo did not play three block games: $out"; exit 1; }
folder=$(sed -n 's/.*pictures in \(.*\)$/\1/p' <<<"$out" | head -1)
ls "$folder"/block/autoplay-block-0001.png >/dev/null ||
  { echo "no pictures in the folder it named ($folder): $out"; exit 1; }
echo "desktop defaults: ok"
