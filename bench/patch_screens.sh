#!/usr/bin/env bash
# Opens the Patch window of the real program under Xvfb with a window
# manager, for a made-up image (nobody's ROM) stored byte-swapped, applies a
# BPS base patch and an xdelta translation made for its big-endian form,
# and takes the window's screenshots: at the program's designed font and at
# a 12 pt desktop font set through qt6ct.
#   bench/patch_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-90})
# Writes bench/out/patch.png and bench/out/patch-12pt.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=bench/out
mkdir -p "$out"
# A short, fixed folder, as the window shows the paths.
work=/tmp/cartwerk-patch-screens
rm -rf "$work"
mkdir -p "$work"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

folder="$work/Hacks"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder"
python3 - "$folder" <<'PY'
import os, sys, types
# The journey's image making (a forged 6102 fingerprint, the chip's sum),
# without its accessibility bus.
sys.modules["pyatspi"] = types.ModuleType("pyatspi")
folder = sys.argv[1]
sys.argv[1:] = [folder, folder, "", ""]
sys.path.insert(0, "tests/journey")
import journey

data = bytearray(8 << 20)
data[0:16] = bytes([0x80, 0x37, 0x12, 0x40, 0, 0, 0, 0x0F, 0x80, 0, 4, 0, 0, 0, 0x14, 0x4B])
data[0x20:0x34] = b"ORBIT GOLF 64".ljust(20, b" ")
data[0x3B:0x3F] = b"NOGP"
data[0x200000:0x200010] = bytes([7] * 16)
journey.forge_boot_code(data, 0x90BB6CB5)
data[0x10:0x18] = journey.check_code_6102(data)
with open(os.path.join(folder, "Orbit Golf 64 (Europe).z64"), "wb") as f:
    f.write(data)
with open(os.path.join(folder, "Orbit Golf 64 (Europe).v64"), "wb") as f:
    f.write(journey.swap_pairs(data))
hack = bytearray(data)
hack[0x1000:0x1010] = b"FASTER BALLS !!!"        # in the code the chip sums: its check code goes wrong
with open(os.path.join(folder, "hack.z64"), "wb") as f:
    f.write(hack)
translated = bytearray(hack)
translated[0x400000:0x400020] = b"GOLF EN ORBITE, VERSION FRANCAIS"
with open(os.path.join(folder, "translated.z64"), "wb") as f:
    f.write(translated)
PY
cli="$build/cli/cartwerk-cli"
"$cli" make-patch -o "$folder/Faster Balls v1.2.bps" "$folder/Orbit Golf 64 (Europe).z64" "$folder/hack.z64" >/dev/null
# The base's result, as the translation was made on it.
"$cli" patch --no-fix -o "$folder/base.z64" "$folder/Orbit Golf 64 (Europe).z64" "$folder/Faster Balls v1.2.bps" >/dev/null
xdelta3 -e -f -s "$folder/base.z64" "$folder/translated.z64" "$folder/French Translation.xdelta"
rm -f "$folder/hack.z64" "$folder/translated.z64" "$folder/base.z64" "$folder/Orbit Golf 64 (Europe).z64"

source bench/XDisplay.sh
start_display ":${SCREENS_DISPLAY:-90}" 1600x1000

mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' \
  > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
for look in designed 12pt; do
  theme=()
  [[ $look == 12pt ]] && theme=(env QT_QPA_PLATFORMTHEME=qt6ct)
  rm -f "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf" "$folder"/*.v64.bak "$folder/French Translation.v64"
  "${theme[@]}" "$build/app/cartwerk" "$folder/Orbit Golf 64 (Europe).v64" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
  xdotool key ctrl+F6
  patch=$(find_window "^Patch$")
  xdotool windowactivate --sync "$patch"
  sleep 0.5
  # Add..., then both patches typed into the file dialog's name field.
  xdotool key alt+d
  dialog=$(find_window "^Patches to apply$")
  sleep 0.5
  xdotool type --delay 5 "\"$folder/Faster Balls v1.2.bps\" \"$folder/French Translation.xdelta\""
  xdotool key Return
  sleep 0.5
  xdotool windowactivate --sync "$patch"
  xdotool key alt+a
  sleep 2 # applied and written
  name=patch
  [[ $look == 12pt ]] && name=patch-12pt
  shot "$patch" "$out/$name.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
done
