#!/usr/bin/env bash
# Checks a release folder: the files of targets.txt, their sums, the
# README's table rows, what each file holds (the source archive: the tracked
# files, none that .gitignore ignores; archives: files owned by 0:0). Each
# roman runs (an .rpm's is its archive's); the archives' are static,
# hardened and the tested builds; the native .deb is DEB_BUILD's, hardened.
# The .debs need libc6 2.35 at most and pass lintian, the .rpms rpmlint
# --strict. --twice first makes DIR/first and DIR/second from two clones,
# under umask 022 and 002, with the same sums. --source runs the README's
# test command in DIR's source archive, in a path with a space where no git
# can be found, leaving TMPDIR empty.
# Usage: .ci/release-check.sh [--twice] DIR DEB_BUILD
#        .ci/release-check.sh --source DIR
set -euo pipefail
export LC_ALL=C
source tools/common.sh
release_facts
make_work
export TMPDIR=$work  # where lintian leaves files

left_nothing() {
  local left
  left=$(ls -A "$1") || fault "TMPDIR $1 is gone"
  [ -z "$left" ] || fault "the tests left in TMPDIR: $left"
}
if [ "$1" = --source ]; then
  folder="$work/my roman"  # outside any repository
  mkdir -p "$folder" "$work/tmp"
  tar -xzf "$2/roman-$version.tar.gz" -C "$folder"
  refuses "left in TMPDIR" -- left_nothing "$folder"
  refuses "is gone" -- left_nothing "$work/gone"
  test_command=$(readme_test_command)
  (cd "$folder/roman-$version" && TMPDIR=$work/tmp logged "$work/test.log" \
    without git -- bash -c "$test_command")
  left_nothing "$work/tmp"
  summary "$work/test.log"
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
  cmp "$2/first/SHA256SUMS" "$2/second/SHA256SUMS"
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
no_ignored() {
  local ignored
  ignored=$(git -C "$1" ls-files -ci --exclude-per-directory=.gitignore)
  [ -z "$ignored" ] || fault "$1 tracks what .gitignore ignores: $ignored"
}
notice() {
  grep -q "glibc) 2\.[0-9]*," <(tar -xzOf "$1" "$2/share/doc/roman/NOTICE") ||
    fault "$1: NOTICE names no glibc version"
}
# Binary $1 is the build in folder $2, whose objects hardened.sh reads.
same_build() {
  local id
  id=$(readelf -n "$1" | sed -n 's/.*Build ID: //p')
  [ -n "$id" ] && [ "$id" = "$(readelf -n "$2/roman" | sed -n 's/.*Build ID: //p')" ] ||
    fault "$1 (Build ID ${id:-none}) is not the build in $2"
}
loads_nothing() {
  local headers
  headers=$(readelf -dlW "$1") && ! grep -Eq 'NEEDED|INTERP' <<<"$headers" ||
    fault "$1: no ELF file, or loads libraries"
}
libc_ceiling() {
  local libc
  libc=$(dpkg-deb -f "$1" Depends | sed -n 's/.*libc6 (>= \([^)]*\)).*/\1/p')
  [ -n "$libc" ] && dpkg --compare-versions "$libc" le 2.35 ||
    fault "$1 needs libc6 ${libc:-of any version}, not 2.35"
}
# package_holds deb|rpm PACKAGE: it holds the files holds names, under /usr.
package_holds() {
  local files
  files=$( (if [ "$1" = deb ]; then dpkg-deb -c "$2"; else rpm -qplv "$2"; fi) 2>/dev/null |
    awk '!/^d/ { sub(/^\./, "", $NF); print $NF }')
  [ "$(sort <<<"$files")" = "$(holds "$1" | sed 's|^|/usr/|')" ] || fault "$2 holds:"$'\n'"$files"
}
rpm_licence() {
  [ "$(rpm -qpL "$1" 2>/dev/null)" = /usr/share/licenses/roman/LICENSE ] ||
    fault "$1 marks no licence"
}
lintian_all() {
  lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental \
    "$1" 2>/dev/null
}
rpmlint_strict() { rpmlint --strict -c package/rpmlint.toml "$@"; }

expected=$( (echo SHA256SUMS; echo "roman-$version.tar.gz"
  while read -r word _ _ _ deb rpm ships; do
    echo "roman-$version-$word-linux.tar.gz"
    [[ $ships != *deb* ]] || echo "roman_${version}_$deb.deb"
    [[ $ships != *rpm* ]] || echo "roman-$version-1.$rpm.rpm"
  done <<<"$targets") | sort)
[ "$(ls -A "$release")" = "$expected" ] ||
  fault "$release holds others:"$'\n'"$(ls -A "$release")"
