#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 30). The corpus it grows lives in the build folder
# and stays out of git; a crash leaves its input there as <target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build-fuzz
CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"

status=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/$name.log"
  # libarchive's 7z reader reserves room by the counts an archive states
  # before it reads an entry (one calloc of gigabytes for a forged count),
  # which libFuzzer's check of single allocations takes for a leak of
  # memory; what such an input really uses is still held to the RSS limit
  # (2 GB). Our own 7z header reader refuses such counts where it reads the
  # header; the rest is libarchive's.
  limits=()
  case "$name" in archive_fuzz|sevenzip_lzma2_fuzz) limits=(-malloc_limit_mb=65536) ;; esac
  if "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/$name-" "${limits[@]}" \
       "$corpus" >"$log" 2>&1; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    echo "$name: $runs executions in ${seconds} s, no crash"
  else
    echo "$name: FAILED, see $log"; tail -n 30 "$log"; status=1
  fi
done
exit $status
