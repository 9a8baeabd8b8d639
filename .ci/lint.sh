#!/usr/bin/env bash
# clang-format, cppcheck, clang-tidy (with BUILD_DIR's compile commands)
# and shellcheck (the *.sh and *.bash files and .ci/run, at its warning
# level) find nothing.
# Usage: .ci/lint.sh BUILD_DIR
set -euo pipefail
sources=$(git ls-files '*.cc' '*.h')
xargs clang-format --dry-run -Werror <<<"${sources:?no sources here}"
# normalCheckLevelMaxBranches (2.11 on) notes a limit, finding nothing.
cppcheck --quiet --std=c++20 --language=c++ --library=googletest \
  --enable=warning,style,performance,portability --inline-suppr \
  --suppress=missingIncludeSystem --suppress=normalCheckLevelMaxBranches \
  --error-exitcode=1 -I src src tests fuzz
# Left out: clang-tidy's count of the warnings it filtered (a file a run,
# as clang-tidy 19 tells its progress through several).
git ls-files '*.cc' | xargs -P "$(nproc)" -n 1 clang-tidy -p "$1" --quiet \
  2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
git ls-files '*.sh' '*.bash' .ci/run | xargs shellcheck -x -S warning
echo "lint: nothing found"
