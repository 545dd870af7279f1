#!/usr/bin/env bash
# Soak: autoplayed games of one mode on a store file, the app sent to the background and back
# every 7 frames, the mode's invariants checked after every move (the autoplayer stops with a
# fault at the first broken one). In a sanitizer build a report aborts the run and a leak fails
# it at exit. Then resident memory: at the end of the run it must stay within 4 MB and 2 % of
# what it was after the first two games (by then every screen was built, left and built again).
# AddressSanitizer keeps freed memory in quarantine on purpose, so there the memory is judged on
# a second run without quarantine.
#
#   tests/reliability/soak.sh AUTOPLAY MODE GAMES [SEED]
set -u
autoplay=$1 mode=$2 games=$3 seed=${4:-1}
# On tmpfs where there is one: the store flushes after saves, and a disk shared with other
# builds makes every flush wait; what a kill or a run does to the file is the same there.
work=$(mktemp -d -p "$(test -d /dev/shm && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

play() {  # play OUTPUT [ASAN_OPTIONS additions]
    local out=$1 extra=${2:-}
    rm -f "$work"/store.sqlite*
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1${extra:+:$extra}" \
        "$autoplay" --mode "$mode" --games "$games" --seed "$seed" --quiet \
        --background-every 7 --store "$work/store.sqlite" >"$out" 2>&1
}

start=$(date +%s)
if ! play "$work/run.out"; then
    echo "soak $mode: the run failed"
    cat "$work/run.out"
    exit 1
fi
if grep -q '^fault:' "$work/run.out"; then
    grep '^fault:' "$work/run.out"
    exit 1
fi
memory_run=$work/run.out
if ldd "$autoplay" 2>/dev/null | grep -q libasan; then
    memory_run=$work/memory.out
    if ! play "$memory_run" quarantine_size_mb=0; then
        echo "soak $mode: the run without quarantine failed"
        cat "$memory_run"
        exit 1
    fi
fi
read -r first last < <(sed -n 's/^memory: resident \([0-9]*\) KB after the first two games, \([0-9]*\) KB at the end$/\1 \2/p' "$memory_run")
if [ -z "${first:-}" ]; then
    echo "soak $mode: no memory line"
    cat "$memory_run"
    exit 1
fi
allowed=$((first + 4096 + first / 50))
summary=$(grep "^$mode: " "$work/run.out")
echo "soak $mode: $summary; resident $first KB after the first two games, $last KB at the end; $(($(date +%s) - start)) s"
if [ "$last" -gt "$allowed" ]; then
    echo "soak $mode: resident memory grew from $first KB to $last KB (at most $allowed KB)"
    exit 1
fi
