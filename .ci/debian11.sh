#!/usr/bin/env bash
# The oldest system we promise, as a new user meets it: a minimal Debian 11
# (g++ 10, CMake 3.18) made anew in ROOT from Debian's mirror in this
# machine's apt sources, with sudo for a user "builder", an apt source it
# cannot read, and no git. The source archive of the release in RELEASE_DIR,
# in a path with a space, passes the README's test command, whose set-up
# names that source, and leaves nothing in TMPDIR.
# Usage: .ci/debian11.sh ROOT RELEASE_DIR
set -euo pipefail
source tools/common.sh
release_facts
root=$(realpath -m "$1")

# Runs shell command $1 as builder in the root, with this machine's /proc,
# /sys and /dev mounted in a namespace of its own.
in_root() {
  unshare -m bash -euc 'for folder in proc sys dev; do
      mount --rbind "/$folder" "$1/$folder"
    done
    exec chroot --userspec=builder:builder "$1" env -i HOME=/home/builder \
      USER=builder LOGNAME=builder PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 bash -c "cd ~ && $2"' in-root "$root" "$1"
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
  --include=sudo,ca-certificates bullseye "$root" "$mirror"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"  # for sudo
chroot "$root" useradd --create-home --shell /bin/bash builder
echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
chmod 0440 "$root/etc/sudoers.d/builder"

source=$root/etc/apt/sources.list.d/unreadable.list
make_work 'rm -f "$source"; kill $! 2>/dev/null || true'
python3 -m http.server --bind 127.0.0.1 --directory "$work" 8011 >"$root.http.log" 2>&1 &
echo "deb [trusted=yes] http://127.0.0.1:8011/ ./" >"$source"
# apt only warns of a source it cannot reach at all: the server must answer.
timeout 5 bash -c 'until (: </dev/tcp/127.0.0.1/8011) 2>/dev/null; do sleep 0.1; done' ||
  fault "no HTTP server on 127.0.0.1:8011: $(cat "$root.http.log")"
home=$root/home/builder
mkdir -p "$home/my roman" "$home/tmp"
tar -xzf "$2/roman-$version.tar.gz" -C "$home/my roman"
chroot "$root" chown -R builder:builder /home/builder
# The README's test command, with warnings as errors.
command=$(readme_block 'every test and runs' sh)
on=" -DBUILD_TESTING=ON "
[[ $command == *"$on"* ]] || fault "README.md's test command has no$on"
logged "$root.test.log" in_root "cd 'my roman/roman-$version' && export TMPDIR=~/tmp &&
  ${command/$on/$on-DROMAN_WERROR=ON }"
grep -F -A 3 'could not read every source' "$root.test.log" | grep -F 127.0.0.1:8011 ||
  fault "set-up did not name the source it could not read"
left=$(ls -A "$home/tmp") && [ -z "$left" ] || fault "the tests left in TMPDIR: $left"
summary "$root.test.log"
