#!/usr/bin/env bash
# How long storycheck takes, and how much memory, on the shipped story and on each hard story
# of its tests (bench/hard_story_files writes them): the median wall time of RUNS runs of
# `storycheck --walkthrough`, its user time and the largest peak resident memory (GNU time).
#
# Usage: bench/storycheck_bench.sh [BUILD_DIR]
#   BUILD_DIR is a build configured with -DDERELICT_BENCH=ON (default: build-bench in the
#   repository). Environment: RUNS (default 5).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${RUNS:-5}
storycheck=$build/storycheck
writer=$build/bench/hard_story_files

[ -x /usr/bin/time ] || { echo "storycheck_bench: GNU time (/usr/bin/time) is missing" >&2; exit 2; }
for program in "$storycheck" "$writer"; do
  [ -x "$program" ] || { echo "storycheck_bench: $program is missing; build with -DDERELICT_BENCH=ON" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shipped-story"
cp "$root/tests/stories/first_edition.txt" "$work/shipped-story/Display.txt"
names=$(echo shipped-story; "$writer" "$work")

printf '| story | answer | wall s (median) | user s | peak memory |\n|---|---|---|---|---|\n'
for name in $names; do
  file=$work/$name/Display.txt
  walls=()
  user=0
  peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %U %M' -o "$work/time" "$storycheck" --walkthrough "$file" \
      >"$work/out" 2>"$work/err" || true
    read -r wall u kib < <(tail -n 1 "$work/time")
    walls+=("$wall")
    user=$u
    ((kib > peak)) && peak=$kib
  done
  median=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  if [ -s "$work/out" ]; then
    answer="won in $(($(wc -l <"$work/out") - 1)) commands"
  else
    answer="not winnable"
  fi
  printf '| %s | %s | %s | %s | %s KiB |\n' "$name" "$answer" "$median" "$user" "$peak"
done
