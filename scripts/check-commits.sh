#!/usr/bin/env bash
# Checks commit messages: a subject of at most 72 characters, then a blank
# line and a body that says why (a merge may go without one).
#   scripts/check-commits.sh [RANGE]   the commits of RANGE (default main..HEAD)
#   scripts/check-commits.sh FILE      one message, as git's commit-msg hook hands it:
#     ln -s "$PWD/scripts/check-commits.sh" "$(git rev-parse --git-path hooks)/commit-msg"
set -euo pipefail

# Prints what is wrong with the message on standard input, nothing if all is right.
faults() {
  local merge=$1
  # Lines git strips (comments) do not count.
  awk -v merge="$merge" '
    /^#/ { next }
    NR == 1 { subject = $0; next }
    NR == 2 && $0 != "" { second = 1 }
    NR >= 2 && $0 ~ /[^ \t]/ { body = 1 }
    END {
      if (length(subject) > 72) printf "subject of %d characters (at most 72)\n", length(subject)
      if (subject ~ /^[ \t]*$/) print "no subject"
      if (second) print "no blank line after the subject"
      if (!body && !merge) print "no body: say why"
    }'
}

status=0
if [[ $# -eq 1 && -f "$1" ]]; then
  found=$(faults 0 <"$1")
  if [[ -n "$found" ]]; then
    echo "$found" >&2
    status=1
  fi
  exit $status
fi

range=${1:-main..HEAD}
for commit in $(git rev-list "$range"); do
  merge=0
  [[ $(git rev-list --parents -n 1 "$commit" | wc -w) -gt 2 ]] && merge=1
  found=$(git log -1 --format=%B "$commit" | faults "$merge")
  if [[ -n "$found" ]]; then
    echo "$(git log -1 --format='%h %s' "$commit" | cut -c1-80)"
    sed 's/^/    /' <<<"$found"
    status=1
  fi
done
exit $status
