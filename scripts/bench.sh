#!/usr/bin/env bash
# Builds the benchmarks natively (optimised, no sanitizers) and runs them.
#   scripts/bench.sh [benchmark-name-regex]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_ROOT:-$here/build}/bench
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_SANITIZE=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
for program in "$dir"/bench/*/bench_*; do
    [ -x "$program" ] || continue
    case "$(basename "$program")" in *${1:-}*) "$program" ;; esac
done
