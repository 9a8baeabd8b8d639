#!/bin/sh
# Checks that this Linux has what a kind of work needs: build, test, bench
# (bench/run.sh), lint (.ci/lint.sh's own tools; the build folder it reads
# needs test's), package (the .deb), release, ci (.ci/run). Silent, status 0,
# when all is there. With apt it installs what is missing (with sudo unless
# root); elsewhere it names it and dnf's, pacman's, zypper's or apk's
# command, or says lint, package, release and ci are Debian's work, status 1;
# what only some tests use is optional, but not to ci, which runs every test.
# --check installs nothing; --list names the packages it would install,
# there or not.
# Usage: tools/setup.sh [--check|--list] KIND
set -eu

mode=""
case ${1:-} in --check | --list) mode=$1; shift ;; esac

# The first package manager here, and its column below (6: none).
system="" column=6
for client in apk:5 zypper:4 pacman:3 dnf:2 apt-get:1; do
  command -v "${client%:*}" >/dev/null 2>&1 && system=${client%:*} column=${client#*:}
done

# Whether a check passes: cmd:NAME is a command on PATH, file:GLOB a file.
has() {
  case $1 in
    cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
    deb:*) dpkg-query -W -f '${Status}' "${1#deb:}" 2>/dev/null |
           grep -q ' installed$' ;;
    file:*) for found in ${1#file:}; do [ -e "$found" ] && return 0; done
            return 1 ;;
    cmake:*) command -v cmake >/dev/null 2>&1 &&  # cmake:OLDEST
           version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9.]*\).*/\1/p') &&
           [ "$(printf '%s\n%s\n' "${1#cmake:}" "$version" |
                sort -t. -k1,1n -k2,2n | head -n 1)" = "${1#cmake:}" ] ;;
    c++20)  # $CXX, or the first compiler found, as CMake takes it
      for cxx in ${CXX:-} c++ g++ clang++; do
        command -v "$cxx" >/dev/null 2>&1 || continue
        printf '#if __cplusplus < 201709L\n#error\n#endif\n' |
          "$cxx" -std=c++20 -x c++ -fsyntax-only - 2>/dev/null
        return
      done
      return 1 ;;
    gtest)  # its CMake package where find_package looks, or header and library
      for prefix in ${CMAKE_PREFIX_PATH:-} /usr/local /usr; do
        has "file:$prefix/lib*/cmake/GTest/*onfig.cmake $prefix/lib/*/cmake/GTest/*onfig.cmake
          $prefix/share/cmake/GTest/*onfig.cmake" && return 0
      done
      has file:/usr/include/gtest/gtest.h &&
        has "file:/usr/lib*/libgtest.* /usr/lib/*/libgtest.*" ;;
  esac
}

# A row a thing: the kind that needs it (make, ninja: the generator's), if
# required, its check, its name ("~" a blank), and its package for apt-get,
# dnf, pacman, zypper and apk, or one for all (its name if none).
table="
build required cmake:3.18 cmake~3.18~or~later cmake
build required c++20 a~C++20~compiler g++ gcc-c++ gcc gcc-c++ g++
make required cmd:make make
ninja required cmd:ninja ninja ninja-build ninja-build ninja ninja samurai
test required gtest GoogleTest libgtest-dev gtest-devel gtest googletest-devel gtest-dev
test optional cmd:valgrind valgrind
test optional cmd:groff groff groff-base groff groff groff groff
test optional cmd:zsh zsh
test optional cmd:fish fish
test optional file:/usr/share/bash-completion/bash_completion bash-completion
package required cmake:3.19 cmake~3.19~or~later cmake
package required cmd:dpkg-shlibdeps dpkg-shlibdeps dpkg-dev
package required cmd:lintian lintian
package required cmd:objcopy objcopy binutils
release required cmd:git git
release required cmd:rpmbuild rpmbuild rpm
counts required cmd:strace strace
counts required cmd:valgrind valgrind
counts required file:/usr/bin/time GNU~time time
bench required cmd:cc a~C~compiler gcc
bench required cmd:hyperfine hyperfine
ci required cmd:clang clang
lint required cmd:clang-tidy clang-tidy
lint required cmd:clang-format clang-format
lint required cmd:cppcheck cppcheck
lint required cmd:shellcheck shellcheck
ci required cmd:debootstrap debootstrap
ci required cmd:qemu-aarch64-static qemu-user-static
ci required cmd:update-binfmts update-binfmts binfmt-support
ci required cmd:rpmlint rpmlint
ci required file:/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a libclang-rt-dev
ci required cmd:man man man-db
ci required file:/usr/src/googletest/CMakeLists.txt googletest-sources googletest
ci required file:/usr/share/keyrings/debian-archive-keyring.gpg debian-archive-keyring
"

# need required|optional CHECK NAME PACKAGE (one kind's optional thing may
# be another's required one)
need() {
  [ "$mode" != --list ] && has "$2" && return 0
  case " $packages " in *" $4 "*) ;; *) packages="$packages $4" ;; esac
  case "$1, $required_missing, " in
    optional,*) optional_missing="$optional_missing, $3" ;;
    *", $3, "*) ;;
    *) required_missing="$required_missing, $3" ;;
  esac
}

# Checks the rows of $kinds; for a release, each processor's cross compiler
# and each .deb's C library too.
need_all() {
  required_missing="" optional_missing="" packages=""
  while read -r row_kind level check name names; do
    case " $kinds " in *" $row_kind "*)
      # shellcheck disable=SC2086
      set -- ${names:-$name}
      [ $# -gt 1 ] || set -- "$1" "$1" "$1" "$1" "$1"
      shift $((column - 1))
      [ "$kind" != ci ] || level=required
      need "$level" "$check" "$name" "${1:--}" ;;
    esac
  done <<EOF
$table
EOF
  case " $kinds " in *" release "*) ;; *) return 0 ;; esac
  while read -r word _ triplet _ deb _ ships; do
    case $word in "#"* | "$(uname -m)") continue ;; esac
    need required "cmd:$triplet-g++" "$triplet-g++" "g++-$(echo "$triplet" | tr _ -)"
    case $ships in *deb*) need required "deb:libc6:$deb" "libc6:$deb" "libc6:$deb" ;; esac
  done <"$(dirname "$0")/../cmake/targets.txt"
}

kind=${1:-}
case $kind in
  build | test | package) kinds="build $kind" ;;
  bench) kinds="build counts bench" ;;
  lint) kinds=lint ;;
  release) kinds="build package release" ;;
  ci) kinds="build test package release counts lint ci ninja" ;;
  *) echo "usage: $0 [--check|--list] build|test|package|release|bench|lint|ci" >&2; exit 2 ;;
esac
case $kind:${CMAKE_GENERATOR:-} in
  lint:*) ;;
  *:Ninja*) kinds="$kinds ninja" ;;
  *) kinds="$kinds make" ;;
esac
need_all
[ "$mode" != --list ] || { echo "${packages# }" | tr ' ' '\n'; exit 0; }
[ -z "$required_missing$optional_missing" ] && exit 0

missing() { echo "$0: missing: $(echo "${required_missing#, }" | tr '~' ' ')."; }

if [ "$mode" = --check ]; then
  [ -z "$required_missing" ] && exit 0
  { missing; echo "Run tools/setup.sh $kind to install it."; } >&2
  exit 1
fi

if [ "$system" != apt-get ]; then
  [ -z "$required_missing" ] && exit 0
  case $system in
    dnf) install="sudo dnf install$packages" ;;
    pacman) install="sudo pacman -S --needed$packages" ;;
    zypper) install="sudo zypper install$packages" ;;
    apk) install="sudo apk add$packages" ;;
    *) install="this system's package manager" ;;
  esac
  case $kind in lint | package | release | ci)
    install="apt-get on Debian or Ubuntu, where $kind work is done" ;; esac
  { missing; echo "Install it with: $install"; } >&2
  exit 1
fi

as_root=""
[ "$(id -u)" -eq 0 ] || as_root=sudo
if [ -n "$as_root" ] && ! command -v sudo >/dev/null 2>&1; then
  echo "$0: needs root or sudo to install:$packages" >&2
  exit 1
fi
echo "Installing:$packages"
# libc6:arm64 and the like come through multiarch.
for arch in $(printf '%s\n' $packages | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
  $as_root dpkg --add-architecture "$arch"
done
# A source apt cannot read (a stale third-party one) is no reason to stop.
if ! unread=$($as_root apt-get update -qq 2>&1 >/dev/null); then
  echo "$0: warning: apt-get update could not read every source:" >&2
fi
printf '%s\n' "$unread" | grep '^[EW]: ' | grep -v 'index files failed' >&2 || true
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends $packages >/dev/null ||
  { echo "$0: apt-get could not install:$packages" >&2; exit 1; }

# Installed is not always enough (an apt with only an older CMake).
need_all
[ -z "$required_missing" ] || { missing >&2; exit 1; }