(cd "$release" && sha256sum -c SHA256SUMS)
no_ignored .
holds_only "roman-$version" "$release/roman-$version.tar.gz" git ls-files
rm -f "$deb_build"/*.deb && (cd "$deb_build" && cpack -G DEB >/dev/null)
cmp "$deb_build/roman_${version}_$native.deb" "$release/roman_${version}_$native.deb"

while read -r word uname _ qemu deb rpm ships <&3; do
  name=roman-$version-$word-linux
  package=$release/$name.tar.gz
  echo "-- $package"
  grep -qF "| \`$uname\` | \`$name.tar.gz\` |" README.md ||
    fault "README.md's table has no row for $name.tar.gz"
  holds_only "$name" "$package" holds archive
  notice "$package" "$name"
  root=$work/empty-$word  # nothing but the binary: no /proc, /sys or /dev
  mkdir "$root"
  tar -xzOf "$package" "$name/bin/roman" >"$root/roman"
  chmod +x "$root/roman"
  built=build-$word-static
  if [ "$word" = "$(uname -m)" ]; then built=build-static; fi
  same_build "$root/roman" "$built"
  loads_nothing "$root/roman"
  .ci/hardened.sh "$root/roman" "$built"
  runs chroot "$root" /roman

  if [[ $ships == *deb* ]]; then
    package=$release/roman_${version}_$deb.deb
    echo "-- $package"
    libc_ceiling "$package"
    package_holds deb "$package"
    dpkg-deb -x "$package" "$work/deb-$deb"
    if [ "$deb" = "$native" ]; then
      runs "$work/deb-$deb/usr/bin/roman"
      .ci/hardened.sh "$work/deb-$deb/usr/bin/roman" "$deb_build"  # the same bytes
    else
      runs "qemu-$qemu-static" -L / "$work/deb-$deb/usr/bin/roman"
    fi
    lintian_all "$package"
  fi
  if [[ $ships == *rpm* ]]; then
    package=$release/roman-$version-1.$rpm.rpm
    echo "-- $package"
    package_holds rpm "$package"
    rpm_licence "$package"
    rpmlint_strict "$package" | grep -E '^roman|errors'
    rpm --root "$work/rpm-$rpm" -i --ignorearch "$package" 2>/dev/null
    cmp "$work/rpm-$rpm/usr/bin/roman" "$root/roman"
  fi
done 3<<<"$targets"

# Planted faults, each refused by its check.
name=roman-$version-$(uname -m)-linux
file=share/doc/roman/NOTICE
mkdir -p "$work/$name/${file%/*}" && echo glibc >"$work/$name/$file"
tar -czf "$work/bad.tar.gz" --owner=1 -C "$work" "$name/$file"
refuses "names no glibc" -- notice "$work/bad.tar.gz" "$name"
refuses "not 0/0" -- holds_only "$name" "$work/bad.tar.gz" echo "$file"
touch "$work/other"
for archive in "$name" "roman-$version"; do
  gunzip -c "$release/$archive.tar.gz" >"$work/$archive.tar"
  tar -rf "$work/$archive.tar" -C "$work" --transform "s|^|$archive/|" other
  gzip "$work/$archive.tar"
done
refuses "> $name/other" -- holds_only "$name" "$work/$name.tar.gz" holds archive
refuses "> roman-$version/other" -- \
  holds_only "roman-$version" "$work/roman-$version.tar.gz" git ls-files
git clone -q . "$work/clone" && touch "$work/clone/CMakeCache.txt"
git -C "$work/clone" add -f CMakeCache.txt
refuses "tracks what .gitignore ignores" -- no_ignored "$work/clone"
refuses "is not the build in" -- same_build "$deb_build/roman" build-static
mkdir "$work/no-id" && objcopy -R .note.gnu.build-id build-static/roman "$work/no-id/roman"
refuses "Build ID none" -- same_build "$work/no-id/roman" "$work/no-id"
refuses "loads libraries" -- loads_nothing "$deb_build/roman"
refuses "no ELF file" -- loads_nothing README.md
dpkg-deb -R "$deb_build/roman_${version}_$native.deb" "$work/planted"
chmod g+w "$work/planted/usr/bin/roman"
touch "$work/planted/usr/share/doc/roman/other"
sed -i 's/libc6 (>= [0-9.]*)/libc6 (>= 2.36-1)/' "$work/planted/DEBIAN/control"
dpkg-deb -b --root-owner-group "$work/planted" "$work/planted.deb" >/dev/null
refuses non-standard-executable-perm -- lintian_all "$work/planted.deb"
refuses /usr/share/doc/roman/other -- package_holds deb "$work/planted.deb"
refuses "needs libc6 2.36-1" -- libc_ceiling "$work/planted.deb"
(cd build-static && cpack -G RPM -B "$work/planted-rpm" -D CPACK_PRE_BUILD_SCRIPTS= \
  -D CPACK_RPM_USER_FILELIST= -D CPACK_RPM_PACKAGE_LICENSE=Nonfree >/dev/null)
refuses changelog.gz -- package_holds rpm "$work/planted-rpm"/*.rpm
refuses "marks no licence" -- rpm_licence "$work/planted-rpm"/*.rpm
refuses invalid-license -- rpmlint_strict "$work/planted-rpm"/*.rpm
! compgen -G "build-static/install_record-*" || fault "cpack wrote build-static's uninstall record"
