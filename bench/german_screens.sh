#!/usr/bin/env bash
# Runs the real program in German (LANGUAGE=de) at a 12 pt desktop font
# (qt6ct) under Xvfb with a window manager, on a folder of made-up images,
# and takes a picture of every window: the main window's three pages, the
# Strings window after a search, the Cartridge, Collection, Patch and Text
# Finder windows, the About box, the image chooser, and the message boxes
# (the input that cannot be opened, the question before an output is
# replaced, the error report, the databases left out).
#   bench/german_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-89})
# Writes bench/out/de-SCENE.png and prints each window's place and size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

folder="$work/Sammlung"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder" "$XDG_DATA_HOME/cartwerk/databases" "$XDG_CONFIG_HOME/qt6ct"
python3 bench/made_up_collection.py "$folder" "$XDG_DATA_HOME/cartwerk/databases"
printf '<datafile><game name="cut short">' > "$XDG_DATA_HOME/cartwerk/databases/broken.dat"
# An archive of two images, for the chooser.
python3 - "$folder" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1] + "/Zwei Spiele.zip", "w") as z:
    for name in ("Erstes.z64", "Zweites.z64"):
        z.writestr(name, b"\x80\x37\x12\x40" + bytes(4092))
PY
printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' \
  > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"

start_display ":${SCREENS_DISPLAY:-89}" 1920x1200
raise() { xdotool windowactivate "$1" 2>/dev/null; sleep 0.4; }
# A shot of a window that came; a note of one that did not.
shot_of() { # window file
  if [[ -n "$1" ]]; then shot "$@"; else echo "$(basename "$2"): no window came"; fi
}
# A mapped window of the title (Qt keeps unmapped windows of the same name).
find_window() { # pattern
  local id=
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [[ -n "$id" ]] && break
    sleep 0.1
  done
  echo "$id"
}
export LANGUAGE=de QT_QPA_PLATFORMTHEME=qt6ct
"$build/app/cartwerk" "$folder/Cartwerk Demo (USA).z64" >/dev/null 2>&1 &
app=$!
main=$(find_window "Cartwerk von Quorbel")
# The damaged database is told beside the main window at the start.
report=$(find_window "^Cartwerk$")
sleep 1
[[ -n "$report" ]] && shot "$report" "$out/de-box-databases.png" && raise "$report" && xdotool key Return
raise "$main"
for page in 1 2 3; do
  xdotool key "ctrl+F$page"
  sleep 0.5
  shot "$main" "$out/de-main-page$page.png"
done
# The String Parser's search (Alt+U) opens the Strings window.
xdotool key alt+u
strings=$(find_window "^Strings$")
sleep 1
shot "$strings" "$out/de-strings.png"
xdotool windowminimize "$strings" # it stays on top of the others
for key in 4:Modul 5:Sammlung 6:Patch 7:Textsuche; do
  raise "$main"
  xdotool key "ctrl+F${key%%:*}"
  window=$(find_window "^${key#*:}$")
  sleep 2
  raise "$window"
  shot "$window" "$out/de-${key#*:}.png"
  xdotool windowminimize "$window"
done
raise "$main"
xdotool key alt+p
sleep 0.3
xdotool key b
about=$(find_window "^Über$")
sleep 1
shot "$about" "$out/de-about.png"
kill "$app"; wait "$app" 2>/dev/null || true

# The message boxes, in a program of their own, without the damaged database.
rm "$XDG_DATA_HOME/cartwerk/databases/broken.dat"
"$build/app/cartwerk" "$folder/Cartwerk Demo (USA).z64" >/dev/null 2>&1 &
app=$!
main=$(find_window "Cartwerk von Quorbel")
raise "$main"
# Convert with an output that exists: the question before it is replaced.
raise "$main"; xdotool key ctrl+F2
sleep 0.3
cp "$folder/Cartwerk Demo (USA).z64" "$folder/Cartwerk Demo (USA).i64"
xdotool key alt+k
question=$(find_window "^Cartwerk$")
sleep 0.5
shot_of "$question" "$out/de-box-replace.png"
xdotool key Escape
# The input taken away before Convert: it cannot be opened.
mv "$folder/Cartwerk Demo (USA).z64" "$work/away.z64"
raise "$main"; xdotool key alt+k
box=$(find_window "^Information$")
sleep 0.5
shot_of "$box" "$out/de-box-cant-open.png"
xdotool key Return
# A header change of the file that is gone: the error report.
raise "$main"; xdotool key ctrl+F1
sleep 0.3
xdotool key alt+n
error=$(find_window "^Cartwerk$")
sleep 0.5
shot_of "$error" "$out/de-box-error.png"
xdotool key Return
mv "$work/away.z64" "$folder/Cartwerk Demo (USA).z64"
kill "$app"; wait "$app" 2>/dev/null || true

# The archive of two images: the chooser.
"$build/app/cartwerk" "$folder/Zwei Spiele.zip" >/dev/null 2>&1 &
app=$!
main=$(find_window "Cartwerk von Quorbel")
chooser=$(find_window "^Ein Image wählen$")
sleep 1
shot_of "$chooser" "$out/de-chooser.png"
kill "$app"; wait "$app" 2>/dev/null || true
