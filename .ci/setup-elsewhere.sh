#!/usr/bin/env bash
# apt has each package tools/setup.sh names, on any processor.
# tools/setup.sh build and test without apt, dpkg or sudo, all else there:
# silent, status 0. Without cmake, with dnf there, build and test name cmake
# and dnf's command, package says it needs Debian; without make, build names
# make; status 1. release.sh without the aarch64 cross compiler says so
# before building.
set -euo pipefail
source tools/common.sh
make_work
no_apt=(apt apt-get apt-cache dpkg dpkg-query sudo)

printf '#!/bin/sh\necho mips64\n' >"$work/uname" && chmod +x "$work/uname"
packages=$(PATH=$work:$PATH tools/setup.sh --list ci)  # every cross compiler
found=$(apt-cache policy ${packages:?setup.sh names none} | sed -n 's/^\([^ :]*\).*:$/\1/p')
for package in $packages; do
  grep -qxF "${package%%:*}" <<<"$found" || fault "apt has no $package"
done
echo "apt has each package tools/setup.sh names"

for kind in build test; do
  said=$(without "${no_apt[@]}" -- tools/setup.sh "$kind" 2>&1) && [ -z "$said" ] ||
    fault "setup.sh $kind: $said"
done
echo "tools/setup.sh build and test without apt: silent, status 0"

mkdir "$work/fedora" && ln -s /bin/false "$work/fedora/dnf"  # as setup.sh sees it
for kind in build test; do
  PATH=$work/fedora:$PATH refuses 'missing: cmake' 'sudo dnf install cmake' -- \
    without "${no_apt[@]}" cmake -- tools/setup.sh "$kind"
done
PATH=$work/fedora:$PATH refuses 'on Debian or Ubuntu' -- \
  without "${no_apt[@]}" cmake -- tools/setup.sh package
refuses 'missing: make.' -- without "${no_apt[@]}" make -- tools/setup.sh build

# Releases are Debian's work: only the cross compiler goes.
refuses 'missing: aarch64-linux-gnu-g++.' 'Run tools/setup.sh release' -- \
  without aarch64-linux-gnu-g++ -- tools/release.sh "$work/release"
[ ! -e "$work/release" ] || fault "release.sh made $work/release"
