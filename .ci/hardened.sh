#!/usr/bin/env bash
# Checks BINARY is a PIE with BIND_NOW (or static where the C library has
# no static PIE start-up) with RELRO; and its build in BUILD_DIR: roman's own
# objects call the stack protector, libroman_cli.a a fortified function, and
# on x86 and AArch64 each has the control-flow marks. --refusals shows it
# refusing a static roman built without Debian's flags, and a non-PIE one.
# Usage: .ci/hardened.sh BINARY BUILD_DIR
#        .ci/hardened.sh --refusals BUILD_DIR
set -euo pipefail
source tools/common.sh
main=CMakeFiles/roman.dir/src/cli/main.cc.o
if [ "$1" = --refusals ]; then
  build=$2
  rm -rf "$build"
  cmake -S . -B "$build" -DBUILD_TESTING=OFF -DROMAN_STATIC=ON -DROMAN_HARDEN=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,now >/dev/null
  cmake --build "$build" --target roman >/dev/null
  refuses "no stack protector" "no fortified call" -- "$0" "$build/roman" "$build"
  "$(compiler "$build")" -no-pie -o "$build/roman-no-pie" "$build/$main" \
    "$build/libroman_cli.a" "$build/libroman_core.a"
  refuses "dynamic, not PIE" -- "$0" "$build/roman-no-pie" "$build"
  exit
fi
binary=$1 build=$2
header=$(readelf -h "$binary")
if grep -q 'EXEC (Executable' <<<"$header"; then
  ! grep -q INTERP <<<"$(readelf -lW "$binary")" || fault "$binary: dynamic, not PIE"
  [[ $("$(compiler "$build")" -print-file-name=rcrt1.o) == rcrt1.o ]] ||
    fault "$binary: static, not PIE, though it could be"
  kind="static (no static PIE here)"
else
  grep -q 'DYN (Position-Independent' <<<"$header" || fault "$binary: not PIE"
  grep -q 'FLAGS.*BIND_NOW' <<<"$(readelf -d "$binary")" || fault "$binary: no BIND_NOW"
  kind="PIE, BIND_NOW"
fi
grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fault "$binary: no RELRO segment"
ours=("$build"/{libroman_core.a,libroman_cli.a,$main}) lacks=""
grep -Eq ' __stack_chk_fail(_local)?$' <<<"$(nm -u "${ours[@]}")" || lacks+=", no stack protector"
grep -Eq ' __[a-z0-9_]+_chk$' <<<"$(nm -u "$build/libroman_cli.a")" || lacks+=", no fortified call"
[ -z "$lacks" ] || fault "$binary: roman's code has${lacks#,}"
case $header in
  *X86-64* | *80386*) mark='x86 feature: IBT, SHSTK' ;;
  *AArch64*) mark='AArch64 feature: BTI, PAC' ;;
  *) echo "$binary: $kind, RELRO, stack protector, fortified"; exit 0 ;;
esac
for object in "${ours[@]}"; do
  objects=1
  [[ $object == *.a ]] && objects=$(ar t "$object" | wc -l)
  marked=$(readelf -n "$object" | grep -c "$mark" || true)
  [ "$marked" -eq "$objects" ] ||
    fault "$binary: $object: $marked of $objects objects have $mark"
done
echo "$binary: $kind, RELRO, stack protector, fortified; objects $mark"
