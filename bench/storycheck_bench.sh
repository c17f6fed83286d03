#!/usr/bin/env bash
# How long storycheck takes, and how much memory, on the shipped story and on each hard story
# of its tests (bench/hard_story_files writes them): the median wall time of RUNS runs of
# `storycheck --walkthrough`, its median user time and the largest peak resident memory (GNU
# time); the same for the yardstick `storycheck_breadth_first` (storycheck's states and dominance,
# searched breadth first without the lower bound), and for BASELINE_STORYCHECK when it is set.
# The programs take turns, run by run, so that a change in the machine's load touches them alike.
#
# Usage: bench/storycheck_bench.sh [BUILD_DIR]
#   BUILD_DIR is a build configured with -DDERELICT_BENCH=ON (default: build-bench in the
#   repository). Environment: RUNS (default 5); BASELINE_STORYCHECK, another storycheck program
#   (an older version, say) to time in the same runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${RUNS:-5}
baseline=${BASELINE_STORYCHECK:-}
storycheck=$build/storycheck
yardstick=$build/bench/storycheck_breadth_first
writer=$build/bench/hard_story_files

[ -x /usr/bin/time ] || { echo "storycheck_bench: GNU time (/usr/bin/time) is missing" >&2; exit 2; }
for program in "$storycheck" "$yardstick" "$writer" ${baseline:+"$baseline"}; do
  [ -x "$program" ] || { echo "storycheck_bench: $program is missing; build with -DDERELICT_BENCH=ON" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shipped-story"
cp "$root/tests/stories/first_edition.txt" "$work/shipped-story/Display.txt"
names=$(echo shipped-story; "$writer" "$work")

# run LABEL PROGRAM [ARG ...]: one timed run; appends "wall_ms user_s peak_kib" to $work/LABEL.
run() {
  local label=$1
  shift
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%U %M' -o "$work/time" "$@" >"$work/$label.out" 2>"$work/$label.err" || true
  local end=$EPOCHREALTIME
  local wall=$(((${end/./} - ${start/./}) / 1000))
  echo "$wall $(tail -n 1 "$work/time")" >>"$work/$label"
}

# summary LABEL: "answer | wall ms | user s | peak KiB" of the runs of LABEL.
summary() {
  local label=$1 answer
  local middle=$(((runs + 1) / 2))
  if [ -s "$work/$label.out" ]; then
    answer="won in $(($(wc -l <"$work/$label.out") - 1)) commands"
  else
    answer="not winnable"
  fi
  grep -q "stopped" "$work/$label.err" && answer="$answer, stopped at its limit"
  local wall user peak
  wall=$(cut -d' ' -f1 "$work/$label" | sort -n | sed -n "${middle}p")
  user=$(cut -d' ' -f2 "$work/$label" | sort -n | sed -n "${middle}p")
  peak=$(cut -d' ' -f3 "$work/$label" | sort -n | tail -n 1)
  printf '%s | %s | %s | %s KiB' "$answer" "$wall" "$user" "$peak"
}

header='| story | storycheck: answer | wall ms | user s | peak |'
rule='|---|---|---|---|---|'
if [ -n "$baseline" ]; then
  header="$header baseline: answer | wall ms | user s | peak |"
  rule="$rule---|---|---|---|"
fi
printf '%s breadth first: answer | wall ms | user s | peak |\n%s---|---|---|---|\n' "$header" "$rule"
for name in $names; do
  file=$work/$name/Display.txt
  rm -f "$work/after" "$work/before" "$work/yardstick"
  for ((i = 0; i < runs; i++)); do
    run after "$storycheck" --walkthrough "$file"
    [ -n "$baseline" ] && run before "$baseline" --walkthrough "$file"
    run yardstick "$yardstick" "$file"
  done
  line="| $name | $(summary after) |"
  [ -n "$baseline" ] && line="$line $(summary before) |"
  echo "$line $(summary yardstick) |"
done
