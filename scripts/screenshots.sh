#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb with a
# window manager: a fixture image is selected in the file list with the mouse.
#   scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# A 16 MiB image in the byte-swapped form with a readable header.
python3 - "$work/DEMO.V64" <<'PY'
import sys
name = b"CARTWERK DEMO".ljust(24, b" ") + b"\0\0"
swapped = bytes(b for i in range(0, 26, 2) for b in (name[i + 1], name[i]))
header = bytearray(64)
header[0x20:0x3A] = swapped
header[0x3A:0x40] = b"N\0" + b"CW" + b"\0P"
with open(sys.argv[1], "wb") as f:
    f.write(header)
    f.truncate(16 * 1024 * 1024)
PY
printf 'notes\n' > "$work/notes.txt"

display=:${SCREENSHOT_DISPLAY:-93}
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
sleep 0.5
(cd "$work" && exec "$OLDPWD/$build/app/cartwerk") >/dev/null 2>&1 &
for _ in $(seq 50); do
  wid=$(xdotool search --name "Cartwerk by Quorbel" 2>/dev/null | head -1) && [[ -n "$wid" ]] && break
  sleep 0.1
done
sleep 0.5
# Absolute place of the client area, and the menu bar's height above it.
ax=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $4}')
ay=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $4}')
height=$(xwininfo -id "$wid" | awk '/Height:/ {print $2}')
width=$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')
menu=$(( height - 322 ))
# The first entry of the file list.
xdotool mousemove $(( ax + 30 )) $(( ay + menu + 128 + 8 )) click 1
sleep 0.5
# The window with its frame: openbox adds a 1-pixel border and a title bar.
import -window root -crop "$(( width + 2 ))x$(( height + 21 ))+$(( ax - 1 ))+$(( ay - 20 ))" +repage "$out/main-window.png"
echo "wrote $out/main-window.png"
