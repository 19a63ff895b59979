#!/usr/bin/env bash
# Prints the Text Finder's figures beside GNU strings -a -n 6 on the same
# page-cached 64 MiB image: cartwerk-cli text for all encodings at once and
# for each alone, find-text --relative for an eight-letter word, and the
# core's scan in memory, with the ratios. Needs about 130 MiB free where the
# files go; they are removed at the end.
#
#   bench/run-text.sh [runs]      (default 9)
#
# BUILD_DIR (default: build) is the CMake build tree to build and use;
# TMPDIR (default: the system's) is where the files go.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCARTWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target text_bench >/dev/null
"$build/bench/text_bench" "$@"
