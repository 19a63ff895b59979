#!/usr/bin/env bash
# Opens the Text Finder of the real program under Xvfb with a window
# manager, on a made-up image (none of it anyone's game) that holds texts
# in Shift-JIS, EUC-JP, UTF-8, UTF-16 and a game's own codes, and takes its
# screenshots: the texts of all encodings at the program's designed font
# and at a 12 pt desktop font set through qt6ct, a relative search with the
# table it implies, and the bytes around a hit.
#   bench/text_finder_screens.sh [build-dir]     (display :${SCREENS_DISPLAY:-89})
# Writes bench/out/text-finder.png, text-finder-12pt.png,
# text-finder-relative.png and text-finder-bytes.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

folder="$work/Translation"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$folder"
python3 - "$folder" <<'PY'
import os, random, sys
folder = sys.argv[1]
random.seed(64)
image = bytearray(random.getrandbits(8) for _ in range(2 << 20))
image[0:4] = bytes([0x80, 0x37, 0x12, 0x40])
image[0x20:0x34] = b"CARTWERK QUEST".ljust(20)
def put(at, data):
    image[at - 2:at] = b"\0\0"
    image[at:at + len(data)] = data
    image[at + len(data):at + len(data) + 2] = b"\0\0"
# The texts lie in a bank of their own, as a game keeps them, amid packed data.
image[0x40000:0x48000] = bytes(0x8000)
at = 0x40000
for text, codec in [("ゼルダの冒険　星のオルゴール", "cp932"), ("ようこそ、カートベルクの国へ！", "cp932"),
                    ("ｾﾞﾙﾀﾞ ﾉ ﾎﾞｳｹﾝ", "cp932"), ("Aボタンで決定、Bボタンでキャンセル", "cp932"),
                    ("ゼルダ姫を助けに行く", "euc_jp"), ("勇者の剣を手に入れた！", "euc_jp"),
                    ("セーブしました", "utf-16-be"), ("ようこそゼルダの国へ", "utf-16-be"),
                    ("ゼルダの旅路　風の谷", "utf-8"), ("PRESS START BUTTON", "ascii"),
                    ("(C) 1998 MADE-UP GAMES", "ascii")]:
    put(at, text.encode(codec))
    at += 0x800
# A script in the game's own codes: letters from 0x0A, a space 0x3E, an end 0xFF.
def codes(words):
    return bytes(0x3E if c == " " else 0x0A + ord(c) - ord("a") for c in words)
put(at, codes("the princess is waiting") + b"\xff" + codes("take this sword") + b"\xff")
with open(os.path.join(folder, "Cartwerk Quest (J).v64"), "wb") as f:
    f.write(b"".join(bytes([image[i + 1], image[i]]) for i in range(0, len(image), 2)))
PY

start_display ":${SCREENS_DISPLAY:-89}" 1600x1000

mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' \
  > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
for look in designed 12pt; do
  theme=()
  [[ $look == 12pt ]] && theme=(env QT_QPA_PLATFORMTHEME=qt6ct)
  rm -f "$XDG_CONFIG_HOME/cartwerk/cartwerk.conf"
  "${theme[@]}" "$build/app/cartwerk" "$folder/Cartwerk Quest (J).v64" >/dev/null 2>&1 &
  app=$!
  main=$(find_window "Cartwerk by Quorbel")
  xdotool windowactivate --sync "$main"
  sleep 0.5
  xdotool key ctrl+F7
  finder=$(find_window "^Text Finder$")
  xdotool windowactivate --sync "$finder"
  sleep 0.3
  xdotool key alt+l # List Texts: every encoding at once
  sleep 2
  # The bank of texts: the filter keeps the rows of its offsets.
  xdotool key alt+f
  xdotool type --delay 20 "0x0004"
  sleep 0.5
  name=text-finder
  [[ $look == 12pt ]] && name=text-finder-12pt
  shot "$finder" "$out/$name.png"
  if [[ $look == designed ]]; then
    # Relative search for a word of the game's own codes, and its table.
    xdotool key ctrl+a BackSpace
    xdotool key alt+r alt+i
    xdotool type --delay 20 "princess"
    xdotool key Return
    sleep 1.5
    xdotool mousemove --window "$finder" 300 133 click 1
    sleep 0.5
    shot "$finder" "$out/text-finder-relative.png"
    # The bytes around the Shift-JIS title, from a double-click on its row.
    xdotool key alt+r alt+l
    sleep 2
    xdotool key alt+f
    xdotool type --delay 20 "0x00040000"
    sleep 0.5
    xdotool mousemove --window "$finder" 300 133 click 1
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    bytes=$(find_window "^Bytes of the Text$")
    sleep 0.5
    shot "$bytes" "$out/text-finder-bytes.png"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
done
