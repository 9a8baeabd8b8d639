#!/usr/bin/env bash
# Checks a release folder: the files targets.txt names, their sums, the
# README's table, what each holds (holds in common.sh; archives of files
# only, owned by 0:0; the source archive the tracked files, none of them
# ignored). Each roman runs: an archive's, static, hardened and the tested
# build-static or build-WORD-static, in an empty root; a .deb's on its own
# C library; an .rpm's installed into an empty root. The .debs need libc6
# 2.35 at most and pass lintian at every level, the native one DEB_BUILD's;
# the .rpms rpmlint --strict. Each check refuses a planted fault.
# --twice first makes the release from two clones, under umask 022 and 002,
# into DIR/first and DIR/second, with the same SHA256SUMS. --source runs the
# README's test command in DIR's source archive unpacked in FOLDER, without
# git, with a TMPDIR that must stay empty; CTest's summary ends it.
# Usage: .ci/release-check.sh [--twice] DIR DEB_BUILD
#        .ci/release-check.sh --source DIR FOLDER
set -euo pipefail
export LC_ALL=C
source tools/common.sh
release_facts
make_work
export TMPDIR=$work  # where lintian leaves files
if [ "$1" = --source ]; then
  rm -rf "$3" && mkdir -p "$3" "$work/tmp"
  tar -xzf "$2/roman-$version.tar.gz" -C "$3"
  path_without "$work/bin" git
  test_command=$(readme_test_command)
  (cd "$3/roman-$version" && PATH=$work/bin TMPDIR=$work/tmp bash -c "$test_command")
  [ -z "$(ls -A "$work/tmp")" ] || fault "the tests left in TMPDIR: $(ls -A "$work/tmp")"
  exit
fi
if [ "$1" = --twice ]; then
  rm -rf "$2"
  for made in first:022 second:002; do
    name=${made%:*}
    git clone -q . "$2/clone-$name"
    logged "$2/$name.log" bash -c 'umask "$1" && "$2/tools/release.sh" "$3"' \
      release "${made#*:}" "$2/clone-$name" "$2/$name"
  done
  cat "$2/first/SHA256SUMS"
  cmp "$2/first/SHA256SUMS" "$2/second/SHA256SUMS"
  echo "identical"
  set -- "$2/first" "$3"
fi
release=$(realpath "$1") deb_build=$2
targets=$(targets)
native=$(dpkg --print-architecture)

# holds_only FOLDER ARCHIVE COMMAND...: ARCHIVE holds the files COMMAND
# lists, in FOLDER, owned by 0:0, and no folder (whose mode would win).
holds_only() {
  diff <("${@:3}" | sed "s|^|$1/|" | sort) <(tar -tzf "$2" | sort) || fault "$2 holds others"
  [ "$(tar -tvzf "$2" | awk '{ print $2 }' | sort -u)" = 0/0 ] || fault "$2: not 0/0"
}
# same_files KIND PACKAGE FILES: FILES, a line each, are those KIND holds.
same_files() {
  [ "$(sort <<<"$3")" = "$(holds "$1" | sed 's|^|/usr/|')" ] || fault "$2 holds:"$'\n'"$3"
}
lintian_all() {
  lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental \
    "$1" 2>/dev/null
}
rpmlint_strict() { rpmlint --strict -c package/rpmlint.toml "$@"; }
# Clone $1 tracks nothing .gitignore ignores; source archive $2 holds it all.
sources() {
  local ignored
  ignored=$(git -C "$1" ls-files -ci --exclude-standard)
  [ -z "$ignored" ] || fault "$1 tracks what .gitignore ignores: $ignored"
  holds_only "roman-$version" "$2" git -C "$1" ls-files
}

expected=$( (echo SHA256SUMS; echo "roman-$version.tar.gz"
  while read -r word _ _ _ deb rpm; do
    echo "roman-$version-$word-linux.tar.gz"
    [ "$deb" = - ] || echo "roman_${version}_$deb.deb"
    [ "$rpm" = - ] || echo "roman-$version-1.$rpm.rpm"
  done <<<"$targets") | sort)
[ "$(ls "$release")" = "$expected" ] ||
  fault "$release holds $(ls "$release" | tr '\n' ' '), not the files of targets.txt"
(cd "$release" && sha256sum -c SHA256SUMS)
sources . "$release/roman-$version.tar.gz"
(cd "$deb_build" && cpack -G DEB >/dev/null)
cmp "$deb_build/roman_${version}_$native.deb" "$release/roman_${version}_$native.deb"

