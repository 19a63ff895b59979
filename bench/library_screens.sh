#!/usr/bin/env bash
# Opens the Collection window of the real program under Xvfb with a window
# manager on a library of two folders (made-up images, two of them zipped
# one a zip as a set keeps them, and a DAT pair and an ini that know some),
# its Folder, Archive and Players columns shown, and then Have / Miss
# against the BigEndian DAT; takes their screenshots at the program's
# designed font and at a 12 pt desktop font set through qt6ct.
#   bench/library_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-87})
# Writes bench/out/library.png, library-12pt.png, have-miss.png and
# have-miss-12pt.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$work/Collection" "$work/Zipped" "$XDG_DATA_HOME/cartwerk/databases" "$XDG_CONFIG_HOME/cartwerk"
python3 bench/made_up_collection.py "$work/Collection" "$XDG_DATA_HOME/cartwerk/databases" "$work/Zipped"
rm -f "$work/Collection/"*.txt "$work/Collection/"*.zip # the library's images only
rm -f "$work/Collection/Orbit Golf 64 (Europe).n64" # one the DAT lists goes missing

# The library of the two folders, as the window keeps it (a QDataStream:
# format 1, not following, two folders without sub-directories).
python3 - "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf" "$work/Collection" "$work/Zipped" <<'PY'
import struct, sys
blob = struct.pack(">iBI", 1, 0, 2)
for folder in sys.argv[2:]:
    name = folder.encode()
    blob += struct.pack(">I", len(name)) + name + b"\0"
escaped = "".join("\\x%02x" % b for b in blob)
open(sys.argv[1], "w").write("[collection]\nlibrary=@ByteArray(%s)\n" % escaped)
PY
cp "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf" "$work/library.conf"

start_display ":${SCREENS_DISPLAY:-87}" 1600x1000

write_12pt_theme
for look in designed 12pt; do
  theme_for "$look"
  cp "$work/library.conf" "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf"
  "${theme[@]}" "$build/app/cartwerk" "$work/Collection" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
  xdotool key ctrl+F5
  collection=$(find_window "^Collection$")
  sleep 2 # scanned, hashed and looked up
  xdotool mousemove --window "$collection" 300 212 click 1
  sleep 0.5
  suffix=
  [[ $look == 12pt ]] && suffix=-12pt
  shot "$collection" "$out/library$suffix.png"
  xdotool key alt+h
  haveMiss=$(find_window "^Have / Miss$")
  sleep 1
  shot "$haveMiss" "$out/have-miss$suffix.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
done
