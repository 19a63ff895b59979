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
out=bench/out
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

folder="$work/Collection"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder" "$XDG_DATA_HOME/cartwerk/databases"
python3 - "$folder" "$XDG_DATA_HOME/cartwerk/databases" <<'PY'
import hashlib, os, sys, types
# The journey's image making (a forged 6102 fingerprint, the chip's sum),
# without its accessibility bus.
sys.modules["pyatspi"] = types.ModuleType("pyatspi")
sys.argv[1:] = [sys.argv[1], sys.argv[2], "", ""]
sys.path.insert(0, "tests/journey")
import journey

folder, databases = sys.argv[1], sys.argv[2]

def image(title, code, right, seed):
    data = bytearray(8 << 20)
    data[0:16] = bytes([0x80, 0x37, 0x12, 0x40, 0, 0, 0, 0x0F, 0x80, 0, 4, 0, 0, 0, 0x14, 0x4B])
    data[0x20:0x34] = title.encode().ljust(20, b" ")
    data[0x3B:0x3F] = code.encode()
    data[0x200000:0x200010] = bytes([seed] * 16)
    journey.forge_boot_code(data, 0x90BB6CB5)
    if right:
        data[0x10:0x18] = journey.check_code_6102(data)
    return bytes(data)

def stored(data, order):
    if order == "v64":
        return journey.swap_pairs(data)
    if order == "n64":
        return b"".join(data[i:i + 4][::-1] for i in range(0, len(data), 4))
    return data

files = [  # name, title, code, check code right, order stored, database
    ("Cartwerk Demo (USA).z64", "CARTWERK DEMO", "NCWE", True, "z64", "Cartwerk Demo (USA)"),
    ("Cartwerk Demo (USA) (Beta).v64", "CARTWERK DEMO", "NCWE", False, "v64", "bad"),
    ("Orbit Golf 64 (Europe).n64", "ORBIT GOLF 64", "NOGP", True, "n64", "Orbit Golf 64 (Europe)"),
    ("Pocket Racers (Japan).z64", "POCKET RACERS", "NPRJ", False, "v64", "hack"),
    ("Quorbel Quest (USA).v64", "QUORBEL QUEST", "NQQE", True, "v64", None),
    ("Harbour Blast (Europe).z64", "HARBOUR BLAST", "NHBP", True, "z64", "Harbour Blast (Europe)"),
]
games, ini = "", ""
for seed, (name, title, code, right, order, known) in enumerate(files):
    big = image(title, code, right, seed)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(stored(big, order))
    if known == "bad":
        swapped = journey.swap_pairs(big)  # a ByteSwapped set lists the .v64 form
        bad = (f'<game name="Cartwerk Demo (USA) (Beta)"><description>x</description><rom name="x.v64" '
               f'size="{len(big)}" md5="{hashlib.md5(swapped).hexdigest()}" status="baddump"/></game>')
    elif known == "hack":
        ini += f"[{hashlib.md5(big).hexdigest().upper()}]\nGoodName=Pocket Racers (J) [h1C]\nPlayers=4\n\n"
    elif known:
        games += (f'<game name="{known}"><description>x</description><rom name="x.z64" size="{len(big)}" '
                  f'md5="{hashlib.md5(big).hexdigest()}"/></game>\n')
with open(os.path.join(folder, "notes.txt"), "w") as f:
    f.write("my dumps\n")
with open(os.path.join(folder, "saves.zip"), "wb") as f:
    f.write(b"PK\x03\x04" + bytes(4000))
head = '<?xml version="1.0"?>\n<datafile><header><name>Nintendo - Nintendo 64 ({})</name></header>\n'
with open(os.path.join(databases, "Nintendo 64 (BigEndian).dat"), "w") as f:
    f.write(head.format("BigEndian") + games + "</datafile>\n")
with open(os.path.join(databases, "Nintendo 64 (ByteSwapped).dat"), "w") as f:
    f.write(head.format("ByteSwapped") + bad + "\n</datafile>\n")
with open(os.path.join(databases, "hacks.ini"), "w") as f:
    f.write(ini)
PY

source bench/XDisplay.sh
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
