#!/usr/bin/env bash
# Formats every C++ source of the tree by .clang-format, in place.
#   scripts/format.sh           formats the tree
#   scripts/format.sh --check   changes nothing; lists the files that differ
#                               from their formatted form and exits 1 if any do
#   scripts/format.sh [--check] FILE...   the same for the files named
# clang-format 14, Debian 12's, is the one the tree is kept by: another
# version formats some lines otherwise, so the script refuses it rather than
# report files that 14 finds right. CLANG_FORMAT names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format}

check=false
if [[ "${1:-}" == "--check" ]]; then
  check=true
  shift
fi

command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
version=$("$tool" --version)
[[ "$version" =~ version\ 14\. ]] || { echo "the tree is formatted by clang-format 14, not: $version" >&2; exit 2; }

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  mapfile -t files < <(find core texts ui app cli tests bench fuzz testkit -type f \
                         \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$tool" -i --style=file
  exit 0
fi

differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c '
  for file; do "$0" --style=file "$file" | cmp -s "$file" - || echo "$file"; done' "$tool" | sort)
if [[ -n "$differ" ]]; then
  echo "$differ"
  echo "$(wc -l <<<"$differ") of ${#files[@]} files differ from their formatted form: scripts/format.sh formats them"
  exit 1
fi
echo "${#files[@]} files, all formatted"
