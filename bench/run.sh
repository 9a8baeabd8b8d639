#!/usr/bin/env bash
# Builds roman in Release, dynamic and static, and measures each build's
# bench/check.sh counts and hyperfine's whole runs against the floors (on a
# quiet machine: it runs one command, then the next).
set -euo pipefail
cd "$(dirname "$0")/.."
dynamic=build-bench/dynamic static=build-bench/static
for build in "$dynamic:OFF" "$static:ON"; do
  cmake -S . -B "${build%:*}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DROMAN_BENCH=ON -DROMAN_STATIC="${build#*:}" >/dev/null
  cmake --build "${build%:*}" -j "$(nproc)" >/dev/null
done

bench/check.sh "$dynamic/roman"
bench/check.sh --static "$static/roman"

# Whole runs against the floors and with two workers, and start-up.
compare() { hyperfine -N --style basic --warmup 100 "$@"; }
compare --runs 1000 "$dynamic/roman 0:9999" "$dynamic/bench/floor-0-9999"
compare --runs 1000 "$dynamic/roman 0:9999" "$dynamic/roman -j 2 0:9999"
compare --runs 4000 "$static/roman 3:3" "$dynamic/roman 3:3" "$static/bench/floor-3-3"
compare --runs 300 "$static/roman 0:9999" "$static/bench/floor-0-9999"
