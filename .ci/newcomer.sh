#!/usr/bin/env bash
# A new user's first contact, on a minimal Debian SUITE (trixie: the current
# stable, its /tmp a tmpfs; bullseye: g++ 10 and CMake 3.18, the oldest we
# promise) made anew in ROOT from Debian's mirror in this machine's apt
# sources: a user with sudo and no git, an apt source it cannot read, and
# the release's source archive in a path with a space. The README's first
# command prints I to XII and nothing else on standard output but CMake's,
# make's and set-up's lines; its test command (warnings made errors) passes
# each test that TEST_BUILD lists, no other. The home, TMPDIR within it,
# then holds what it held, plus the build folder.
# Usage: .ci/newcomer.sh SUITE ROOT RELEASE_DIR TEST_BUILD
set -euo pipefail
source tools/common.sh
release_facts
suite=$1 root=$(realpath -m "$2") release=$3
tests=$(cd "$4" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort)
[ -n "$tests" ] || fault "$4 lists no test"

# Runs shell command $1 as builder in the root, with this machine's /proc,
# /sys and /dev and a tmpfs on /tmp, in a namespace of its own.
in_root() {
  unshare -m bash -euc 'for folder in proc sys dev; do
      mount --rbind "/$folder" "$1/$folder"
    done
    mount -t tmpfs none "$1/tmp"
    exec chroot --userspec=builder:builder "$1" env -i HOME=/home/builder \
      USER=builder LOGNAME=builder PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 TMPDIR=/home/builder/tmp bash -c "cd ~ && $2"' in-root "$root" "$1"
}

# Debian's own mirror, as apt last read the sources; of a mirror+file:
# list, its first.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI)' "Origin: Debian" \
  "Codename: $codename" | sed -n 1p)
list=${mirror#mirror+file:}
[ "$list" = "$mirror" ] || mirror=$(grep -Eom 1 '^(https?|file):\S+' "${list%/}" || true)
[[ $mirror =~ ^(https?|file): ]] ||
  fault "apt-get update has found no Debian mirror of $codename for debootstrap"
rm -rf "$root"
logged "$root.debootstrap.log" debootstrap --variant=minbase \
  --include=sudo,ca-certificates "$suite" "$root" "$mirror"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"  # for sudo
chroot "$root" useradd --create-home --shell /bin/bash builder
echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
chmod 0440 "$root/etc/sudoers.d/builder"

source=$root/etc/apt/sources.list.d/unreadable.list
make_work 'rm -f "$source"; kill $! 2>/dev/null || true'
# apt only warns of a source it cannot reach at all: a server must answer,
# on a port the system picks.
python3 -um http.server --bind 127.0.0.1 --directory "$work" 0 >"$root.http.log" 2>&1 &
server=$(timeout 5 bash -c 'until grep -o "http://127.0.0.1:[0-9]*/" "$1"; do sleep 0.1; done' \
  server "$root.http.log") || fault "no HTTP server on 127.0.0.1: $(cat "$root.http.log")"
echo "deb [trusted=yes] $server ./" >"$source"
home=$root/home/builder
mkdir -p "$home/my roman" "$home/tmp"
tar -xzf "$release/roman-$version.tar.gz" -C "$home/my roman"
chroot "$root" chown -R builder:builder /home/builder
# Every file and folder of the home, with its mode and owner, and every
# file's bytes; the build folder left out.
home_now() {
  cd "$home" && for what in "-printf %M_%U_%p\n" "-type f -exec sha256sum {} +"; do
    # shellcheck disable=SC2086
    find . -path "./my roman/roman-$version/build" -prune -o $what | sort
  done
}
before=$(home_now)

echo "-- Debian $suite, the README's first command"
cd_source="cd 'my roman/roman-$version'"
command=$(readme_block 'prints I to XII' sh)
in_root "$cd_source && $command" >"$root.first.log" 2>"$root.first.err" ||
  { cat "$root.first.log" "$root.first.err"; fault "failed: $command"; }
got=$(grep -Ev '^(-- |\[ *[0-9]+%\] |Installing: |(Scanning|Consolidate compiler generated) dependencies of target )' \
  "$root.first.log" || true)
[ "$got" = "$(printf '%s\n' I II III IV V VI VII VIII IX X XI XII)" ] ||
  fault "the first command printed, besides the build's lines:"$'\n'"$got"
grep -F -A 3 'could not read every source' "$root.first.err" | grep -F "$server" ||
  fault "set-up did not name the source it could not read"

echo "-- Debian $suite, the README's test command"
command=$(readme_block 'every test and runs' sh)
on=" -DBUILD_TESTING=ON "
[[ $command == *"$on"* ]] || fault "README.md's test command has no$on"
logged "$root.test.log" in_root "$cd_source && ${command/$on/$on-DROMAN_WERROR=ON }"
passed=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*Passed.*/\1/p' \
  "$root.test.log" | sort)
[ "$passed" = "$tests" ] ||
  fault "passed, against $4's tests:"$'\n'"$(diff <(echo "$tests") - <<<"$passed")"
echo "each of the $(wc -l <<<"$tests") tests of $4 passed"
left=$(diff <(echo "$before") <(home_now)) ||
  fault "the commands changed the home (TMPDIR is ~/tmp):"$'\n'"$left"
echo "home and TMPDIR as they were, but for the build folder"
summary "$root.test.log"
