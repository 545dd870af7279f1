#!/usr/bin/env bash
# SDL_mixer and SDL_image are opened when first needed: a headless launch to the menu's first
# frame loads neither (nor what they pull in), and the program with sound (SDL's dummy video and
# audio drivers, no headless frames) opens SDL_mixer when its audio starts.
# Usage: opened_libraries_test.sh GAME RESOURCES MIXER_NAME IMAGE_NAME
set -euo pipefail
game="$1" resources="$2" mixer="$3" image="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

LD_DEBUG=files "$game" --resources "$resources" --store "$work/a.sqlite" --scene menu \
  --size 540x960 --headless-frames 1 >"$work/headless.log" 2>&1
for name in "$mixer" "$image"; do
  if grep -q "file=$name" "$work/headless.log"; then
    echo "a headless launch loaded $name"
    exit 1
  fi
done

LD_DEBUG=files SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 5 "$game" \
  --resources "$resources" --store "$work/b.sqlite" --scene menu >"$work/window.log" 2>&1 || true
grep -q "file=$mixer .*dynamically loaded" "$work/window.log" || {
  echo "the program with sound did not open $mixer"
  exit 1
}
grep -q "audio: SDL_mixer cannot be loaded" "$work/window.log" && {
  echo "the program with sound could not use $mixer"
  exit 1
}
echo "neither library at launch; $mixer opened with sound"
