#!/usr/bin/env bash
# Times the real program's start with a directory of 20,000 files, until its
# main window is mapped and painted, on an Xvfb display with openbox, beside
# the start on an empty directory and beside xmessage.
#   bench/run-window-start.sh [build-dir] [runs] [files]   (display :${START_DISPLAY:-83})
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

source bench/XDisplay.sh
start_display ":${START_DISPLAY:-83}" 1280x1024
"$build/bench/window_start_bench" "${2:-15}" "${3:-20000}"
