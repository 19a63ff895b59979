#!/usr/bin/env bash
# Runs the real program under Xvfb with a window manager, on a folder of
# made-up files, and takes screenshots of the main window's file browser:
# the file list with the keys and a long name's tool tip, the status
# strip's tool tip, the directory list with the keys, a folder that cannot
# be read opened, the selected file taken away by another program, and the
# start with a damaged database. Each at the program's designed font, at a
# 12 pt desktop font and in a dark palette set through qt6ct, and at
# QT_SCALE_FACTOR=2.
#   bench/main_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-86})
# Writes bench/out/main-LOOK-SCENE.png. Run as root, the program runs
# without root's power over file permissions, as any user.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=bench/out
mkdir -p "$out"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

folder="$work/demo"
long="A Very Long Name Of A Cartridge Image Dump (Europe) (Rev 2) [!].v64"
mkdir -p "$folder/Games" "$folder/locked"
head -c 8388608 /dev/zero > "$folder/$long"
printf 'x' > "$folder/short.z64"
printf 'x' > "$folder/$(printf 'Caf\xe9 Racer 64 - A Long Name In Latin-1 (Europe).n64')"
chmod 000 "$folder/locked"
as_user=()
[[ $(id -u) == 0 ]] && as_user=(setpriv --bounding-set -dac_override,-dac_read_search)

source bench/XDisplay.sh
start_display ":${SCREENS_DISPLAY:-86}" 1600x1000

# The window's client area, and where the designed 481 x 322 layout stands
# in it: below the menu bar (its height at each look, as measured on these
# screens), stretched in each direction as the layout grew with the font.
geometry() {
  w=$(xwininfo -id "$main" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
  case $1 in 12pt) menu=22 ;; scale2*) menu=34 ;; *) menu=17 ;; esac
}
# A point of the designed layout, in the window's pixels.
at() { echo "$(( $1 * w / 481 )) $(( menu + $2 * (h - menu) / 322 ))"; }
hover() { xdotool mousemove --window "$main" $(at "$1" "$2"); sleep 0.2
          xdotool mousemove --window "$main" $(at "$(( $1 + 1 ))" "$2"); sleep 1.3; }

start() { # look, then the program's environment
  local look=$1; shift
  export XDG_CONFIG_HOME="$work/$look/config" XDG_DATA_HOME="$work/$look/data" XDG_CACHE_HOME="$work/$look/cache"
  mkdir -p "$XDG_CONFIG_HOME/qt6ct" "$XDG_DATA_HOME/cartwerk/databases"
  case $look in
    12pt) printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' ;;
    # The palette alone: the font stays the designed one.
    dark) printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n'
          printf '[Fonts]\ngeneral="DejaVu Sans Condensed,-1,10,5,50,0,0,0,0,0"\n' ;;
    *) printf '' ;;
  esac > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  env "$@" "${as_user[@]}" "$build/app/cartwerk" "$folder" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
  geometry "$look"
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; }

for look in designed 12pt dark scale2; do
  case $look in
    12pt|dark) start "$look" QT_QPA_PLATFORMTHEME=qt6ct ;;
    scale2) start "$look" QT_SCALE_FACTOR=2 ;;
    *) start "$look" ;;
  esac
  # The keys go from the drive list to the directory list and on to the
  # file list, whose first entry, the long name, Home selects; its tool tip.
  xdotool key Tab Tab Home
  sleep 0.3
  hover 60 134
  shot "$main" "$out/main-$look-files.png"
  # The status strip's tool tip stands below the window: the screen round it.
  hover 100 311
  import -window root -crop "$(( w + 200 ))x$(( h + 80 ))+$(( $(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}') - 100 ))+$(( $(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}') ))" +repage "$out/main-$look-status.png"
  # The directory list has the keys; the file list's selection stays.
  xdotool mousemove --window "$main" $(at 300 200)
  xdotool key shift+Tab
  sleep 0.5
  shot "$main" "$out/main-$look-tree.png"
  # The folder closed to the user, its last entry, opened from the keyboard.
  xdotool key End Return
  sleep 0.5
  shot "$main" "$out/main-$look-locked.png"
  # Back up; the long name selected, then taken away.
  xdotool key Up Return Tab Home
  sleep 0.3
  mv "$folder/$long" "$work/away.v64"
  sleep 1
  shot "$main" "$out/main-$look-vanished.png"
  mv "$work/away.v64" "$folder/$long"
  stop
done

# The start with a damaged database: told beside the main window, whose
# keys Ctrl+F4 reaches at once.
for look in designed scale2; do
  mkdir -p "$work/$look-damaged/data/cartwerk/databases"
  printf '<datafile><game name="cut short">' > "$work/$look-damaged/data/cartwerk/databases/broken.dat"
  case $look in
    scale2) start "$look-damaged" QT_SCALE_FACTOR=2 ;;
    *) start "$look-damaged" ;;
  esac
  sleep 1
  import -window root "$out/main-$look-damaged.png"
  echo "main-$look-damaged.png: the whole screen; active: $(xdotool getactivewindow getwindowname)"
  xdotool key ctrl+F4
  sleep 1
  import -window root "$out/main-$look-damaged-ctrl-f4.png"
  echo "main-$look-damaged-ctrl-f4.png: the whole screen; active: $(xdotool getactivewindow getwindowname)"
  stop
done
