#!/usr/bin/env bash
# The desktop program's defaults as a newcomer meets them: the store lands in $XDG_DATA_HOME,
# --help answers with status 0, a bad option with status 2 and the usage, and without any
# display the program says so instead of failing silently.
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

# No X server and no dummy driver: SDL has no video device.
rc=0; out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  XDG_DATA_HOME="$work/data" "$game" --resources "$resources" 2>&1) || rc=$?
[ "$rc" -eq 1 ] || { echo "without a display the program ended with status $rc: $out"; exit 1; }
grep -q "no display here" <<<"$out" || { echo "without a display it did not say so: $out"; exit 1; }
echo "desktop defaults: ok"
