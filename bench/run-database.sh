#!/usr/bin/env bash
# Prints the database figures: loading a generated mupen64plus.ini and a
# generated Logiqx DAT of 100,000 entries each against the 200 ms target,
# and the densest files the limits let through, beside cat (and
# xmllint --stream of a DAT), with the peak memory of each load beside the
# file's size; matching against them; and the hash cache over 1,000
# unchanged files beside hashing them anew and md5sum. Needs about 350 MiB
# free where the files go; they are removed at the end.
#
#   bench/run-database.sh [runs]      (default 11)
#
# BUILD_DIR (default: build) is the CMake build tree to build and use;
# BENCH_DIR (default: the system's temporary directory) is where the files go.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCARTWERK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target database_bench >/dev/null
"$build/bench/database_bench" "$@"
