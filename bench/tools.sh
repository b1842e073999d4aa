#!/usr/bin/env bash
# Throughput and peak memory of the batch tools, next to `cat` (the page
# cache floor) and the Debian programs a user would otherwise pick, on a
# page like real documentation pages; then the doctor, mails and links (and
# convert) on a tag-dense page (markup on every line, many <A HREF>s, a third
# of them longer than 51 characters, umlauts). The peers:
#   convert  - recode latin1..html
#   doctor   - tidy -q -e
#   mails    - lynx -dump -listonly -force_html
#   links    - lynx -dump -listonly -force_html
#   txt2html - txt2html (Perl)
# The peers are much slower, and tidy and lynx slow down more than linearly
# with the size of the page, so they run on a smaller page made the same way
# (RECODE_MB, TIDY_MB, LYNX_MB, TXT_PEER_MB); MB/s is per input size, so the
# figures compare (and favour the peers). Outputs are written to bench/out,
# standard output goes to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/bench/out
PAGE_MB=${PAGE_MB:-200}
RECODE_MB=${RECODE_MB:-20}
TIDY_MB=${TIDY_MB:-1}
LYNX_MB=${LYNX_MB:-1}
TXT_PEER_MB=${TXT_PEER_MB:-1}
RUNS=${RUNS:-3}
mkdir -p "$OUT"

# --- peers -----------------------------------------------------------------
missing=()
for pair in recode:recode tidy:tidy lynx:lynx txt2html:txt2html; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "== Installiere ${missing[*]}"
  $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
    { $SUDO apt-get update -qq >/dev/null && $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null; }
fi

# --- build -----------------------------------------------------------------
echo "== Release-Build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >/dev/null
cmake --build build/release --target quillora >/dev/null
Q=$ROOT/build/release/quillora

# --- inputs ----------------------------------------------------------------
[ -s "$OUT/page.htm" ] && [ "$(stat -c %s "$OUT/page.htm")" -ge $((PAGE_MB * 1048576)) ] ||
  python3 bench/gen.py page "$OUT/page.htm" "$PAGE_MB"
[ -s "$OUT/page-utf8.htm" ] && [ "$(stat -c %s "$OUT/page-utf8.htm")" -ge $((PAGE_MB * 1048576)) ] ||
  python3 bench/gen.py page-utf8 "$OUT/page-utf8.htm" "$PAGE_MB"
[ -s "$OUT/dense.htm" ] && [ "$(stat -c %s "$OUT/dense.htm")" -ge $((PAGE_MB * 1048576)) ] ||
  python3 bench/gen.py dense "$OUT/dense.htm" "$PAGE_MB"
[ -s "$OUT/text.txt" ] && [ "$(stat -c %s "$OUT/text.txt")" -ge $((PAGE_MB * 1048576)) ] ||
  python3 bench/gen.py text "$OUT/text.txt" "$PAGE_MB"
python3 bench/gen.py page "$OUT/page-recode.htm" "$RECODE_MB"
python3 bench/gen.py page "$OUT/page-tidy.htm" "$TIDY_MB"
python3 bench/gen.py page "$OUT/page-lynx.htm" "$LYNX_MB"
python3 bench/gen.py text "$OUT/text-perl.txt" "$TXT_PEER_MB"

