#!/usr/bin/env bash
# apt-get, where no package is installed, would install each package
# tools/setup.sh names here and, as on a new aarch64 machine, those it names
# there alone. setup.sh --check ci names a missing groff, zsh, fish and
# man; setup.sh test without apt, dpkg and sudo is silent where all else is
# there, and names a missing cmake and make with dnf's command. release.sh
# without a cross compiler says so before building.
set -euo pipefail
source tools/common.sh
make_work
no_apt=(apt apt-get apt-cache dpkg dpkg-query sudo)

# without NAME... -- COMMAND...: runs COMMAND where each NAME on PATH is
# /dev/null, which cannot run, in a mount namespace of its own (as root).
without() {
  local names=()
  while [ "$1" != -- ]; do names+=("$1"); shift; done
  unshare -m bash -euc 'for path in $(type -ap $1); do mount --bind /dev/null "$path"; done
    shift 2; exec "$@"' without "${names[*]}" "$@"
}

# (apt 3 would ask dpkg for the architectures where that status lies.)
takes() {
  local archs
  mapfile -t archs < <(dpkg --print-architecture; dpkg --print-foreign-architectures)
  apt-get install -s -qq --no-install-recommends -o Dir::State::status=/dev/null \
    "${archs[@]/#/-oAPT::Architectures::=}" "$@" >/dev/null
}
here=$(tools/setup.sh --list ci)
takes ${here:?setup.sh names none}
printf '#!/bin/sh\necho aarch64\n' >"$work/uname" && chmod +x "$work/uname"
aarch64=$(PATH=$work:$PATH tools/setup.sh --list ci | grep -vxF "$here")
takes -o APT::Architecture=arm64 -o APT::Architectures::=amd64 ${aarch64:?}

said=$(without "${no_apt[@]}" -- tools/setup.sh test 2>&1) && [ -z "$said" ] ||
  fault "setup.sh test: $said"

refuses 'missing: groff, zsh, fish, man.' -- without groff zsh fish man -- tools/setup.sh --check ci
mkdir "$work/fedora" && ln -s /bin/false "$work/fedora/dnf"  # as setup.sh sees it
PATH=$work/fedora:$PATH refuses 'missing: cmake 3.18 or later, make.' \
  'sudo dnf install cmake make' -- without "${no_apt[@]}" cmake make -- tools/setup.sh test

# Releases are Debian's work: only the cross compiler goes.
refuses 'missing: aarch64-linux-gnu-g++.' 'Run tools/setup.sh release' -- \
  without aarch64-linux-gnu-g++ -- tools/release.sh "$work/release"
[ ! -e "$work/release" ] || fault "release.sh made $work/release"
