#!/usr/bin/env bash
# Opens the Collection window of the real program under Xvfb with a window
# manager, on a folder of made-up images (none of them anyone's ROM) and a
# DAT and an ini that know some of them, and takes its screenshots: at the
# program's designed font and at a 12 pt desktop font set through qt6ct.
#   bench/collection_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-85})
# Writes bench/out/collection.png and bench/out/collection-12pt.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

folder="$work/Collection"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder" "$XDG_DATA_HOME/cartwerk/databases"
python3 bench/made_up_collection.py "$folder" "$XDG_DATA_HOME/cartwerk/databases"

start_display ":${SCREENS_DISPLAY:-85}" 1600x1000

# Once at the designed font, once with qt6ct's 12 pt desktop font.
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' \
  > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
for look in designed 12pt; do
  theme=()
  [[ $look == 12pt ]] && theme=(env QT_QPA_PLATFORMTHEME=qt6ct)
  rm -f "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf"
  "${theme[@]}" "$build/app/cartwerk" "$folder" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
  xdotool key ctrl+F5
  collection=$(find_window "^Collection$")
  sleep 2 # scanned, hashed and looked up
  # A row selected, as after a click.
  xdotool mousemove --window "$collection" 200 80 click 1
  sleep 1
  name=collection
  [[ $look == 12pt ]] && name=collection-12pt
  shot "$collection" "$out/$name.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
done
