#!/usr/bin/env bash
# Opens the tool windows of the real program under Xvfb (1920 x 1200) with a
# window manager, on a folder of made-up images, and takes the pictures of
# where they open and how they fit: at a 14 pt desktop font (qt6ct) the
# Strings window after a search and the Collection window with its filter,
# beside the main window; the Cartridge window at 14 pt; the Cartridge window
# at QT_SCALE_FACTOR=2; the Collection window stopped by Escape.
#   bench/tool_windows_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-87})
# Writes bench/out/tool-windows-14pt.png, cartridge-14pt.png,
# cartridge-scale2.png and collection-cancelled.png, and prints each
# window's place and size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

folder="$work/Collection"
slow="$work/Slow"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder" "$slow" "$XDG_DATA_HOME/cartwerk/databases" "$XDG_CONFIG_HOME/qt6ct"
python3 bench/made_up_collection.py "$folder" "$XDG_DATA_HOME/cartwerk/databases"
# A folder whose second image, 3 GiB held sparse, takes seconds to hash.
cp "$folder/Cartwerk Demo (USA).z64" "$slow/"
cp "$folder/Orbit Golf 64 (Europe).n64" "$slow/Zzz Huge.n64"
truncate -s 3G "$slow/Zzz Huge.n64"

start_display ":${SCREENS_DISPLAY:-87}" 1920x1200

# Starts the program with the given environment on a path and waits for
# its main window; APP and MAIN are set.
start() { # env... -- path
  local env=()
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  rm -f "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf"
  env "${env[@]}" "$build/app/cartwerk" "$2" >/dev/null 2>&1 &
  APP=$!
  MAIN=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$MAIN"
  sleep 0.5
}
stop() { kill "$APP"; wait "$APP" 2>/dev/null || true; }
where() { # window name
  xwininfo -id "$1" | awk -v n="$2" '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%s: %dx%d at %d,%d\n", n, w, h, x, y}'
}

printf '[Fonts]\ngeneral="DejaVu Sans,14,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,14,-1,5,50,0,0,0,0,0"\n' \
  > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
start QT_QPA_PLATFORMTHEME=qt6ct -- "$folder/Cartwerk Demo (USA).z64"
xdotool key ctrl+F3 alt+s
strings=$(find_window "^Strings$")
xdotool windowactivate --sync "$MAIN"
xdotool key ctrl+F5
collection=$(find_window "^Collection$")
sleep 2 # scanned, hashed and looked up
xdotool windowactivate --sync "$collection"
xdotool key alt+f
xdotool type --delay 50 "v64"
sleep 0.5
where "$MAIN" main; where "$strings" Strings; where "$collection" Collection
import -window root "$out/tool-windows-14pt.png"
xdotool key Escape # closes it: no scan runs
xdotool windowactivate --sync "$MAIN"
xdotool key ctrl+F4
cartridge=$(find_window "^Cartridge$")
sleep 1.5
where "$cartridge" "Cartridge at 14 pt"
shot "$cartridge" "$out/cartridge-14pt.png"
stop

rm -f "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
start QT_SCALE_FACTOR=2 -- "$folder/Cartwerk Demo (USA).z64"
xdotool key ctrl+F4
cartridge=$(find_window "^Cartridge$")
sleep 1.5
where "$cartridge" "Cartridge at QT_SCALE_FACTOR=2"
xprop -id "$cartridge" _NET_FRAME_EXTENTS
import -window root "$out/cartridge-scale2.png"
stop

rm -rf "$XDG_CACHE_HOME"
start -- "$slow"
xdotool key ctrl+F5
collection=$(find_window "^Collection$")
sleep 1.2
xdotool key Escape # stops the scan; the window stays
sleep 0.8
shot "$collection" "$out/collection-cancelled.png"
stop
