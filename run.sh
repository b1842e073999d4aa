#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Quillora.
# Arguments are passed on to the program (for example a page to open).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >/dev/null
cmake --build build/release --target quillora
exec ./build/release/quillora "$@"
