#!/usr/bin/env bash
# packaging/install-missing against a stand-in apt-get, with apt's lock files in a temporary
# folder (APT_CONFIG): while another program holds the package lists' lock or dpkg's, it says
# that it waits and calls apt-get only once the lock is free, each time with a lock timeout of its
# own; it calls nothing when every package is installed.
# Usage: install_missing_test.sh SOURCE_DIR. Exits 77 (SKIPPED) without apt-config or flock.
set -euo pipefail
installer=$1/packaging/install-missing
for tool in apt-config dpkg-query flock; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-missing test: $*" >&2; exit 1; }

mkdir -p "$work/lists" "$work/dpkg" "$work/archives" "$work/bin"
touch "$work/lists/lock" "$work/dpkg/lock-frontend" "$work/dpkg/lock" "$work/archives/lock"
cat >"$work/apt.conf" <<EOF
Dir::State::Lists "$work/lists/";
Dir::State::status "$work/dpkg/status";
Dir::Cache::Archives "$work/archives/";
EOF
# The stand-in apt-get writes its arguments and whether any of the locks was held at the time.
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
state=free
for lock in "$work/lists/lock" "$work/dpkg/lock-frontend"; do
  flock -n "\$lock" true || state=held
done
echo "apt-get \$* (lock \$state)" >>"$work/calls"
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"

# run_installer LOCK PACKAGE: runs the installer for PACKAGE while LOCK (or none: -) is held
# for two seconds; its output goes to $work/out, the apt-get calls to $work/calls.
run_installer() {
  rm -f "$work/calls"
  local holder=""
  if [ "$1" != - ]; then
    flock "$work/$1" sleep 2 &
    holder=$!
    until ! flock -n "$work/$1" true; do sleep 0.05; done
  fi
  APT_CONFIG="$work/apt.conf" PATH="$work/bin:$PATH" sh "$installer" "$2" >"$work/out" 2>&1 \
    || fail "the installer failed while $1 was held: $(cat "$work/out")"
  [ -z "$holder" ] || wait "$holder"
}

absent=derelict-test-no-such-package
for lock in lists/lock dpkg/lock-frontend -; do
  run_installer "$lock" "$absent"
  if [ "$lock" = - ]; then
    ! grep -q Waiting "$work/out" || fail "it said that it waits while no lock was held"
  else
    grep -qx "Waiting for the package manager: another program (apt-get, dpkg) is using it..." \
      "$work/out" || fail "it did not say that it waits while $lock was held: $(cat "$work/out")"
  fi
  expected="apt-get -o DPkg::Lock::Timeout=600 update -qq (lock free)
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $absent (lock free)"
  [ "$(cat "$work/calls")" = "$expected" ] \
    || fail "with $lock held, apt-get was called as:
$(cat "$work/calls")
instead of:
$expected"
done

run_installer - dpkg
[ ! -e "$work/calls" ] && [ ! -s "$work/out" ] \
  || fail "it did more than nothing for an installed package: $(cat "$work/out")"
echo "install-missing test: passed"
