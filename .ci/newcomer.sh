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

# Runs shell command $1 as builder in the root, in a namespace of its own.
in_root() {
  unshare -m bash -euc 'for folder in proc sys dev; do
      mount --rbind "/$folder" "$1/$folder"
    done
    mount -t tmpfs none "$1/tmp"
    exec chroot --userspec=builder:builder "$1" env -i HOME=/home/builder \
      USER=builder LOGNAME=builder PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 TMPDIR=/home/builder/tmp bash -c "cd ~ && $2"' in-root "$root" "$1"
}

# Debian's own mirror, as apt last read the sources (of a mirror+file: list,
# its first).
mirror=$(apt-get indextargets --format '$(REPO_URI)' "Origin: Debian" \
  "Codename: $(. /etc/os-release && echo "$VERSION_CODENAME")" | sed 's/^mirror+file://; q')
[[ $mirror != /* ]] || mirror=$(grep -Eom 1 '^(https?|file):\S+' "${mirror%/}" || true)
[[ $mirror =~ ^(https?|file): ]] || fault "apt-get update has found no Debian mirror"
rm -rf "$root"
logged "$root.debootstrap.log" debootstrap --variant=minbase \
  --include=sudo,ca-certificates "$suite" "$root" "$mirror"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"  # for sudo
chroot "$root" useradd --create-home --shell /bin/bash builder
echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
chmod 0440 "$root/etc/sudoers.d/builder"

echo "deb [trusted=yes] file:/gone ./" >"$root/etc/apt/sources.list.d/gone.list"
home=$root/home/builder
mkdir -p "$home/my roman" "$home/tmp"
tar -xzf "$release/roman-$version.tar.gz" -C "$home/my roman"
chroot "$root" chown -R builder:builder /home/builder
# Every file and folder of the home but the build folder, with its mode and
# owner, and a file's size and date.
home_now() {
  cd "$home" && find . -path "./my roman/roman-$version/build" -prune -o -type d \
    -printf '%M %U %p\n' -o -printf '%M %U %s %T@ %p\n' | sort
}
before=$(home_now)

cd_source="cd 'my roman/roman-$version'"
command=$(readme_block 'prints I to XII' sh)
in_root "$cd_source && $command" >"$root.first.log" 2>"$root.first.err" ||
  { cat "$root.first.log" "$root.first.err"; fault "failed: $command"; }
got=$(grep -Ev '^(-- |\[ *[0-9]+%\] |Installing: |(Scanning|Consolidate compiler generated) dependencies of target )' \
  "$root.first.log" || true)
[ "$got" = "$(printf '%s\n' I II III IV V VI VII VIII IX X XI XII)" ] ||
  fault "the first command printed, besides the build's lines:"$'\n'"$got"
grep -F -A 3 'could not read every source' "$root.first.err" | grep -F file:/gone ||
  fault "set-up did not name the source it could not read"

command=$(readme_block 'every test and runs' sh)
logged "$root.test.log" in_root "$cd_source && ${command/ -DBUILD_TESTING=ON / -DBUILD_TESTING=ON -DROMAN_WERROR=ON }"
passed=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*Passed.*/\1/p' \
  "$root.test.log" | sort)
[ "$passed" = "$tests" ] ||
  fault "passed, against $4's tests:"$'\n'"$(diff <(echo "$tests") - <<<"$passed")"
left=$(diff <(echo "$before") <(home_now)) ||
  fault "the commands changed the home (TMPDIR is ~/tmp):"$'\n'"$left"
echo "each test of $4 passed; the home is as it was, but for the build folder"
summary "$root.test.log"
