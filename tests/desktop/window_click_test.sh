#!/usr/bin/env bash
# The desktop program in a real X server: a mouse click on the Play button (real X11 input
# events) runs the button's sequence, and a quit request ends the program cleanly.
# Usage: window_click_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_click_test: $tool is not installed (scripts/install-deps installs it)"
    exit 1
  fi
done
work=$(mktemp -d)
display=""
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A free display number.
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$game" --resources "$resources" --store "$work/store.sqlite" --size 540x960 >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --name "Star Puzzle" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then echo "no window appeared"; cat "$work/game.log"; exit 1; fi
# Wait for the intro sequence, so the button is in place and the loop is running.
for _ in $(seq 300); do grep -q 'sequence "Intro" finished' "$work/game.log" && break; sleep 0.1; done

# The Play button sits 90 of 568.9 units above the bottom of a 540 x 960 window.
xdotool mousemove --window "$window" 270 808
sleep 0.2
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
for _ in $(seq 300); do grep -q 'sequence "Bounce" finished' "$work/game.log" && break; sleep 0.1; done
if ! grep -q 'sequence "Bounce" finished' "$work/game.log"; then
  echo "the click did not run the button's sequence"; cat "$work/game.log"; exit 1
fi

# Without a window manager there is no close button; SDL turns SIGTERM into a quit request.
kill -TERM "$game_pid"
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "the program did not end on a quit request"; exit 1; fi
rc=0; wait "$game_pid" || rc=$?
if [ "$rc" -ne 0 ]; then echo "the program ended with status $rc"; cat "$work/game.log"; exit 1; fi
echo "window_click_test: ok"
