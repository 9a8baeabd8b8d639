#!/usr/bin/env bash
# For each processor of targets.txt but this one: GoogleTest and the static
# roman built with Debian's cross compiler, every test run under qemu,
# whose binfmt_misc entries it enables until the next boot.
# Usage: .ci/cross.sh
set -euo pipefail
source tools/common.sh
targets=$(targets)
[ -e /proc/sys/fs/binfmt_misc/register ] ||
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc

while read -r word _ triplet qemu _ <&3; do
  [ "$word" = "$(uname -m)" ] && continue
  # Debian 12 enables qemu's entries with update-binfmts, Debian 13 lists
  # them in binfmt.d; neither has one for i386 on x86_64 (whose kernel may
  # lack IA-32 support): that is qemu's own.
  if [ ! -e "/proc/sys/fs/binfmt_misc/qemu-$qemu" ] &&
     ! update-binfmts --enable "qemu-$qemu" 2>/dev/null; then
    if [ "$qemu" != i386 ]; then cat "/usr/lib/binfmt.d/qemu-$qemu.conf"
    else echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F'
    fi >/proc/sys/fs/binfmt_misc/register
  fi
  export QEMU_LD_PREFIX=/usr/$triplet ROMAN_TARGET=$word
  gtest=build-$word-gtest  # where the cross-static preset looks for it
  cmake -S /usr/src/googletest -B "$gtest/build" -DBUILD_GMOCK=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/cross.cmake" -DROMAN_TARGET="$word" \
    -DCMAKE_CXX_FLAGS=-Wno-psabi -DCMAKE_INSTALL_PREFIX="$PWD/$gtest" >/dev/null
  cmake --build "$gtest/build" --target install >/dev/null
  workflow test cross-static
done 3<<<"$targets"
