#!/usr/bin/env bash
# apt-get would install each package tools/setup.sh names here and, as on
# a new aarch64 machine, those it names there alone. tools/setup.sh test
# (whose checks include build's) without apt, dpkg or sudo, all else there:
# silent, status 0. Without cmake, with dnf there, test names cmake and
# dnf's command, package says it needs Debian; without make, build names
# make; status 1. release.sh without the aarch64 cross compiler says so
# before building.
set -euo pipefail
source tools/common.sh
make_work
no_apt=(apt apt-get apt-cache dpkg dpkg-query sudo)

takes() { apt-get install -s -qq --no-install-recommends "$@" >/dev/null; }
here=$(tools/setup.sh --list ci)
takes ${here:?setup.sh names none}
printf '#!/bin/sh\necho aarch64\n' >"$work/uname" && chmod +x "$work/uname"
aarch64=$(PATH=$work:$PATH tools/setup.sh --list ci | grep -vxF "$here")
takes -o Dir::State::status=/dev/null -o APT::Architecture=arm64 -o APT::Architectures::=amd64 ${aarch64:?}

said=$(without "${no_apt[@]}" -- tools/setup.sh test 2>&1) && [ -z "$said" ] ||
  fault "setup.sh test: $said"

mkdir "$work/fedora" && ln -s /bin/false "$work/fedora/dnf"  # as setup.sh sees it
PATH=$work/fedora:$PATH refuses 'missing: cmake' 'sudo dnf install cmake' -- \
  without "${no_apt[@]}" cmake -- tools/setup.sh test
PATH=$work/fedora:$PATH refuses 'on Debian or Ubuntu' -- \
  without "${no_apt[@]}" cmake -- tools/setup.sh package
refuses 'missing: make.' -- without "${no_apt[@]}" make -- tools/setup.sh build

# Releases are Debian's work: only the cross compiler goes.
refuses 'missing: aarch64-linux-gnu-g++.' 'Run tools/setup.sh release' -- \
  without aarch64-linux-gnu-g++ -- tools/release.sh "$work/release"
[ ! -e "$work/release" ] || fault "release.sh made $work/release"
