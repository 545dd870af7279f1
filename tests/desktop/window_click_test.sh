#!/usr/bin/env bash
# The desktop program in a real X server: a mouse click on the Play button (real X11 input
# events) runs the button's sequence, and a quit request ends the program cleanly.
# Usage: window_click_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
source "$(dirname "$0")/x_session.sh"
start_x_session
start_game_window "$game" "$resources"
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

quit_game_window
echo "window_click_test: ok"
