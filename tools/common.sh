# shellcheck shell=bash disable=SC2034  # callers read its variables
# What release.sh and CI share; sourced at the top of the tree, it only
# defines. Helpers test each step: bash drops set -e in a function called
# from if, || or &&.

# Says what is wrong, as the calling script, and fails.
fault() { echo "${0##*/}: $*" >&2; exit 1; }

# Sets version (of project()), release_date (its NEWS.md heading), epoch.
release_facts() {
  version=$(sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
  [ -n "$version" ] || fault "CMakeLists.txt's project() has no VERSION line"
  release_date=$(sed -n "s/^## $version (\([0-9-]*\))\$/\1/p" NEWS.md)
  [ -n "$release_date" ] || fault "NEWS.md has no entry for $version"
  epoch=$(date -u -d "$release_date" +%s) || fault "date cannot read $release_date"
}

# Makes $work, a folder removed on exit, after running shell code $1.
make_work() {
  work=$(mktemp -d) || fault "mktemp cannot make a folder"
  trap "${1:+$1; }"'rm -rf "$work"' EXIT
}

targets() { grep -v '^#' cmake/targets.txt; }

# The C++ compiler that build folder $1 was configured with.
compiler() { sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$1/CMakeCache.txt"; }

# README.md's first block fenced as $2 after the first line holding $1.
readme_block() {
  local block
  block=$(awk -v start="$1" -v fence="\`\`\`$2" '
    index($0, start) > 0 { found = 1 }
    found && $0 == fence { inside = 1; next }
    inside && /^```$/ { exit }
    inside' README.md)
  [ -n "$block" ] || fault "README.md has no $2 block after '$1'"
  printf '%s\n' "$block"
}

# logged LOG COMMAND...: runs COMMAND into LOG, printed if it fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; fault "failed: $*"; }
}

# CTest's summary in the log $1: every test ran, and passed.
summary() {
  ! grep -F 'The following tests did not run:' "$1" || fault "$1: tests did not run"
  grep -E '^100% tests passed, 0 tests failed out of [0-9]+$' "$1" ||
    fault "$1 has no CTest summary of every test passing"
}

# refuses TEXT... -- COMMAND...: COMMAND, a check, fails saying each TEXT.
refuses() {
  local texts=() said status=0 text
  while [ "$1" != -- ]; do texts+=("$1"); shift; done
  shift
  said=$("$@" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fault "$* passes:"$'\n'"$said"
  for text in "${texts[@]}"; do
    grep -qF -- "$text" <<<"$said" || fault "$* does not say $text:"$'\n'"$said"
  done
  echo "refused, status $status: $*: $(grep -F -- "${texts[0]}" <<<"$said" | head -n 1)"
}

# workflow build|test NAME: configures and builds preset NAME and, for test,
# runs its tests, into build-NAME.log (build-NAME-$ROMAN_TARGET.log where
# that is set); prints the tests configure names as skipped, and CTest's
# summary.
workflow() {
  local log=build-$2${ROMAN_TARGET:+-$ROMAN_TARGET}.log
  logged "$log" bash -c 'cmake --preset "$2" && cmake --build --preset "$2" &&
    if [ "$1" != build ]; then ctest --preset "$2"; fi' workflow "$@"
  grep -F 'Tests skipped' "$log" || true
  if [ "$1" != build ]; then summary "$log"; else echo "$2: built"; fi
}

# calls FILE REGEX...: object or archive FILE calls a function whose whole
# name each extended REGEX matches; nm reads every member.
calls() {
  local called regex
  called=$(nm -u "$1" 2>&1) && ! grep '^nm: ' <<<"$called" || fault "nm cannot read $1"
  for regex in "${@:2}"; do
    grep -Eq " $regex\$" <<<"$called" || fault "$1 calls no $regex"
  done
}

# runs COMMAND...: a roman prints 1990:1994, and 0:9999 with one worker and
# two as the end-to-end tests prove it, a full device's error and a bad
# call's message, each with its status.
runs() {
  local workers
  [ "$("$@" 1990:1994 2>&1; echo "status $?")" = \
    $'MCMXC\nMCMXCI\nMCMXCII\nMCMXCIII\nMCMXCIV\nstatus 0' ] || fault "$* 1990:1994"
  for workers in 1 2; do
    [ "$({ "$@" -j "$workers" 0:9999 2>&1; echo "status $?"; } | sha256sum)" = \
      "7fb9ec7dd038d8e4c6f3fbb4f6b2cc0625820026730ee22bf0b34c3ffeaf83e3  -" ] ||
      fault "$* -j $workers 0:9999"
  done
  [ "$("$@" 1:10 2>&1 >/dev/full; echo "status $?")" = \
    $'Write error, exiting: No space left on device\nstatus 1' ] || fault "$* 1:10 >/dev/full"
  [ "$("$@" 2>&1; echo "status $?")" = $'Bad Call, exiting: Success\nstatus 0' ] ||
    fault "$* with no range"
  echo "$*: runs as expected"
}
