#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in
# the normal build (warnings are errors) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time. The
# UI tests run on Qt's offscreen platform; the journey test starts its own
# Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== normal build (warnings are errors; benchmarks built, journey and package tests on)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DCARTWERK_WERROR=ON -DCARTWERK_REQUIRE_GTEST=ON \
  -DCARTWERK_BUILD_BENCH=ON -DCARTWERK_JOURNEY_TEST=ON -DCARTWERK_PACKAGE_TEST=ON >/dev/null
cmake --build build-test -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARTWERK_WERROR=ON -DCARTWERK_REQUIRE_GTEST=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"

echo "== tests under the sanitizers"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 900)

echo "== fuzzing (${FUZZ_SECONDS:-30} s per target)"
scripts/fuzz.sh

echo "== tests"
cd build-test
ctest --output-on-failure -j"$jobs" --timeout 600
