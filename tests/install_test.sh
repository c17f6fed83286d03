#!/usr/bin/env bash
# Installs the build into a temporary prefix, then plays the shipped story through the
# installed launcher from another directory, with the walkthrough that the installed
# storycheck finds for the installed story, and a copy of it named on the command line; then
# every story of the installed shelf, listed by derelict --list and played by its name. The
# story files are read only through the installed programs.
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
# ending STORY N: the beginning of the story's ending N (1 for look, 2 for shoot), as the
# installed storycheck lists the story's values.
ending() {
  "$prefix/bin/storycheck" --rooms "$1" | sed -n "s/^ *[0-9]*  ending line $2: //p" | cut -c1-40
}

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
for finale in look shoot; do
  first_words=$(ending "$story" "$([ "$finale" = look ] && echo 1 || echo 2)")
  [ -n "$first_words" ] || fail "storycheck lists no ending for $finale"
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
grep -qF -- "$(ending "$story" 1)" "$work/out.txt" \
  || fail "the story named on the command line was not played to its ending"

# Every story of the installed shelf, as derelict --list lists it: its name plays an installed
# story file of its own to its first ending (the one whose walkthrough wins the game the name
# starts), and storycheck finds nothing in that file.
stories="$prefix/share/games/derelict"
[ -f "$stories/shelf.txt" ] || fail "missing after install: share/games/derelict/shelf.txt"
(cd / && "$prefix/games/derelict" --list) >"$work/list.txt" || fail "derelict --list failed"
names=$(cut -d' ' -f1 "$work/list.txt")
[ "$(echo "$names" | wc -l)" -ge 3 ] || fail "the installed shelf holds fewer than 3 stories"
files=()
for installed in "$stories"/*.txt; do
  [ "$installed" = "$stories/shelf.txt" ] && continue
  "$prefix/bin/storycheck" "$installed" >/dev/null || fail "storycheck finds fault with $installed"
  "$prefix/bin/storycheck" --walkthrough "$installed" >"$work/walk-${#files[@]}.txt"
  files+=("$installed")
done
for name in $names; do
  played=
  for i in "${!files[@]}"; do
    installed=${files[$i]}
    (cd "$work/elsewhere" && { cat "$work/walk-$i.txt"; printf 'look\n\n'; } \
      | "$prefix/games/derelict" "$name" >"$work/out.txt" 2>"$work/err.txt") \
      || fail "derelict $name exited with a failure"
    if grep -qF -- "$(ending "$installed" 1)" "$work/out.txt" \
      && tail -c 44 "$work/out.txt" | grep -qF "Thanks for playing!"; then
      played=$installed
      break
    fi
  done
  [ -n "$played" ] || fail "derelict $name plays no installed story to its ending"
  grep -qxF -- "$played" "$work/played.txt" 2>/dev/null \
    && fail "derelict $name plays $played, as another name does"
  echo "$played" >>"$work/played.txt"
done
echo "install test: passed"
