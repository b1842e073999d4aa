#!/usr/bin/env bash
# Measures, under Xvfb, the time from starting the release build until its
# main window is mapped, side by side with a bare Qt window program built
# here (the toolkit's floor). Prints both medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${RUNS:-31}"
out=bench/out/startup
if [ "${1:-}" != "--inner" ]; then
./scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' libx11-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq libx11-dev
fi
mkdir -p "$out"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >/dev/null
cmake --build build/release --target quillora >/dev/null
gcc -O2 -o "$out/mapwatch" bench/startup/mapwatch.c -lX11
g++ -O2 -std=c++20 -fPIC -o "$out/minimal" bench/startup/minimal.cpp \
  $(pkg-config --cflags --libs Qt6Widgets)

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inner
fi

export QUILLORA_HOME="$out/home"
median() { sort -n | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }

measure() {
  # Interleaved, so that a busy moment of the machine hits all three alike.
  : > "$out/minimal.txt"; : > "$out/text.txt"; : > "$out/quillora.txt"
  for _ in $(seq "$RUNS"); do
    "$out/mapwatch" "Minimal Qt" "$out/minimal" >> "$out/minimal.txt"
    "$out/mapwatch" "Minimal Qt" "$out/minimal" --text >> "$out/text.txt"
    "$out/mapwatch" "Ostrel Quillora  V2.0 Pro" ./build/release/quillora >> "$out/quillora.txt" 2>/dev/null
  done
  q=$(median < "$out/quillora.txt")
  m=$(median < "$out/minimal.txt")
  t=$(median < "$out/text.txt")
  printf "runs: %s\n" "$RUNS"
  printf "bare Qt window, empty       median: %8.1f ms\n" "$m"
  printf "bare Qt window, one label   median: %8.1f ms\n" "$t"
  printf "quillora main window        median: %8.1f ms\n" "$q"
  awk -v q="$q" -v m="$m" -v t="$t" 'BEGIN {
    printf "ratio quillora / empty window: %.2f\n", q / m
    printf "ratio quillora / window with text: %.2f (budget <= 1.5; <= 1.3 before the assistants)\n", q / t }'
  # The fastest runs, which a busy machine disturbs least.
  qm=$(sort -n "$out/quillora.txt" | head -1)
  tm=$(sort -n "$out/text.txt" | head -1)
  awk -v q="$qm" -v t="$tm" 'BEGIN {
    printf "fastest runs: quillora %.1f ms, window with text %.1f ms, ratio %.2f\n", q, t, q / t }'
}
measure
