#!/usr/bin/env bash
# Where the desktop program finds the game's files. Started from another folder without
# --resources it finds the build's own folder and draws the same menu as with --resources; a
# program with no folder beside it, or an incomplete one, stops with status 1 and one line that
# names where it looked.
# Usage: resource_root_test.sh <game binary> <resources dir>
set -euo pipefail
game=$(realpath "$1")
resources="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$game" --resources "$resources" --store "$work/a.db" --headless-frames 30 \
  --screenshot "$work/given.png" >/dev/null 2>&1
out=$("$game" --store "$work/b.db" --headless-frames 30 --screenshot "$work/found.png" 2>&1) ||
  { echo "started from another folder it failed: $out"; exit 1; }
grep -q 'name="MainScene"' <<<"$out" || { echo "no main menu was built: $out"; exit 1; }
cmp -s "$work/given.png" "$work/found.png" ||
  { echo "the menu found from the program's folder differs from the one with --resources"; exit 1; }

# A copy of the program with nothing beside it, then with an incomplete folder.
mkdir -p "$work/bin"
cp "$game" "$work/bin/game"
expect_refusal() {
  local what="$1" needle="$2"
  local rc=0 out
  out=$("$work/bin/game" --store "$work/c.db" --headless-frames 2 2>&1) || rc=$?
  [ "$rc" -eq 1 ] || { echo "$what: status $rc, not 1: $out"; exit 1; }
  [ "$(wc -l <<<"$out")" -eq 1 ] || { echo "$what: more than one line: $out"; exit 1; }
  grep -q -- "$needle" <<<"$out" || { echo "$what: the line lacks $needle: $out"; exit 1; }
}
expect_refusal "no folder" "$work/bin/Resources (no such folder)"
expect_refusal "no folder" "$work/share/star-puzzle"
mkdir -p "$work/bin/Resources"
cp "$resources/MainScene.ccbi" "$work/bin/Resources/"
expect_refusal "incomplete folder" "$work/bin/Resources (no fileLookup.plist, fonts/fonts.plist)"
rc=0; out=$("$work/bin/game" --resources "$work/nowhere" --headless-frames 2 2>&1) || rc=$?
[ "$rc" -eq 1 ] && grep -q "$work/nowhere" <<<"$out" ||
  { echo "a missing --resources folder: status $rc: $out"; exit 1; }
echo "resource root: ok"
