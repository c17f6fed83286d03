#!/usr/bin/env bash
# Runs the README's install line and package line as written, one after the other, in a fresh
# clone of the repository's committed HEAD: the install line into a temporary prefix instead of
# /usr/local, the package line with apt-get only simulating the install. Then plays the installed
# game and the game unpacked from the .deb (install_test.sh --installed), and fails on any tag
# that lintian prints for the .deb at its default level (errors and warnings) and that the
# package does not override.
# Usage: package_test.sh SOURCE_DIR. Exits 77 (SKIPPED) when a tool it needs is missing.
set -euo pipefail
source=$1
for tool in git cpack dpkg-deb dpkg-shlibdeps file lintian apt-get; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing"; exit 77; }
done
head=$(git -C "$source" rev-parse HEAD 2>/dev/null) \
  || { echo "SKIPPED: $source is not a git repository"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

clone="$work/clone"
git clone -q "$source" "$clone"
git -C "$clone" checkout -q --detach "$head"
[ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ] \
  || echo "package test: testing the committed HEAD ${head:0:12}; uncommitted changes are not in it"

# readme_line TEXT: the one command line (an indented line) of the README that contains TEXT.
readme_line() {
  local lines
  lines=$(grep -E '^    [^ ]' "$clone/README.md" | grep -F -- "$1" | sed 's/^    //')
  [ -n "$lines" ] || fail "no command line in README.md contains: $1"
  [ "$(printf '%s\n' "$lines" | wc -l)" -eq 1 ] || fail "several README.md lines contain: $1"
  printf '%s\n' "$lines"
}
install_line=$(readme_line 'cmake --install build')
package_line=$(readme_line 'cpack -G DEB')

# run NAME LINE: runs LINE in the clone; prints the end of its output when it fails.
run() {
  echo "package test: the $1 line: $2"
  (cd "$clone" && bash -c "$2") >"$work/$1.log" 2>&1 \
    || { tail -n 40 "$work/$1.log" >&2; fail "the README's $1 line failed"; }
}

prefix="$work/usr-local"
case "$install_line" in
  *' --prefix /usr/local') run install "${install_line% /usr/local} $prefix" ;;
  *) fail "the README's install line no longer ends with --prefix /usr/local: $install_line" ;;
esac
bash "$clone/tests/install_test.sh" --installed "$prefix"

deb=$(grep -oE 'apt-get install \./[^ ]+\.deb$' <<<"$package_line" | cut -d' ' -f3) \
  || fail "the README's package line no longer ends with apt-get install ./PACKAGE.deb"
run package "${package_line%"apt-get install $deb"}apt-get install --simulate $deb"
[ -f "$clone/$deb" ] || fail "the package line built no $deb"

status=0
lintian --fail-on error,warning "$clone/$deb" >"$work/lintian.out" 2>"$work/lintian.err" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/lintian.out" ]; then
  cat "$work/lintian.out" "$work/lintian.err" >&2
  fail "lintian prints tags that the package does not override (status $status)"
fi

dpkg-deb -x "$clone/$deb" "$work/unpacked"
bash "$clone/tests/install_test.sh" --installed "$work/unpacked/usr"
echo "package test: passed"
