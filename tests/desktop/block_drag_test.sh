#!/usr/bin/env bash
# The block mode in a real X server: the mouse (real X11 input events) drags the tray's first
# piece, the tallest one (a standing five), onto the empty grid, the piece is placed and the game
# is saved with its points, and a quit request ends the program cleanly.
# Usage: block_drag_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
source "$(dirname "$0")/x_session.sh"
start_x_session
# The tray is the saved one, holding only a standing five in its first slot ("7,1": shape 7,
# colour 1), so every run drags the piece that rides highest above the finger. A short headless
# run makes the store first.
SDL_VIDEODRIVER=dummy "$game" --resources "$resources" --store "$work/store.sqlite" \
  --scene block --headless-frames 2 >/dev/null 2>&1
python3 - "$work/store.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO entries(key, kind, value) VALUES "
           "('g1010_savednextblock_0', 3, '7,1')")  # kind 3: a text value
db.commit()
PY
# With no advertisement ready the layer asks the host for one as soon as its layout has loaded;
# the development host logs that message, which tells that the scene is there to be dragged on
# (under a loaded machine a fixed wait was sometimes too short).
# Every touch the window delivers is logged, so a drag that places nothing shows what arrived.
start_game_window "$game" "$resources" --scene block --ads-ready no --log-input
for _ in $(seq 300); do grep -q 'host message "loadScreenAd"' "$work/game.log" && break; sleep 0.1; done
if ! grep -q 'host message "loadScreenAd"' "$work/game.log"; then
  echo "the block scene did not start"; cat "$work/game.log"; exit 1
fi
sleep 0.5

# A click that brings the window to the front is a touch too. Another window takes the focus,
# then the game takes it back with a click at once, five times: every click must begin a touch
# (on the empty grid, where a tap changes nothing).
xev -geometry 100x100+0+0 >/dev/null 2>&1 &
other_pid=$!
other=""
for _ in $(seq 100); do
  other=$(xdotool search --name "Event Tester" 2>/dev/null | head -1 || true)
  [ -n "$other" ] && break
  sleep 0.1
done
if [ -z "$other" ]; then echo "the other window did not appear"; exit 1; fi
before=$(grep -c "input: touch 0 began" "$work/game.log" || true)
for _ in 1 2 3 4 5; do
  xdotool windowfocus --sync "$other"
  sleep 0.3
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 270 400 click 1
  sleep 0.3
done
kill "$other_pid"
began=0
for _ in $(seq 100); do
  began=$(( $(grep -c "input: touch 0 began" "$work/game.log" || true) - before ))
  [ "$began" -ge 5 ] && break
  sleep 0.1
done
if [ "$began" -lt 5 ]; then
  echo "only $began of 5 clicks that took the focus back began a touch"; cat "$work/game.log"; exit 1
fi

saved_score() {
  python3 - "$work/store.sqlite" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM entries WHERE key = 'g1010_savescore'").fetchone()
print(row[0] if row else 0)
PY
}

# 540 x 960 pixels show 320 x 568.9 units (1.6875 pixels a unit). The tray's first slot is at
# x = 80 and 8.75 % of the height (49.8 units) above the bottom; the grid (304 units, scale 0.95)
# spans 99.6 to 403.6 units above the bottom. A lifted piece rides half its height plus 10 units
# above the finger, so the finger stops at 165.9 units (pixel row 680): the tallest piece, a
# standing five (152 units, 86 above the finger), lands in rows 3 to 7, a single square in row 2.
# (Stopping at the grid's middle put a standing five's top row off the grid, so a tray that
# happened to start with one failed every try.)
drag_first_piece() {
  # Out of focus the program is in the background and draws no frames; without a window
  # manager the focus is given to it here.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  # Each step waits long enough for several frames of a slow (sanitized, loaded) run, so the
  # press, every move and the release reach the game in frames of their own.
  xdotool mousemove --window "$window" 135 876
  sleep 0.5
  xdotool mousedown 1
  sleep 0.6
  for y in 820 780 740 700 680; do
    xdotool mousemove --window "$window" 270 "$y"
    sleep 0.2
  done
  sleep 0.8
  xdotool mouseup 1
}

# A drag the program missed leaves the piece in the tray and the store unchanged; it is tried
# again, at most three times in all. A
# drag that lands places the piece, so the saved score can only come from a placement.
score=0
for attempt in 1 2 3; do
  drag_first_piece
  for _ in $(seq 50); do
    score=$(saved_score)
    [ "$score" -gt 0 ] && break
    sleep 0.1
  done
  [ "$score" -gt 0 ] && break
  echo "drag $attempt placed nothing yet; pointer: $(xdotool getmouselocation 2>&1);" \
    "window: $(xdotool getwindowgeometry "$window" 2>&1 | tr '\n' ' ')"
done
if [ "$score" -le 0 ]; then echo "the drag placed nothing (saved score $score)"; cat "$work/game.log"; exit 1; fi
quit_game_window
echo "block_drag_test: ok (saved score $score)"
