#!/usr/bin/env bash
# Checks BINARY is a PIE with BIND_NOW (or static where the C library has
# no static PIE start-up) with RELRO; and its build in BUILD_DIR: each of
# roman's libraries calls the stack protector, libroman_cli.a a fortified
# function too (each library as a whole, as hardening-check reads a binary),
# and on x86 and AArch64 each object has the control-flow marks, and so
# does BINARY where its C library's start file has them.
# Usage: .ci/hardened.sh BINARY BUILD_DIR
set -euo pipefail
source tools/common.sh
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
calls "$build/libroman_cli.a" '__[a-z0-9_]+_chk' '__stack_chk_fail(_local)?'
calls "$build/libroman_core.a" '__stack_chk_fail(_local)?'
case $header in
  *X86-64* | *80386*) mark='x86 feature: IBT, SHSTK' ;;
  *AArch64*) mark='AArch64 feature: BTI, PAC' ;;
  *) echo "$binary: $kind, RELRO, stack protector, fortified"; exit 0 ;;
esac
notes=$(readelf -n "$build"/{libroman_{core,cli}.a,CMakeFiles/roman.dir/src/cli/main.cc.o}) ||
  fault "readelf failed"
unmarked=$(awk -v mark="$mark" '/^File: / { if (object) print object; object = $2 }
  index($0, mark) { object = "" } END { if (object) print object }' <<<"$notes")
[ -z "$unmarked" ] || fault "$binary: objects without $mark: $unmarked"
# The linker marks the binary only where all it links is, the C library's
# start file among them: a static PIE's, a static binary's or a PIE's.
start=rcrt1.o
[[ $kind != static* ]] || start=crt1.o
! grep -q INTERP <<<"$(readelf -lW "$binary")" || start=Scrt1.o
start=$(realpath "$("$(compiler "$build")" -print-file-name=$start)")
start_notes=$(readelf -n "$start") || fault "cannot read $start"
if readelf -n "$binary" | grep -qF "$mark"; then
  mark="binary $mark"
elif grep -qF "$mark" <<<"$start_notes"; then
  fault "$binary: not $mark, though its objects and $start are"
else
  mark="objects $mark; the binary is not, as $start is not"
fi
echo "$binary: $kind, RELRO, stack protector, fortified; $mark"
