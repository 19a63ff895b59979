#!/usr/bin/env bash
# Times the real program's start with a directory of 20,000 files, until its
# main window is mapped and painted, on an Xvfb display with openbox, beside
# the start on an empty directory and beside xmessage.
#   bench/run-window-start.sh [build-dir] [runs] [files]   (display :${START_DISPLAY:-83})
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

display=:${START_DISPLAY:-83}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
"$build/bench/window_start_bench" "${2:-15}" "${3:-20000}"
