#!/usr/bin/env bash
# The oldest system we promise, as a new user meets it: a minimal Debian 11
# (g++ 10, CMake 3.18) made anew in ROOT from Debian's mirror in this
# machine's apt sources, with git, sudo for a user "builder", and an apt
# source it cannot read. A fresh clone passes the README's test command,
# whose set-up names that source. With COMMAND, only runs it as builder.
# Usage: .ci/debian11.sh ROOT [COMMAND]
set -euo pipefail
source tools/common.sh
root=$(realpath -m "$1")

# Runs shell command $1 as builder in the root, with this machine's /proc,
# /sys and /dev mounted in a namespace of its own.
in_root() {
  unshare -m bash -euc 'for folder in proc sys dev; do
      mount --rbind "/$folder" "$1/$folder"
    done
    exec chroot --userspec=builder:builder "$1" env -i HOME=/home/builder \
      USER=builder LOGNAME=builder PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 CI="${CI:-}" bash -c "cd ~ && $2"' in-root "$root" "$1"
}
if [ $# -eq 2 ]; then in_root "$2"; exit; fi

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
  --include=git,sudo,ca-certificates bullseye "$root" "$mirror"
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
git clone -q . "$root/home/builder/roman"
chroot "$root" chown -R builder:builder /home/builder/roman
test_command=$(readme_test_command)
logged "$root.test.log" in_root "cd roman && $test_command"
grep -F -A 3 'could not read every source' "$root.test.log" | grep -F 127.0.0.1:8011 ||
  fault "set-up did not name the source it could not read"
summary "$root.test.log"
