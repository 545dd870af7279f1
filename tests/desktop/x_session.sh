# Sourced by the desktop window tests: a private Xvfb server and the game in a window on it.
#   start_x_session; start_game_window <game> <resources> [options...]
# sets $work (a temporary folder, removed at exit), $window (the window id) and $game_pid; the
# game's log is $work/game.log and its store $work/store.sqlite.
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$(basename "$0"): $tool is not installed (scripts/install-deps installs it)"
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

start_x_session() {
  # The server takes a free display itself and writes its number once it accepts clients: two
  # tests started together (ctest -j) cannot pick the same number and share one server.
  Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; fi
  display=":$(head -1 "$work/display")"
  export DISPLAY="$display" SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

start_game_window() {
  local game="$1" resources="$2"
  shift 2
  "$game" --resources "$resources" --store "$work/store.sqlite" --size 540x960 "$@" \
    >"$work/game.log" 2>&1 &
  game_pid=$!
  # The program logs this once the server has shown the window and a frame is drawn in it;
  # input sent before then may reach no window at all.
  for _ in $(seq 300); do grep -q "window ready" "$work/game.log" && break; sleep 0.1; done
  if ! grep -q "window ready" "$work/game.log"; then
    echo "the window never showed a frame"; cat "$work/game.log"; exit 1
  fi
  # Looked up only now: making the renderer may replace the window first made under that name
  # with a new one, and a busy machine could find the first before it was gone.
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "Star Puzzle" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then echo "no window appeared"; cat "$work/game.log"; exit 1; fi
}

# Without a window manager there is no close button; SDL turns SIGTERM into a quit request.
quit_game_window() {
  kill -TERM "$game_pid"
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then echo "the program did not end on a quit request"; exit 1; fi
  local rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
  if [ "$rc" -ne 0 ]; then echo "the program ended with status $rc"; cat "$work/game.log"; exit 1; fi
}
