#!/usr/bin/env bash
# Where the peak memory of the window battle is (level 12, plane 6, autoplay, seed 1, as in
# bench/perf-table.sh): the swap with the largest resident set, and what was resident then,
# mapping by mapping, in groups: the GL driver's code generator (libLLVM) and rasterizer
# (swrast_dri), the other libraries, the C library's heap, large anonymous mappings (texture
# storage in a software driver, decoded images), the rest. Also the heap in use and the
# free memory the C library held at that swap. A peak memory (VmHWM) above that resident set was
# reached inside a frame and left before its swap (a decoding buffer, say).
#
#   bench/memory-at-peak.sh [BUILD_DIR] [FRAMES] [-- extra kestrova flags]   (default build/, 2400)
#
# The mappings are copied by build/bench/libSwapTimes.so (KESTROVA_PEAK_SMAPS).
set -euo pipefail
build=build frames=2400 extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --) shift; extra=("$@"); break ;;
    *[!0-9]*) build=$1 ;;
    *) frames=$1 ;;
  esac
  shift
done
build=$(cd "$build" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1024x24" "$0" "$build" "$frames" -- "${extra[@]}"
fi
[ -x "$build/kestrova" ] && [ -f "$build/bench/libSwapTimes.so" ] || { echo "build $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
KESTROVA_SWAP_LOG="$work/swaps" KESTROVA_PEAK_SMAPS="$work/smaps" LD_PRELOAD="$build/bench/libSwapTimes.so" \
  "$build/kestrova" --data-dir "$work/data" --scene battle --level 12 --plane 6 --autoplay --seed 1 \
  --date 2024-05-01 --frames "$frames" "${extra[@]}" >/dev/null 2>&1 || true
[ -s "$work/smaps" ] || { echo "no mappings were copied" >&2; exit 1; }
awk '/peak_rss/ { printf "peak memory (VmHWM): %.1f MB\n", $2 / 1024 }' "$work/swaps"
grep peak_at "$work/swaps" | tail -1 |
  awk '{ printf "the largest resident set at a swap: %.1f MB at swap %d\nthe C library heap then: %.1f MB in use, %.1f MB more in blocks of their own (texture storage\n  of a software driver), %.1f MB free but held\n", $5 / 1024, $3, $7 / 1e6, $9 / 1e6, $11 / 1e6 }'
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : ""; next }
  /^Rss:/ { rss[name] += $2 }
  /^Anonymous:/ { anon[name] += $2 }
  END {
    for (n in rss) {
      if (n ~ /libLLVM/) { group["libLLVM code (from the file)"] += rss[n] - anon[n]; group["libLLVM relocated data"] += anon[n] }
      else if (n ~ /swrast_dri/) group["swrast_dri (the rasterizer)"] += rss[n]
      else if (n == "[heap]") group["C library heap"] += rss[n]
      else if (n ~ /^\//) group["other libraries and files (X shared memory too)"] += rss[n]
      else group["anonymous mappings and stacks"] += rss[n]
      total += rss[n]
    }
    for (g in group) printf "  %6.1f MB  %s\n", group[g] / 1024, g | "sort -rn"
    close("sort -rn")
    printf "  %6.1f MB  in all mappings\n", total / 1024
  }' "$work/smaps"
# Anonymous mappings of 1 MB and more: texture storage and decoded images in a software driver.
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : ""; next }
  /^Rss:/ && name == "" && $2 >= 1024 { big += $2; n++ }
  END { printf "  of the anonymous mappings, %d of 1 MB or more: %.1f MB\n", n, big / 1024 }' "$work/smaps"
