#!/usr/bin/env bash
# Installs the build into a temporary prefix, then plays the shipped story through the
# installed launcher from another directory, with the walkthrough that the installed
# storycheck finds for the installed story, and a copy of it named on the command line; then
# every story of the installed shelf, listed by derelict --list and played by its name.
# With --installed, checks the files already installed under PREFIX the same way.
# Usage: install_test.sh BUILD_DIR | install_test.sh --installed PREFIX
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$1" = --installed ]; then
  prefix=$2
else
  prefix="$work/prefix"
  cmake --install "$1" --prefix "$prefix" >/dev/null
fi

fail() { echo "install test: $*" >&2; exit 1; }

story="$prefix/share/games/derelict/Display.txt"
for f in "$prefix/games/derelict" "$prefix/bin/storycheck" "$prefix/lib/games/derelict/derelict" \
  "$story" "$prefix/share/man/man6/derelict.6.gz" "$prefix/share/man/man1/storycheck.1.gz" \
  "$prefix/share/doc/derelict/copyright"; do
  [ -e "$f" ] || fail "missing after install: ${f#"$prefix"/}"
done

"$prefix/bin/storycheck" "$story" || fail "storycheck finds fault with the installed story"
"$prefix/bin/storycheck" --walkthrough "$story" >"$work/walk.txt" \
  || fail "storycheck finds no walkthrough for the installed story"

mkdir "$work/elsewhere"
ending=$(sed -n 103p "$story")
first_words=${ending:0:40}
for finale in look shoot; do
  [ "$finale" = shoot ] && ending=$(sed -n 104p "$story") && first_words=${ending:0:40}
  status=0
  (cd "$work/elsewhere" && { cat "$work/walk.txt"; printf '%s\n\n' "$finale"; } \
    | "$prefix/games/derelict" >"$work/out.txt" 2>"$work/err.txt") || status=$?
  [ "$status" -eq 0 ] || fail "the launcher exited with status $status after $finale"
  [ -s "$work/err.txt" ] && fail "the launcher wrote to standard error: $(cat "$work/err.txt")"
  grep -qF -- "$first_words" "$work/out.txt" || fail "the ending for $finale was not printed"
  tail -c 44 "$work/out.txt" | grep -qF "Thanks for playing!" || fail "no farewell after $finale"
done
# A story file of another name in another folder, named on the command line.
cp "$story" "$work/elsewhere/my story.txt"
(cd / && { cat "$work/walk.txt"; printf 'look\n\n'; } \
  | "$prefix/games/derelict" "$work/elsewhere/my story.txt" >"$work/out.txt" 2>"$work/err.txt") \
  || fail "the launcher did not play a story named on its command line"
grep -qF -- "$(sed -n 103p "$story" | cut -c1-40)" "$work/out.txt" \
  || fail "the story named on the command line was not played to its ending"

# Every story of the installed shelf: its file is installed, storycheck finds nothing, --list
# lists it and its name plays it to its first ending.
shelf="$prefix/share/games/derelict/shelf.txt"
[ -f "$shelf" ] || fail "missing after install: share/games/derelict/shelf.txt"
(cd / && "$prefix/games/derelict" --list) >"$work/list.txt" || fail "derelict --list failed"
names=$(sed -n 's/^name: //p' "$shelf")
[ "$(echo "$names" | wc -l)" -ge 3 ] || fail "the installed shelf holds fewer than 3 stories"
for name in $names; do
  file=$(awk -v n="$name" '/^name: / { on = ($2 == n) } on && /^file: / { sub(/^file: /, ""); print; exit }' "$shelf")
  installed="$prefix/share/games/derelict/$file"
  [ -f "$installed" ] || fail "the story $name ($file) is not installed"
  "$prefix/bin/storycheck" "$installed" >/dev/null || fail "storycheck finds fault with $name"
  grep -q "^$name " "$work/list.txt" || fail "derelict --list does not list $name"
  "$prefix/bin/storycheck" --walkthrough "$installed" >"$work/walk.txt"
  (cd "$work/elsewhere" && { cat "$work/walk.txt"; printf 'look\n\n'; } \
    | "$prefix/games/derelict" "$name" >"$work/out.txt" 2>"$work/err.txt") \
    || fail "derelict $name exited with a failure"
  grep -qF -- "$(sed -n 103p "$installed" | cut -c1-40)" "$work/out.txt" \
    || fail "derelict $name was not played to its ending"
done
echo "install test: passed"
