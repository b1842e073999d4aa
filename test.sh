#!/usr/bin/env bash
# Installs what is missing (the test tools too), checks the formatting of the
# sources and which headers each folder of src/ includes, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors) and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh test

echo "== Formatierung prüfen"
mapfile -t sources < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

echo "== Include-Regeln prüfen"
./scripts/check-includes.sh

echo "== Bauen (ASan + UBSan)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_WERROR=ON >/dev/null
cmake --build build/asan

echo "== Tests"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/quillora-test-runtime-$$"
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
