#!/usr/bin/env bash
# Installs what running needs, builds a release build and starts Quillora.
# Arguments are passed on to the program (for example a page to open); the
# program runs in the caller's folder, so relative names mean what they say.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/scripts/install-deps.sh" run
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >/dev/null
cmake --build "$ROOT/build/release" --target quillora
exec "$ROOT/build/release/quillora" "$@"
