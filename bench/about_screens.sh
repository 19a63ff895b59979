#!/usr/bin/env bash
# Opens the About window of the real program under Xvfb with a window
# manager, takes screenshots of the narrow window, the credits in mid-scroll
# and the wide window, and measures on the screen how fast the credits rise
# and what processor share the program takes meanwhile.
#   bench/about_screens.sh [build-dir]     (display :${ABOUT_DISPLAY:-81})
# Writes bench/out/about-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/XDisplay.sh
screens_workspace

start_display ":${ABOUT_DISPLAY:-81}" 1024x768
xvfb=$XVFB_PID
(cd "$work" && exec "$OLDPWD/$build/app/cartwerk") >/dev/null 2>&1 &
app=$!
main=$(find_window "Cartwerk by Quorbel")
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key alt+p
sleep 0.3
xdotool key a
about=$(find_window "^About$")
sleep 0.5


# The credits box's client area on the screen: the box stands at 8,128 in
# the left panel (8,8), inside a one-pixel border.
ax=$(xwininfo -id "$about" | awk '/Absolute upper-left X/ {print $4}')
ay=$(xwininfo -id "$about" | awk '/Absolute upper-left Y/ {print $4}')
cx=$(( ax + 8 + 8 + 1 )); cy=$(( ay + 8 + 128 + 1 )); cw=138; ch=55

# On-screen speed: grab the credits area as fast as possible for 4 seconds
# and add up the shift between successive grabs.
for i in $(seq -w 1 999); do
  t=$(date +%s.%N)
  import -window root -crop "${cw}x${ch}+${cx}+${cy}" +repage -depth 8 "gray:$work/grab$i.raw"
  echo "$t" > "$work/grab$i.t"
  awk -v t="$t" -v t0="$(cat "$work/grab001.t")" 'BEGIN { exit !(t - t0 > 4) }' && break
done
python3 - "$work" "$cw" "$ch" <<'PY'
import glob, os, sys
work, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
grabs = sorted(glob.glob(os.path.join(work, "grab*.raw")))
frames = [open(g, "rb").read() for g in grabs]
times = [float(open(g[:-4] + ".t").read()) for g in grabs]
def rows(f):
    return [f[y * w:(y + 1) * w] for y in range(h)]
def shift(a, b):
    ra, rb = rows(a), rows(b)
    best = None
    for s in range(0, h - 8):
        d = sum(sum(abs(p - q) for p, q in zip(ra[y + s], rb[y])) for y in range(h - s)) / (h - s)
        if best is None or d < best[0]:
            best = (d, s)
    return best[1], best[0]
total, used = 0, 0
for k in range(1, len(frames)):
    if len(set(frames[k - 1])) == 1:  # a blank grab carries no position
        continue
    s, d = shift(frames[k - 1], frames[k])
    total += s
    used += 1
elapsed = times[-1] - times[0]
print(f"on screen: {total} pixels in {elapsed:.2f} s over {len(frames)} grabs = {total / elapsed:.1f} pixels/s")
PY

shot "$about" "$out/about-narrow.png"
sleep 1.3
shot "$about" "$out/about-midscroll.png"
# Processor share of the program, and of the X server that draws for it,
# over 10 seconds of scrolling.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() { awk -v a="$1" -v b="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / 10 }'; }
app0=$(ticks "$app"); x0=$(ticks "$xvfb")
sleep 10
app1=$(ticks "$app"); x1=$(ticks "$xvfb")
echo "processor over 10 s: program $(share "$app0" "$app1") % of one core" \
  "(ps since start: $(ps -o %cpu= -p "$app" | tr -d ' ') %), X server $(share "$x0" "$x1") %"
# "Ok", then "About..." again: the credits start afresh from the bottom; a
# little over three seconds later the picture fills the credits box.
xdotool mousemove $(( ax + 8 + 1 + 77 )) $(( ay + 207 + 25 + 12 )) click 1
sleep 0.5
xdotool windowactivate --sync "$main"
xdotool key alt+p
sleep 0.3
xdotool key a
sleep 3.2
shot "$about" "$out/about-picture.png"
# "About Him >>" is the upper button in the lower panel (8,207): 1,1, 154 x 25.
xdotool mousemove $(( ax + 8 + 1 + 77 )) $(( ay + 207 + 1 + 12 )) click 1
sleep 0.5
xdotool mousemove 5 5
sleep 0.3
shot "$about" "$out/about-wide.png"
