#!/usr/bin/env bash
# Opens every window of the real program under Xvfb with a window manager,
# at the program's designed font, on a folder of made-up images, and takes
# a screenshot of each one's client area: the main window's three pages
# with an image loaded, the Strings window after a search, the Cartridge
# window, the Collection window once it has hashed, the Patch window, the
# Text Finder, the About window narrow and wide, and the image chooser of
# an archive with two images. Two runs of the same tree give the same
# pixels, so that a change meant to leave the windows alone can show it:
#   bench/every_window_screens.sh [build-dir] [out-dir]  (display :${SCREENS_DISPLAY:-90})
#   for f in A/*.png; do compare -metric AE "$f" "B/${f##*/}" null:; echo " ${f##*/}"; done
# The About window's credits scroll with the clock: their box is painted
# over in black before the picture is written.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace
[[ $# -ge 2 ]] && out=$2 && mkdir -p "$out"
# The directory list shows the folder's path: the same one at every run.
rmdir "$work"
work=/tmp/cartwerk-every-window-screens
rm -rf "$work"
mkdir -p "$work"

folder="$work/Collection"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder" "$XDG_DATA_HOME/cartwerk/databases"
python3 bench/made_up_collection.py "$folder" "$XDG_DATA_HOME/cartwerk/databases"
(cd "$folder" && zip -q -0 "$work/Two images.zip" "Cartwerk Demo (USA).z64" "Orbit Golf 64 (Europe).n64")
mv "$work/Two images.zip" "$folder/"

start_display ":${SCREENS_DISPLAY:-90}" 1600x1000

start() { # path
  env "$build/app/cartwerk" "$1" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.7
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; }
grab() { # window name
  xdotool mousemove 1590 990
  sleep 0.3
  import -window "$1" "$out/every-$2.png"
  echo "every-$2.png"
}

start "$folder/Cartwerk Demo (USA).z64"
grab "$main" main-header
xdotool key ctrl+F2; grab "$main" main-convert
xdotool key ctrl+F3; grab "$main" main-strings
xdotool key alt+s
strings=$(find_window "^Strings$")
sleep 1
grab "$strings" strings
xdotool windowactivate --sync "$main"
xdotool key ctrl+F4
cartridge=$(find_window "^Cartridge$")
sleep 1.5
grab "$cartridge" cartridge
xdotool windowactivate --sync "$main"
xdotool key ctrl+F5
collection=$(find_window "^Collection$")
sleep 3.5
grab "$collection" collection
xdotool windowactivate --sync "$main"
xdotool key ctrl+F6
patch=$(find_window "^Patch$")
sleep 0.5
grab "$patch" patch
xdotool windowactivate --sync "$main"
xdotool key ctrl+F7
finder=$(find_window "^Text Finder$")
sleep 1.2
grab "$finder" text-finder
xdotool windowactivate --sync "$main"
xdotool key alt+p
sleep 0.3
xdotool key a
about=$(find_window "^About$")
sleep 0.5
masked() { # name
  grab "$about" "$1"
  mogrify -fill black -draw "rectangle 14,134 160,196" "$out/every-$1.png"
}
masked about-narrow
xdotool mousemove --window "$about" 86 220 click 1
sleep 0.5
masked about-wide
stop

start "$folder/Two images.zip"
chooser=$(find_window "^Choose")
sleep 0.5
grab "$chooser" image-chooser
xdotool key Escape
sleep 0.5
grab "$main" main-archive
stop