while read -r word uname _ qemu deb rpm <&3; do
  name=roman-$version-$word-linux
  package=$release/$name.tar.gz
  echo "-- $package"
  grep -qF "| \`$uname\` | \`$name.tar.gz\` |" README.md ||
    fault "README.md's table has no row for $name.tar.gz"
  holds_only "$name" "$package" holds archive
  grep -q "glibc) 2\.[0-9]*," <(tar -xzOf "$package" "$name/share/doc/roman/NOTICE") ||
    fault "$name NOTICE names no glibc version"
  # The tested build, whose objects hardened.sh reads.
  root=$work/empty-$word  # nothing but the binary: no /proc, /sys or /dev
  mkdir "$root"
  tar -xzOf "$package" "$name/bin/roman" >"$root/roman"
  chmod +x "$root/roman"
  built=build-$word-static
  if [ "$word" = "$(uname -m)" ]; then built=build-static; fi
  cmp <(readelf -n "$root/roman" | grep 'Build ID') \
    <(readelf -n "$built/roman" | grep 'Build ID') ||
    fault "$word: the released binary is not the tested build's"
  ! readelf -d "$root/roman" | grep -q NEEDED || fault "$word: needs libraries"
  ! readelf -lW "$root/roman" | grep -q INTERP || fault "$word: has an interpreter"
  .ci/hardened.sh "$root/roman" "$built"
  runs chroot "$root" /roman

  if [ "$deb" != - ]; then
    package=$release/roman_${version}_$deb.deb
    echo "-- $package"
    libc=$(dpkg-deb -f "$package" Depends | sed -n 's/.*libc6 (>= \([0-9.]*\)).*/\1/p')
    dpkg --compare-versions "$libc" le 2.35 ||
      fault "$package needs libc6 $libc; Ubuntu 22.04 has 2.35"
    same_files deb "$package" "$(dpkg-deb --contents "$package" |
      awk '!/^d/ { sub(/^\./, "", $6); print $6 }')"
    dpkg-deb -x "$package" "$work/deb-$deb"
    if [ "$deb" = "$native" ]; then
      runs "$work/deb-$deb/usr/bin/roman"
      .ci/hardened.sh "$work/deb-$deb/usr/bin/roman" "$deb_build"  # the same bytes
    else
      runs "qemu-$qemu-static" -L / "$work/deb-$deb/usr/bin/roman"
    fi
    # No tag at any level; the second run shows the overridden ones (lintian
    # counts shown overrides at their level, so one run cannot do both).
    lintian_all "$package"
    lintian --pedantic -I -E --show-overrides "$package" 2>/dev/null
  fi
  if [ "$rpm" != - ]; then
    package=$release/roman-$version-1.$rpm.rpm
    echo "-- $package"
    [ "$(rpm -qp --qf '%{ARCH}' "$package" 2>/dev/null)" = "$rpm" ] ||
      fault "$package: not $rpm"
    same_files rpm "$package" "$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' \
      "$package" 2>/dev/null | awk '!/^d/ { print $2 }')"
    [ "$(rpm -qpL "$package" 2>/dev/null)" = /usr/share/licenses/roman/LICENSE ] ||
      fault "$package marks no licence"
    rpmlint_strict "$package" | grep -E '^roman|errors'
    mkdir "$work/rpm-$rpm"
    rpm --root "$work/rpm-$rpm" --initdb 2>/dev/null
    rpm --root "$work/rpm-$rpm" -i --ignorearch "$package" 2>/dev/null
    runs chroot "$work/rpm-$rpm" /usr/bin/roman
  fi
done 3<<<"$targets"

# Planted: archives with a file more, a tracked CMakeCache.txt, a .deb with
# roman group-writable, an .rpm with an unknown licence.
name=roman-$version-$(uname -m)-linux
touch "$work/other"
for archive in "$name" "roman-$version"; do
  gunzip -c "$release/$archive.tar.gz" >"$work/$archive.tar"
  tar -rf "$work/$archive.tar" -C "$work" --transform "s|^|$archive/|" other
  gzip "$work/$archive.tar"
done
refuses "> $name/other" -- holds_only "$name" "$work/$name.tar.gz" holds archive
refuses "> roman-$version/other" -- sources . "$work/roman-$version.tar.gz"
git clone -q . "$work/clone" && touch "$work/clone/CMakeCache.txt"
git -C "$work/clone" add -f CMakeCache.txt
refuses CMakeCache.txt -- sources "$work/clone" "$release/roman-$version.tar.gz"
dpkg-deb -R "$deb_build/roman_${version}_$native.deb" "$work/planted"
chmod g+w "$work/planted/usr/bin/roman"
dpkg-deb -b --root-owner-group "$work/planted" "$work/planted.deb" >/dev/null
refuses non-standard-executable-perm -- lintian_all "$work/planted.deb"
(cd build-static && cpack -G RPM -B "$work/planted-rpm" \
  -D CPACK_RPM_PACKAGE_LICENSE=Nonfree >/dev/null)
refuses invalid-license -- rpmlint_strict "$work/planted-rpm"/*.rpm
