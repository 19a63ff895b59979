#!/usr/bin/env bash
# Runs the real program under Xvfb with a window manager and takes
# screenshots of the main window while it lists a large solid 7z on its
# worker (the progress bar partway), after Esc cancelled that (the bar's
# line, the file before still selected), while Convert reads the image out
# of it, and after Esc cancelled that; at the program's designed font and at a 12 pt desktop font set
# through qt6ct. The archive: five files of 16 MiB that do not pack and an
# image behind them, in one LZMA stream (7z a -m0=LZMA -mx=1 -ms=on; it needs
# p7zip-full, which scripts/install-deps.sh installs), made up here.
#   bench/archive_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-93})
# Writes bench/out/archive-LOOK-SCENE.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=bench/out
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

folder="$work/demo"
mkdir -p "$folder" "$work/packing"
# A big-endian image's first word, a title at 0x20, the rest of its header
# zeros, then bytes that do not pack.
image() { printf '\x80\x37\x12\x40'; head -c 28 /dev/zero; printf '%-20s' "$2"; head -c 12 /dev/zero
          head -c $(( $1 - 64 )) /dev/urandom; }
image 8388608 "PLAIN DEMO" > "$folder/PLAIN.z64"
for i in 1 2 3 4 5; do head -c 16777216 /dev/urandom > "$work/packing/$i.bin"; done
image 16777216 "ARCHIVED DEMO" > "$work/packing/game.z64"
(cd "$work/packing" && 7z a -bd -m0=LZMA -mx=1 -ms=on "$folder/set.7z" 1.bin 2.bin 3.bin 4.bin 5.bin game.z64 >/dev/null)

source bench/XDisplay.sh
start_display ":${SCREENS_DISPLAY:-93}" 1280x900

start() { # look, then the program's environment
  local look=$1; shift
  export XDG_CONFIG_HOME="$work/$look/config" XDG_DATA_HOME="$work/$look/data" XDG_CACHE_HOME="$work/$look/cache"
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  case $look in
    12pt) printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' ;;
    *) printf '' ;;
  esac > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  env "$@" "$build/app/cartwerk" "$folder" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; }

for look in designed 12pt; do
  case $look in
    12pt) start "$look" QT_QPA_PLATFORMTHEME=qt6ct ;;
    *) start "$look" ;;
  esac
  # To the file list, PLAIN.z64 selected (the first), then down to the archive.
  xdotool key Tab Tab Home
  sleep 0.3
  xdotool key Down
  sleep 1.2
  shot "$main" "$out/archive-$look-listing.png"
  xdotool key Escape
  sleep 0.5
  shot "$main" "$out/archive-$look-cancelled.png"
  # Listed and read to the end this time (some seconds), then Convert
  # (Ctrl+F2, Alt+C), which reads the archive again under its lock.
  xdotool key Down
  sleep 12
  xdotool key ctrl+F2
  sleep 0.3
  xdotool key alt+c
  sleep 2
  shot "$main" "$out/archive-$look-converting.png"
  xdotool key Escape
  sleep 0.5
  shot "$main" "$out/archive-$look-convert-cancelled.png"
  stop
done
