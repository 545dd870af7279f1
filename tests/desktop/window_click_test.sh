#!/usr/bin/env bash
# The desktop program in a real X server, with real X11 input events and pictures taken from the
# X server: the menu is on the screen, a click on a menu item reaches the host, the block mode
# opens and pauses and its pause dialog goes back to the menu, the classic mode takes taps that
# score and are saved by its pause button, the lines mode walks balls, Escape opens the quit
# dialog and its Yes ends the program with status 0. The window shows the game's icon, and a
# resized window shows the screen fitted into it.
# Usage: window_click_test.sh <game binary> <resources dir>
set -euo pipefail
game="$1"
resources="$2"
source "$(dirname "$0")/x_session.sh"
probe="$(dirname "$0")/xwd_probe.py"
command -v xwd >/dev/null || { echo "window_click_test: xwd is not installed (scripts/install-deps installs it)"; exit 1; }
start_x_session
# Every touch the window delivers is logged: a tap is known to have arrived before it is judged.
start_game_window "$game" "$resources" --log-input
# The window carries the game's icon (the desktop shows it in its task bar). Read whole first:
# grep -q stops at the first match, and under pipefail xprop's broken pipe would fail the check.
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q "Icon (128 x 128)" <<<"$icon" ||
  { echo "the window has no 128 x 128 icon"; head -c 300 <<<"$icon"; exit 1; }

wait_for() {
  for _ in $(seq 300); do grep -q "$1" "$work/game.log" && return 0; sleep 0.1; done
  echo "never logged: $1"; cat "$work/game.log"; exit 1
}
# Waits until the menu has named its screen `count` times in all.
menu_shown() {
  local count="$1" failure="$2"
  for _ in $(seq 100); do
    [ "$(grep -c 'name="MainScene"' "$work/game.log")" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "$failure"; cat "$work/game.log"; exit 1
}
# Checks the window's picture: xwd_probe.py X,Y=KIND ... A screen still fading in or a scene
# change a busy machine has not drawn yet is looked at again, for at most 5 s; the probes
# themselves are never relaxed.
looks() {
  local what="$1"
  shift
  for _ in $(seq 50); do
    xwd -id "$window" -silent -out "$work/shot.xwd"
    python3 "$probe" "$work/shot.xwd" "$@" >"$work/probe.log" && return 0
    sleep 0.1
  done
  cat "$work/probe.log"; echo "$what is not on the screen"; cat "$work/game.log"; exit 1
}
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
# A quicker click for many taps on a board.
tap() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
}

# The menu has loaded when the development host logs its screen name. A 540 x 960 phone is
# 320 x 568.9 units at 1.6875 pixels a unit: the mode buttons in their colours (classic green,
# block blue, lines orange) and the black band at the bottom.
wait_for 'host message "setFirebaseScreenName" name="MainScene"'
sleep 0.6  # the menu's opening fade
looks "the menu" 170,402=green 170,514=blue 170,625=orange 270,950=black

# A wider window shows the same screen fitted and centred between black bands (a software
# renderer draws into a new window picture at each size), and so does the window sized back.
xdotool windowsize --sync "$window" 740 960
looks "the menu in a wider window" 270,402=green 270,514=blue 50,480=black 690,480=black
xdotool windowsize --sync "$window" 540 960
looks "the menu in the window sized back" 170,402=green 170,514=blue 270,950=black

# The Feedback item sits at (56, 84) units from the bottom-left corner.
click 94 818
wait_for 'host message "startFeedback"'

# The Blocks button opens the block mode and its how-to-play page closes; its pause button (34
# units from the left and top) opens the pause dialog, its rows closed up without the tap switch:
# resume green, restart orange, the dialog's face violet. Its Main Menu button, 70 units right of
# and 68 below the centre, shows the ready advertisement and builds a new menu.
click 270 514
wait_for 'host message "setFirebaseScreenName" name="DragScene"'
sleep 0.6
# A first entry shows the mode's how-to-play page; its close button sits where the lines help
# page has its own.
click 270 814
sleep 0.5
click 57 57
sleep 0.6
looks "the pause dialog" 169,379=green 67,595=orange 34,555=violet
click 388 595
wait_for 'host message "showScreenAd"'
menu_shown 2 "the pause dialog did not go back to the menu"
sleep 0.6
looks "the menu again" 170,402=green 170,514=blue 270,950=black

# The Classic button opens the classic mode. The moment its fill ends the run is saved (the
# pause button works from then on) with its board: token i is the cell (i mod 10, i / 10), -1
# where a star was still falling; a landed star keeps its colour. A star with a neighbour of its
# colour there is in a group, and a real tap on it (cell centres at 16 + 32 c units across,
# 81 + 32 r up) takes the group away and scores. (Taps along the bottom row alone scored nothing
# on a board whose bottom stars each differ from their neighbours, one board in some tens.) The
# pause button (30 units from the left and top) saves the run with its points, and the pause
# dialog shows its tap switch (blue, 36 units under the centre). Main Menu goes back at once:
# the last advertisement was shown moments ago.
click 270 402
wait_for 'host message "setFirebaseScreenName" name="ClassicScene"'
sleep 0.6
click 270 814  # the classic how-to-play page of a first entry
stored() {
  python3 - "$work/store.sqlite" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM entries WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else 0)
