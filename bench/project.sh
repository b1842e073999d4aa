#!/usr/bin/env bash
# Builds a release build with the benchmarks and runs the project window
# benchmark (10,000 files), under a virtual X server when one is available,
# otherwise offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=ON >/dev/null
cmake --build build/bench --target bench_project -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench/project "$work"
else
  QT_QPA_PLATFORM=offscreen ./build/bench/bench/project "$work"
fi
