#!/usr/bin/env bash
# Prints counts of a roman, failing when one is over its limit, below;
# --static for a static roman's. roman runs with PATH alone in its
# environment (valgrind adds its own), as each variable adds about 470
# instructions to its start-up; peak memory varies from run to run.
# Usage: bench/check.sh [--static] path/to/roman
set -euo pipefail
start_instructions=180000 start_calls=40
if [ "$1" = --static ]; then
  start_instructions=45000 start_calls=20
  shift
fi
roman=$1 bare=(env -i "PATH=$PATH")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# report WHAT FIGURE LIMIT [exactly]: prints them; fails the run when FIGURE
# is no number or over (or not exactly) LIMIT.
report() {
  printf '%-34s %12s   limit %s %s\n' "$1" "$2" "$3" "${4:-}"
  if ! [[ $2 =~ ^[0-9]+$ ]] || [ "$2" -gt "$3" ] ||
     { [ "${4:-}" = exactly ] && [ "$2" -ne "$3" ]; }; then
    echo "over the limit: $1" >&2
    failed=1
  fi
}
# For range $1: instructions, and calls of strace -e trace=$2 named $3.
instructions() {
  "${bare[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$roman" "$1" \
    2>&1 >/dev/null | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
calls() {
  "${bare[@]}" strace -f -c -e "trace=$2" -o "$work/strace" "$roman" "$1" >/dev/null
  awk -v name="$3" '$NF == name { print $4 }' "$work/strace"
}

report "write(2) calls, 0:9999" "$(calls 0:9999 write write)" 10000 exactly
report "instructions, 0:9999" "$(instructions 0:9999)" 2500000
"${bare[@]}" /usr/bin/time -f %M -o "$work/time" "$roman" 0:9999 >/dev/null
report "peak resident KiB, 0:9999" "$(tail -n 1 "$work/time")" 3072
report "instructions, 3:3" "$(instructions 3:3)" "$start_instructions"
report "system calls, 3:3" "$(calls 3:3 all total)" "$start_calls"
exit "$failed"
