#!/usr/bin/env bash
# Makes a release of HEAD, with no uncommitted change, into DIR, new or
# empty: for each processor of targets.txt a static archive
# (roman-V-WORD-linux.tar.gz: roman, manual page, completions, LICENSE,
# README.md, NEWS.md and a NOTICE of the runtimes in it) and the packages it
# ships; the source archive; SHA256SUMS of the others. All is built from
# the source archive and dated at the release: one commit and machine give
# the same bytes, whatever the umask.
# Usage: tools/release.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
# CPack gives the .deb's members the umask's modes: 022 whatever the user's.
umask 022
export LC_ALL=C
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh" --check release
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$top"
source tools/common.sh
held=$(ls -A "$out") && [ -z "$held" ] || fault "$out is not empty:"$'\n'"$held"
release_facts
make_work
changes=$(git status --porcelain --untracked-files=no) && [ -z "$changes" ] ||
  fault "this is no git checkout, or it has uncommitted changes"

export SOURCE_DATE_EPOCH=$epoch

# Packs the files of folder $2 (in $1) into archive $3: sorted, owned by 0:0,
# dated at the release, no gzip name or time; no folders, so unpacking
# leaves the user's alone.
pack() {
  (cd "$1" && find "$2" ! -type d | LC_ALL=C sort) |
    tar -C "$1" --no-recursion -T - --format=gnu --owner=0 --group=0 \
      --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --mode=u=rwX,go=rX -cf - |
    gzip -9n >"$3"
}

echo "== roman $version ($release_date): source"
source_name=roman-$version
git archive --prefix="$source_name/" HEAD | tar -x -C "$work"
pack "$work" "$source_name" "$out/$source_name.tar.gz"
mkdir "$work/source"
tar -xzf "$out/$source_name.tar.gz" -C "$work/source"
src=$work/source/$source_name

# Builds roman for processor $1 in $work/$2, with cmake options $3...
configure() {
  local word=$1 build=$work/$2
  shift 2
  local cross=()
  [ "$word" = "$(uname -m)" ] ||
    cross=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/cross.cmake" -DROMAN_TARGET="$word")
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "${cross[@]}" "$@" >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
}

# Builds and packs the static roman for processor $1, in $work/static-$1.
static_archive() {
  local word=$1 name=roman-$version-$1-linux
  echo "== $name"
  local build=$work/static-$word stage=$work/stage/$name
  configure "$word" "static-$word" -DROMAN_STATIC=ON
  cmake --install "$build" --prefix "$stage" --strip >/dev/null
  # All under bin/ and share/; NEWS.md is the notes, not Debian's changelog.
  local doc=$stage/share/doc/roman
  rm "$doc/changelog.gz"
  cp "$src"/{LICENSE,README.md,NEWS.md} "$doc/"
  notice "$build" "$word" >"$doc/NOTICE"
  pack "$work/stage" "$name" "$out/$name.tar.gz"
}

# The runtimes linked into the static roman built in $1, for processor $2.
notice() {
  local cxx glibc gcc
  cxx=$(compiler "$1")
  glibc=$(printf '#include <features.h>\n__GLIBC__.__GLIBC_MINOR__\n' |
    "$cxx" -E -P -x c++ - | tr -d ' ' | tail -n 1)
  [[ $glibc =~ ^2\.[0-9]+$ ]] || fault "$cxx gives no glibc version: $glibc"
  gcc=$("$cxx" -dumpfullversion)
  cat <<EOF
roman $version for $2 Linux is one static program. Besides roman's own
code (MIT licence, see LICENSE), it contains parts of:

- the GNU C Library (glibc) $glibc, under the GNU Lesser General Public
  License, version 2.1 or later;
- the GCC $gcc runtime libraries (libstdc++ and libgcc), under the GNU
  General Public License, version 3, with the GCC Runtime Library
  Exception, version 3.1.

Both were linked as Debian's packages of them ship them. The source
archive of this release, roman-$version.tar.gz, builds this program
(cmake -DROMAN_STATIC=ON), so anyone can link roman against a changed
glibc, as the LGPL provides.
EOF
}

targets=$(cd "$src" && targets)
while read -r word _ _ _ deb rpm ships <&3; do
  static_archive "$word"
  if [[ $ships == *rpm* ]]; then
    echo "== roman-$version-1.$rpm.rpm"
    (cd "$work/static-$word" && cpack -G RPM >/dev/null)
    cp "$work/static-$word/roman-$version-1.$rpm.rpm" "$out/"
  fi
  [[ $ships == *deb* ]] || continue
  echo "== roman_${version}_$deb.deb"
  configure "$word" "deb-$word"
  (cd "$work/deb-$word" && cpack -G DEB >/dev/null)
  cp "$work/deb-$word/roman_${version}_$deb.deb" "$out/"
done 3<<<"$targets"

cd "$out"
sha256sum -- * >SHA256SUMS
cat SHA256SUMS