# --- measuring -------------------------------------------------------------
# measure FILE CMD... : best wall time of RUNS runs and the peak RSS of that
# run; prints "MB/s RSS-MB".
measure() {
  local file=$1
  shift
  local size best="" rss=0
  size=$(stat -c %s "$file")
  cat "$file" >/dev/null
  for _ in $(seq "$RUNS"); do
    local t0 t1 ns
    # Fresh outputs: replacing a file makes ext4 flush the new one at once,
    # which would measure the disk rather than the program (peers alike).
    rm -f "$OUT"/*.out.htm
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$OUT/rss.txt" "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    ns=$((t1 - t0))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then
      best=$ns
      rss=$(tail -1 "$OUT/rss.txt")
    fi
  done
  awk -v s="$size" -v ns="$best" -v kb="$rss" 'BEGIN { printf "%.2f %.1f\n", s / 1048576 / (ns / 1e9), kb / 1024 }'
}

export QUILLORA_DATETIME=01.01.2000,00:00:00
P=$OUT/page.htm
UP=$OUT/page-utf8.htm
DP=$OUT/dense.htm
T=$OUT/text.txt
rm -f "$OUT"/*.out.htm "$OUT/TXT2HTM.HTM" "$OUT"/p1.htm "$OUT"/p2.htm "$OUT/page-small.htm" "$OUT/text-small.txt"

echo "== Messe (beste von $RUNS Läufen)"
read -r cat_page cat_rss < <(measure "$P" cat "$P")
read -r cat_text _ < <(measure "$T" cat "$T")
read -r cat_dense _ < <(measure "$DP" cat "$DP")

row() { # name input-MB q-MB/s q-RSS peer peer-MB peer-MB/s peer-RSS
  awk -v n="$1" -v mb="$2" -v q="$3" -v qr="$4" -v p="$5" -v pmb="$6" -v pq="$7" -v pr="$8" \
    'BEGIN { printf "| %-8s | %5d | %7.0f | %6.1f | %-34s | %4d | %7.2f | %7.1f | %7.0fx |\n", n, mb, q, qr, p, pmb, pq, pr, q / pq }'
}

read -r q1 r1 < <(measure "$P" "$Q" convert "$P" "$OUT/conv.out.htm")
read -r u1 v1 < <(measure "$UP" "$Q" convert "$UP" "$OUT/uconv.out.htm")
read -r p1 s1 < <(measure "$OUT/page-recode.htm" sh -c "recode latin1..html < '$OUT/page-recode.htm' > '$OUT/recode.out.htm'")
read -r q2 r2 < <(measure "$P" "$Q" doctor "$P")
read -r p2 s2 < <(measure "$OUT/page-tidy.htm" tidy -q -e "$OUT/page-tidy.htm")
read -r q3 r3 < <(measure "$P" "$Q" mails "$P" "$OUT/mails.out.htm")
read -r p3 s3 < <(measure "$OUT/page-lynx.htm" lynx -dump -listonly -force_html "$OUT/page-lynx.htm")
read -r q4 r4 < <(measure "$P" "$Q" links "$P" "$OUT/links.out.htm")
read -r q5 r5 < <(measure "$T" "$Q" txt2html "$T" "$OUT/txt.out.htm")
read -r p5 s5 < <(measure "$OUT/text-perl.txt" sh -c "txt2html < '$OUT/text-perl.txt' > '$OUT/perl.out.htm'")
read -r d1 e1 < <(measure "$DP" "$Q" convert "$DP" "$OUT/dconv.out.htm")
read -r d2 e2 < <(measure "$DP" "$Q" doctor "$DP")
read -r d3 e3 < <(measure "$DP" "$Q" mails "$DP" "$OUT/dmails.out.htm")
read -r d4 e4 < <(measure "$DP" "$Q" links "$DP" "$OUT/dlinks.out.htm")

echo
echo "cat (page-cache floor): page $cat_page MB/s, text $cat_text MB/s, dense page $cat_dense MB/s, RSS $cat_rss MB"
echo
echo "| Befehl   | MB    | MB/s    | RSS MB | Vergleich                          | MB   | MB/s    | RSS MB  | Faktor   |"
echo "|----------|-------|---------|--------|------------------------------------|------|---------|---------|----------|"
row convert "$PAGE_MB" "$q1" "$r1" "recode latin1..html" "$RECODE_MB" "$p1" "$s1"
row doctor "$PAGE_MB" "$q2" "$r2" "tidy -q -e" "$TIDY_MB" "$p2" "$s2"
row mails "$PAGE_MB" "$q3" "$r3" "lynx -dump -listonly -force_html" "$LYNX_MB" "$p3" "$s3"
row links "$PAGE_MB" "$q4" "$r4" "lynx -dump -listonly -force_html" "$LYNX_MB" "$p3" "$s3"
row txt2html "$PAGE_MB" "$q5" "$r5" "txt2html (Perl)" "$TXT_PEER_MB" "$p5" "$s5"

echo
echo "Die Seite in UTF-8 ($PAGE_MB MB), convert:"
echo
echo "| Kodierung    | MB/s    | RSS MB |"
echo "|--------------|---------|--------|"
printf "| %-12s | %7.0f | %6.1f |\n" "Windows-1252" "$q1" "$r1"
printf "| %-12s | %7.0f | %6.1f |\n" "UTF-8" "$u1" "$v1"

echo
echo "Tag-dichte Seite ($PAGE_MB MB):"
echo
echo "| Befehl   | MB/s    | RSS MB |"
echo "|----------|---------|--------|"
for r in "convert $d1 $e1" "doctor $d2 $e2" "mails $d3 $e3" "links $d4 $e4"; do
  set -- $r
  printf "| %-8s | %7.0f | %6.1f |\n" "$1" "$2" "$3"
done
