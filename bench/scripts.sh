#!/usr/bin/env bash
# Builds a release build with the benchmarks and times loading the name list
# of a script snippet library of 10,000 snippets (offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=ON >/dev/null
cmake --build build/bench --target bench_scripts -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
QT_QPA_PLATFORM=offscreen ./build/bench/bench/scripts "$work" "${1:-10000}"
