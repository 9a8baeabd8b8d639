#!/usr/bin/env bash
# Checks a release folder: it holds the files of targets.txt and SHA256SUMS
# of the others; each package and static archive holds what it should,
# with modes and owners, and each archive the bytes it should: the source
# archive the commit's; the others, roman apart, the native build's
# install, the commit's documents and the native NOTICE, naming their
# processor. Each has its README table row. Each roman runs (an .rpm's is
# its archive's); the archives' are static, hardened and the tested builds;
# the native .deb is DEB_BUILD's, hardened. The .debs relate to libc6
# alone and pass lintian, the .rpms rpmlint --strict. --twice first makes
# DIR/first and DIR/second from two clones, under umask 022 and 002, with
# the same sums.
# Usage: .ci/release-check.sh [--twice] DIR DEB_BUILD
set -euo pipefail
export LC_ALL=C
source tools/common.sh
release_facts
make_work
export TMPDIR=$work  # where lintian leaves files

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

# wanted archive NAME|deb|rpm: MODE OWNER PATH of all such a file
# holds (a .deb's folders too; an .rpm's with flags).
wanted() {
  local files=(bin/roman share/man/man1/roman.1.gz share/bash-completion/completions/roman
    share/fish/vendor_completions.d/roman.fish share/zsh/site-functions/_roman)
  case $1 in
    archive) files+=(share/doc/roman/{LICENSE,NEWS.md,NOTICE,README.md}) ;;
    deb) files=("${files[@]/site-functions/vendor-completions}"  # Debian's zsh
      share/lintian/overrides/roman share/doc/roman/{copyright,changelog.gz}) ;;
    rpm) files+=(share/licenses/roman/LICENSE) ;;
  esac
  printf '%s\n' "${files[@]}" | sed 's|^bin/|-rwxr-xr-x &|; t; s|^|-rw-r--r-- |' | case $1 in
    archive) sed "s| | 0/0 $2/|" ;;
    deb) awk '{ path = "./usr/" $2; print $1, "root/root", path
      while (path != "./") { sub(/[^/]+\/?$/, "", path); print "drwxr-xr-x root/root", path } }' ;;
    rpm) { cat; echo "drwxr-xr-x share/licenses/roman"; } |
      sed 's| | root/root /usr/|; s|LICENSE$|& l|; s|roman.1.gz$|& d|' ;;
  esac
}
# holds_only FILE KIND [NAME]: FILE holds what wanted KIND NAME says.
holds_only() {
  local held want
  case $1 in
    *.deb) held=$(dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }') ;;
    *.rpm) held=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES} %{FILEFLAGS:fflags}\n]' "$1") ;;
    *) held=$(tar -tvzf "$1" | awk '{ print $1, $2, $6 }') ;;
  esac || fault "cannot list $1"
  held=$(sed 's/ $//' <<<"$held" | sort) want=$(wanted "${@:2}" | sort -u)
  [ "$held" = "$want" ] || fault "$1 holds others:"$'\n'"$(diff <(echo "$want") - <<<"$held")"
}
# sums FILE NAME...: FILE is the sums of the release's files NAME..., no more.
sums() {
  local want
  want=$(cd "$release" && sha256sum -- "${@:2}") || fault "cannot sum ${*:2}"
  cmp - "$1" <<<"$want" || fault "$1 is not their sums"
}
# Binary $1 is the build in folder $2, whose objects hardened.sh reads.
same_build() {
  local id
  id=$(readelf -n "$1" | sed -n 's/.*Build ID: //p')
  [ -n "$id" ] && [ "$id" = "$(readelf -n "$2/roman" | sed -n 's/.*Build ID: //p')" ] ||
    fault "$1 (Build ID ${id:-none}) is not the build in $2"
}
# The .deb $1 of architecture $2 relates to one package, the C library it
# depends on, as the README says: Debian 12, Ubuntu 22.04.
relations() {
  local want='Depends: libc6 (>= 2.35)' got
  [ "$2" != armhf ] || want='Depends: libc6 (>= 2.34)'
  got=$(dpkg-deb -f "$1" Pre-Depends Depends Recommends Suggests Enhances Breaks \
    Conflicts Replaces Provides Built-Using Static-Built-Using) && [ "$got" = "$want" ] ||
    fault "$1 has ${got:-no relationship}, not $want"
}
# same_bytes ARCHIVE FOLDER: ARCHIVE's files, but a bin/roman, are FOLDER's.
same_bytes() {
  local unpacked=$work/unpacked
  rm -rf "$unpacked" && mkdir "$unpacked" && tar -xzf "$1" -C "$unpacked" ||
    fault "cannot unpack $1"
  rm -f "$unpacked"/*/bin/roman
  diff -r "$2" "$unpacked"/* || fault "$1 holds other bytes than $2"
}
lintian_all() {
  lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental \
    "$1" 2>/dev/null
}
rpmlint_strict() { rpmlint --strict -c package/rpmlint.toml "$@"; }

ours=$( (echo "roman-$version.tar.gz"
  while read -r word _ _ _ deb rpm ships; do
    echo "roman-$version-$word-linux.tar.gz"
    [[ $ships != *deb* ]] || echo "roman_${version}_$deb.deb"
    [[ $ships != *rpm* ]] || echo "roman-$version-1.$rpm.rpm"
  done <<<"$targets") | sort)
[ "$(ls -A "$release")" = "$(sort <<<"$ours"$'\n'SHA256SUMS)" ] ||
  fault "$release holds others:"$'\n'"$(ls -A "$release")"
sums "$release/SHA256SUMS" $ours
git archive --prefix=commit/ HEAD | tar -x -C "$work"
same_bytes "$release/roman-$version.tar.gz" "$work/commit"
staged=$work/staged
cmake --install build-static --prefix "$staged" >/dev/null
rm "$staged/bin/roman" "$staged/share/doc/roman/changelog.gz" build-static/install_record-*
cp "$work"/commit/{LICENSE,README.md,NEWS.md} "$staged/share/doc/roman/"
tar -xzOf "$release/roman-$version-$(uname -m)-linux.tar.gz" --wildcards '*/NOTICE' \
  >"$staged/share/doc/roman/NOTICE"
rm -f "$deb_build"/*.deb && (cd "$deb_build" && cpack -G DEB >/dev/null)
cmp "$deb_build/roman_${version}_$native.deb" "$release/roman_${version}_$native.deb"

while read -r word uname _ qemu deb rpm ships <&3; do
  name=roman-$version-$word-linux
  package=$release/$name.tar.gz
  echo "-- $package"
  grep -qF "| \`$uname\` | \`$name.tar.gz\` |" README.md ||
    fault "README.md's table has no row for $name.tar.gz"
  holds_only "$package" archive "$name"
  sed -i "1s/ for [^ ]* Linux / for $word Linux /" "$staged/share/doc/roman/NOTICE"
  same_bytes "$package" "$staged"
  root=$work/empty-$word  # nothing but the binary: no loader, /proc, /sys or /dev
  mkdir "$root"
  tar -xzOf "$package" "$name/bin/roman" >"$root/roman"
  chmod +x "$root/roman"
  built=build-$word-static
  if [ "$word" = "$(uname -m)" ]; then built=build-static; fi
  same_build "$root/roman" "$built"
  .ci/hardened.sh "$root/roman" "$built"
  runs chroot "$root" /roman

  if [[ $ships == *deb* ]]; then
    package=$release/roman_${version}_$deb.deb
    echo "-- $package"
    relations "$package" "$deb"
    holds_only "$package" deb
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
    holds_only "$package" rpm
    rpmlint_strict "$package" | grep -E '^roman|errors'
    rpm --root "$work/rpm-$rpm" -i --ignorearch "$package" 2>/dev/null
    cmp "$work/rpm-$rpm/usr/bin/roman" "$root/roman"
  fi
done 3<<<"$targets"

# Planted faults, each refused by its check.
refuses "is not empty" SHA256SUMS -- tools/release.sh "$release"
grep -v x86_64-linux "$release/SHA256SUMS" >"$work/SHA256SUMS"
refuses "is not their sums" -- sums "$work/SHA256SUMS" $ours
refuses "cannot sum" -- sums "$release/SHA256SUMS" $ours none
name=roman-$version-riscv64-linux
tar -xzf "$release/$name.tar.gz" -C "$work"
(cd "$work/$name" && chmod 777 bin/roman && touch other && chown 1 share/doc/roman/NOTICE)
tar -czf "$work/bad.tar.gz" --numeric-owner -C "$work" "$name"
refuses "> -rwxrwxrwx 0/0 $name/bin/roman" "> -rw-r--r-- 1/0 $name/share/doc/roman/NOTICE" \
  "> -rw-r--r-- 0/0 $name/other" -- holds_only "$work/bad.tar.gz" archive "$name"
mkdir "$work/no-id" && objcopy -R .note.gnu.build-id build-static/roman "$work/no-id/roman"
refuses "Build ID none" -- same_build "$work/no-id/roman" "$work/no-id"
dpkg-deb -R "$deb_build/roman_${version}_$native.deb" "$work/planted"
chmod g+w "$work/planted/usr/bin/roman"
sed -i '/^Depends: /i Pre-Depends: libstdc++6 (>= 14)' "$work/planted/DEBIAN/control"
dpkg-deb -b --root-owner-group "$work/planted" "$work/planted.deb" >/dev/null
refuses non-standard-executable-perm -- lintian_all "$work/planted.deb"
refuses "Pre-Depends: libstdc++6 (>= 14)" -- relations "$work/planted.deb" "$native"
(cd build-static && cpack -G RPM -B "$work/planted-rpm" -D CPACK_RPM_PACKAGE_LICENSE=Nonfree >/dev/null)
refuses invalid-license -- rpmlint_strict "$work/planted-rpm"/*.rpm
! compgen -G "build-static/install_record-*" || fault "cpack wrote build-static's uninstall record"
