#!/usr/bin/env bash
# Builds roman afresh without libstdc++.a (Fedora without libstdc++-static):
# configure must say so and link the shared C++ runtime. A bind mount in a
# namespace hides the library from this script alone.
# Usage: .ci/no-static-libstdcxx.sh BUILD_DIR
set -euo pipefail
source tools/common.sh
make_work
build=$1
rm -rf "$build"  # configure keeps its link check's answer in the cache
library=$(g++ -print-file-name=libstdc++.a)
[[ $library == /* ]] || fault "g++ finds no libstdc++.a to hide"
folder=${library%/*}
cp -a "$folder/." "$work/"
rm "$work/libstdc++.a"
unshare -m bash -euo pipefail -c '
  mount --bind "$1" "$2"
  test ! -e "$2/libstdc++.a"
  cmake -S . -B "$3" -DBUILD_TESTING=OFF | grep -F "No static C++ runtime" ||
    { echo "configure found a static C++ runtime" >&2; exit 1; }
  cmake --build "$3" -j "$(nproc)" >/dev/null
' hide "$work" "$folder" "$build"
readelf -d "$build/roman" | grep -F 'NEEDED' | grep -F libstdc++
runs "$build/roman"
