#!/usr/bin/env bash
# The Android library exports its JNI entry points and nothing else: every defined dynamic
# symbol is a Java_org_vantelo_game_ entry or JNI_OnLoad, and the activity's entries are there.
# Usage: exports_test.sh <libvantelo_game.so>
set -euo pipefail
library="$1"
names=$(nm -D --defined-only "$library" | awk '{print $3}')
others=$(grep -v -E '^(Java_org_vantelo_game_MainActivity_[A-Za-z]+|JNI_OnLoad)$' <<<"$names" || true)
[ -z "$others" ] || { echo "exported beside the JNI entry points:"; head -20 <<<"$others"; exit 1; }
for entry in JNI_OnLoad Java_org_vantelo_game_MainActivity_nativeInit \
             Java_org_vantelo_game_MainActivity_nativeStartApp \
             Java_org_vantelo_game_MainActivity_nativeSetLanguage \
             Java_org_vantelo_game_MainActivity_nativeAudioFocus \
             Java_org_vantelo_game_MainActivity_onHostCallback; do
  grep -qx "$entry" <<<"$names" || { echo "$entry is not exported"; exit 1; }
done
echo "exports: $(wc -l <<<"$names") JNI names, nothing else"
