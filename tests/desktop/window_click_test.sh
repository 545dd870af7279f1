#!/usr/bin/env bash
# The desktop program in a real X server, with real X11 input events: a click on a menu item
# reaches the host, and Escape with the quit dialog's Yes ends the program with status 0.
# Usage: window_click_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
probe="$(dirname "$0")/xwd_probe.py"
for tool in Xvfb xdotool xwd; do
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
# The menu has loaded when the development host logs its screen name.
wait_for() {
  for _ in $(seq 300); do grep -q "$1" "$work/game.log" && return 0; sleep 0.1; done
  echo "never logged: $1"; cat "$work/game.log"; exit 1
}
wait_for 'host message "setFirebaseScreenName" name="MainScene"'
# A picture from the X server, checked by pixel probes: the three mode buttons in their
# colours (classic green, block blue, lines orange) and the black band at the bottom.
sleep 0.6  # the menu's opening fade
xwd -id "$window" -silent -out "$work/menu.xwd"
python3 "$probe" "$work/menu.xwd" 170,402=green 170,514=blue 170,625=orange 270,950=black ||
  { echo "the menu is not on the screen"; exit 1; }

# A 540 x 960 phone is 320 x 568.9 units at 1.6875 pixels a unit. The Feedback item sits at
# (56, 84) units from the bottom-left corner.
xdotool mousemove --window "$window" 94 818
sleep 0.2
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
wait_for 'host message "startFeedback"'

# Escape is the back key: the quit dialog opens; its Yes button, 70 units left of and 66 below
# the screen's centre, ends the program with status 0.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
sleep 1
xwd -id "$window" -silent -out "$work/quit.xwd"
python3 "$probe" "$work/quit.xwd" 42,413=violet 67,592=green 270,950=black ||
  { echo "the quit dialog is not on the screen"; exit 1; }
xdotool mousemove --window "$window" 152 591
sleep 0.2
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "confirming the quit dialog did not end the program"; cat "$work/game.log"; exit 1
fi
rc=0; wait "$game_pid" || rc=$?
if [ "$rc" -ne 0 ]; then echo "the program ended with status $rc"; cat "$work/game.log"; exit 1; fi
echo "window_click_test: ok"