PY
}
for _ in $(seq 300); do [ "$(stored board)" != 0 ] && break; sleep 0.1; done
[ "$(stored board)" != 0 ] || { echo "the classic board never saved its fill"; cat "$work/game.log"; exit 1; }
star_in_group() {
  python3 - "$1" <<'PY'
import sys
cells = [int(t) for t in sys.argv[1].split(",") if t != ""]
for i, kind in enumerate(cells):
    x, y = i % 10, i // 10
    if kind >= 0 and ((x < 9 and cells[i + 1] == kind) or (y < 9 and cells[i + 10] == kind)):
        print(x, y)
        sys.exit(0)
sys.exit(1)
PY
}
taps_at() { grep -c "input: touch 0 ended at $1,$2 " "$work/game.log" || true; }
# A tap that arrived and took nothing away is a fault; one a busy machine lost is given again
# after Resume (the dialog's green button), three rounds at most.
score=0
for round in 1 2 3; do
  board=$(stored board)
  read -r gx gy < <(star_in_group "$board") ||
    { echo "no group on the saved classic board: $board"; exit 1; }
  x=$(( (16 + 32 * gx) * 27 / 16 ))
  y=$(( 960 - (81 + 32 * gy) * 27 / 16 ))
  before=$(taps_at "$x" "$y")
  tap "$x" "$y"
  for _ in $(seq 50); do [ "$(taps_at "$x" "$y")" -gt "$before" ] && break; sleep 0.1; done
  click 51 51
  sleep 0.6
  looks "the pause dialog over the classic mode" 169,325=green 169,541=blue 67,649=orange
  for _ in $(seq 30); do
    score=$(stored score)
    [ "$score" -gt 0 ] && break
    sleep 0.1
  done
  [ "$score" -gt 0 ] && break
  if [ "$(taps_at "$x" "$y")" -gt "$before" ]; then
    echo "the tap on the group at cell $gx,$gy arrived and scored nothing; board: $board"
    cat "$work/game.log"; exit 1
  fi
  echo "classic round $round: the tap at $x,$y never arrived"
  click 169 325
  sleep 1
done
[ "$score" -gt 0 ] || { echo "the taps scored nothing (stored score $score)"; cat "$work/game.log"; exit 1; }
click 388 649
menu_shown 3 "the classic pause dialog did not go back to the menu"
sleep 0.6
looks "the menu after the classic mode" 170,402=green 270,950=black

# The Lines button opens the lines mode; a first game shows its help page, closed by its button
# (198 units under the centre). From the saved board (token i is the cell (i mod 10, i / 10), -1
# empty) a ball with an empty cell beside it is chosen; a tap on the ball (cells at 16 + 32 x
# across, 76 + 32 y up) and one on that cell walk it there: the saved board changes. The pause
# dialog has no tap switch here: its rows close up (resume 60 units over the centre, the music
# switch 4 and restart and Main Menu 68 under it), and Main Menu goes back.
click 270 625
wait_for 'host message "setFirebaseScreenName" name="MoveScene"'
sleep 1
click 270 814
sleep 0.6
for _ in $(seq 50); do [ -n "$(stored g5_board | tr -d 0)" ] && break; sleep 0.1; done
board_before=$(stored g5_board)
ball_and_room() {
  python3 - "$1" <<'PY'
import sys
cells = [int(t) for t in sys.argv[1].split(",") if t != ""]
for i, kind in enumerate(cells):
    if kind < 0:
        continue
    x, y = i % 10, i // 10
    for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
        if 0 <= nx < 10 and 0 <= ny < 10 and cells[ny * 10 + nx] < 0:
            print(x, y, nx, ny)
            sys.exit(0)
sys.exit(1)
PY
}
cell_tap() { tap $(( (16 + 32 * $1) * 27 / 16 )) $(( 960 - (76 + 32 * $2) * 27 / 16 )); }
# A busy machine may miss the help page's button or a tap: the walk is given again until the
# saved board changes, three rounds at most (a tap on the chosen ball selects it afresh).
walked=no
for round in 1 2 3; do
  if [ "$round" -gt 1 ]; then click 270 814; sleep 0.6; fi
  read -r bx by ex ey < <(ball_and_room "$board_before") ||
    { echo "no ball with room beside it on the saved board: $board_before"; exit 1; }
  cell_tap "$bx" "$by"
  sleep 0.3
  cell_tap "$ex" "$ey"
  for _ in $(seq 30); do
    [ "$(stored g5_board)" != "$board_before" ] && { walked=yes; break; }
    sleep 0.1
  done
  [ "$walked" = yes ] && break
  echo "lines round $round walked no ball yet"
done
[ "$walked" = yes ] || { echo "no ball walked in the lines mode"; cat "$work/game.log"; exit 1; }
sleep 1.5
click 57 57
sleep 0.6
looks "the pause dialog over the lines mode" 169,379=green 169,487=blue 67,595=orange
click 388 595
menu_shown 4 "the lines pause dialog did not go back to the menu"
sleep 0.6
looks "the menu after the lines mode" 170,625=orange 270,950=black

# Escape is the back key: the quit dialog opens; its Yes button, 70 units left of and 66 below
# the screen's centre, ends the program with status 0.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
sleep 1
looks "the quit dialog" 42,413=violet 67,592=green 270,950=black
click 152 591
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "confirming the quit dialog did not end the program"; cat "$work/game.log"; exit 1
fi
rc=0; wait "$game_pid" || rc=$?
game_pid=""
if [ "$rc" -ne 0 ]; then echo "the program ended with status $rc"; cat "$work/game.log"; exit 1; fi
echo "window_click_test: ok"
