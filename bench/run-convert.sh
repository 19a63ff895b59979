#!/usr/bin/env bash
# Prints the conversion figures: our conversion (the core loop and the
# "&Convert" handler on the offscreen platform) beside cp and dd on the same
# page-cached 16 MiB and 1 GiB files, with the output on this disk and on
# tmpfs, the ratios against their targets, SwapPairs in memory and the peak
# resident memory; then cartwerk-cli convert, the real executable, beside cp
# (swap-pairs, z64 -> n64, v64 -> n64; convert_cli_bench.cpp says how the
# runs compare like with like). Needs about 3 GiB free on this disk and
# 1 GiB in /dev/shm; every file it makes is removed at the end.
#
#   bench/run-convert.sh [--runs N] [--big-mib M]
#
# BUILD_DIR (default: build) is the CMake build tree to build and use;
# BENCH_DIR (default: that tree) is where on the disk the files go.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCARTWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target convert_bench convert_cli_bench >/dev/null

disk=$(mktemp -d "${BENCH_DIR:-$PWD/$build}/convert-bench.XXXXXX")
shm=$(mktemp -d /dev/shm/cartwerk-convert-bench.XXXXXX)
trap 'rm -rf "$disk" "$shm"' EXIT
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$shm} "$build/bench/convert_bench" run --dir "$disk" --tmpfs "$shm" "$@"
echo
"$build/bench/convert_cli_bench" --cli "$build/cli/cartwerk-cli" --dir "$disk" --tmpfs "$shm" "$@"
