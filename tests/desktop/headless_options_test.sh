#!/usr/bin/env bash
# The desktop program headless, with the options as the README writes them: the development
# host takes each readiness switch, a leading "--" is accepted, and the last frame is saved.
# Usage: headless_options_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --resources "$resources" --store "$work/store.db" "$@" 2>&1; }

out=$(run --ads-ready no --headless-frames 60)
grep -q "interstitial ads ready: no; rewarded videos ready: yes" <<<"$out" ||
  { echo "--ads-ready no not taken: $out"; exit 1; }
out=$(run -- --video-ready no --headless-frames 2 --screenshot "$work/last.png")
grep -q "interstitial ads ready: yes; rewarded videos ready: no" <<<"$out" ||
  { echo "--video-ready no after -- not taken: $out"; exit 1; }
[ -s "$work/last.png" ] || { echo "no screenshot written"; exit 1; }
if run --ads-ready maybe --headless-frames 2 >/dev/null; then
  echo "a bad readiness value was accepted"; exit 1
fi
run --scene block --headless-frames 2 --screenshot "$work/block.png" >/dev/null ||
  { echo "--scene block did not run"; exit 1; }
[ -s "$work/block.png" ] || { echo "no block screenshot written"; exit 1; }
run --scene classic --headless-frames 120 --screenshot "$work/classic.png" >/dev/null ||
  { echo "--scene classic did not run"; exit 1; }
[ -s "$work/classic.png" ] || { echo "no classic screenshot written"; exit 1; }
run --scene lines --headless-frames 2 --screenshot "$work/lines.png" >/dev/null ||
  { echo "--scene lines did not run"; exit 1; }
[ -s "$work/lines.png" ] || { echo "no lines screenshot written"; exit 1; }
run --scene demo --headless-frames 2 --screenshot "$work/demo.png" >/dev/null ||
  { echo "--scene demo did not run"; exit 1; }
[ -s "$work/demo.png" ] || { echo "no demo screenshot written"; exit 1; }
if run --scene shop --headless-frames 2 >/dev/null; then
  echo "an unknown scene was accepted"; exit 1
fi
out=$(run --size=1080x2340 --notch=yes --headless-frames 2)
grep -q "phone screen: 1080x2340 pixels, notch: yes" <<<"$out" ||
  { echo "--size=1080x2340 --notch=yes not taken: $out"; exit 1; }
# The log level: the environment's, the command line's over it, and a bad one refused.
out=$(STAR_PUZZLE_LOG_LEVEL=warning run --headless-frames 2)
if grep -q "^\[info\]" <<<"$out"; then echo "info lines under STAR_PUZZLE_LOG_LEVEL=warning: $out"; exit 1; fi
out=$(STAR_PUZZLE_LOG_LEVEL=warning run --log-level=info --headless-frames 2)
grep -q "^\[info\] store: " <<<"$out" || { echo "--log-level=info did not win: $out"; exit 1; }
rc=0; STAR_PUZZLE_LOG_LEVEL=loud run --headless-frames 2 >/dev/null || rc=$?
[ "$rc" -eq 2 ] || { echo "a bad STAR_PUZZLE_LOG_LEVEL ended with status $rc"; exit 1; }
[ "$("$game" --version)" = "star-puzzle 1.0.0" ] || { echo "--version: $("$game" --version)"; exit 1; }
echo "headless options: ok"
