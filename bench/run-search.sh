#!/usr/bin/env bash
# Prints the search figures: the core scan and the whole "&Search" handler
# (offscreen platform, list filled, export on) beside GNU strings -a -n 6 on
# the same page-cached files (a 16 MiB image with some thousands of text
# runs, the same with Byte Flip on, 1 GiB of random bytes), the ratios, and
# a search that reports a million lines with and without the list. Needs
# about 1.1 GiB free where the files go; they are removed at the end.
#
#   bench/run-search.sh [runs]      (default 9; the 1 GiB file gets a third)
#
# BUILD_DIR (default: build) is the CMake build tree to build and use;
# BENCH_DIR (default: the system's temporary directory) is where the files go.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCARTWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target search_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/search_bench" "$@"
