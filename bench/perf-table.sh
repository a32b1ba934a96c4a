#!/usr/bin/env bash
# Prints the performance figures of one build, as the performance issue lists them:
#   - action cost: time per action of 10 000 / 20 000 / 40 000 sprites with a move and a fade
#     (EngineBench, median of 5 repetitions);
#   - a window battle (level 12, plane 6, autoplay, seed 1) under Xvfb with Mesa's llvmpipe:
#     CPU per frame of the whole process (all threads) paced at 60 Hz and unpaced (--fast),
#     counted from the 300th frame on; the intervals between buffer swaps (p50, p99, max, and
#     how many exceed 33 ms after the first second); peak resident memory;
#   - start to the first frame: from just before exec to the first buffer swap, opening at the
#     splash and straight into the battle (median of 3), and a headless run of one step; the
#     first frame and peak memory of the window host showing an empty scene (the GL driver's
#     floor under both window figures);
#   - sprite throughput against SDL_Renderer, in interleaved runs (SpriteBench), and the draw
#     calls and fill of a battle-like scene and of the game's own level-12 battle frame.
# Swaps are timed by the preloaded build/bench/libSwapTimes.so.
#
#   bench/perf-table.sh [BUILD_DIR] [--quick]    (default build/; --quick: shorter runs, no SpriteBench)
#
# The instructions per simulation step are counted by valgrind: bench/step-instructions.sh; where
# the peak memory is, mapping by mapping: bench/memory-at-peak.sh.
set -euo pipefail
build=build quick=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    *) build=$arg ;;
  esac
done
build=$(cd "$build" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1024x24" "$0" "$build" $([ $quick = 1 ] && echo --quick)
fi
bin=$build/kestrova shim=$build/bench/libSwapTimes.so
[ -x "$bin" ] && [ -f "$shim" ] && [ -x "$build/bench/EmptyWindow" ] ||
  { echo "build $build first (kestrova, bench/libSwapTimes.so, bench/EmptyWindow)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=2400
[ $quick = 1 ] && frames=900
battle=(--scene battle --level 12 --plane 6 --autoplay --seed 1 --date 2024-05-01)

# Runs the game in the window with the swap log; prints the nanosecond time taken before exec.
window_run() { # name args...
  local name=$1
  shift
  mkdir -p "$work/$name.data"
  local t0
  t0=$(date +%s%N)
  KESTROVA_SWAP_LOG="$work/$name.swaps" LD_PRELOAD="$shim" "$bin" --data-dir "$work/$name.data" "$@" \
    >"$work/$name.out" 2>&1 || true
  echo "$t0" >"$work/$name.t0"
}

# Frame statistics of a swap log: CPU ms per frame from the 300th swap, interval percentiles.
frame_stats() { # log
  local swaps
  swaps=$(grep -vc peak_rss "$1")
  grep -v peak_rss "$1" | awk -v n="$swaps" '
    NR == (n > 600 ? 300 : 1) { wall0 = $1; cpu0 = $2; from = NR }
    END { printf "%.2f ms CPU per frame over %d frames", ($2 - cpu0) / 1e6 / (NR - from), NR - from }'
  # intervals in ms, the first second's apart: "all" sorted, then the worst after the first second
  grep -v peak_rss "$1" | awk 'NR > 1 { d = ($1 - prev) / 1e6; print d, NR } { prev = $1 }' >"$work/gaps"
  sort -n "$work/gaps" | awk '{ g[NR] = $1 } END { printf "; intervals p50 %.2f, p99 %.2f", g[int(NR * 0.5)], g[int(NR * 0.99)] }'
  awk '$2 > 60 { if ($1 > worst) { worst = $1; at = $2 } if ($1 > 33) over++ }
       END { printf ", max after the first second %.1f ms (frame %d), %d over 33 ms\n", worst, at, over }' "$work/gaps"
}
first_frame_ms() { # name
  awk -v t0="$(cat "$work/$1.t0")" 'NR == 1 { printf "%.0f", ($1 - t0) / 1e6 }' "$work/$1.swaps"
}
median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
median5() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

echo "== action cost (EngineBench, median of 5)"
"$build/bench/EngineBench" --benchmark_filter=MoveAndFade --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { sub("BM_StepSpritesMoveAndFade/", ""); sub("_median", " sprites:"); print "  " $1, $2, $3, $4 " per step,", $NF }'

echo "== window battle, level 12, plane 6, autoplay ($frames frames)"
window_run paced "${battle[@]}" --frames "$frames"
echo "  paced at 60 Hz: $(frame_stats "$work/paced.swaps")"
echo "  peak memory: $(awk '/peak_rss/ { printf "%.1f MB", $2 / 1024 }' "$work/paced.swaps")"
window_run fast "${battle[@]}" --frames "$frames" --fast
echo "  unpaced (--fast): $(frame_stats "$work/fast.swaps")"

echo "== start to the first frame (median of 3)"
splash=() straight=()
for i in 1 2 3; do
  window_run "splash$i" --frames 20 --seed 1
  splash+=("$(first_frame_ms "splash$i")")
  window_run "straight$i" "${battle[@]}" --frames 20
  straight+=("$(first_frame_ms "straight$i")")
done
echo "  at the splash: $(median3 "${splash[@]}") ms (${splash[*]}); straight into the battle: $(median3 "${straight[@]}") ms (${straight[*]})"
# The same measures of the window host showing an empty scene: what the GL driver and the
# window cost before the game draws or loads anything.
empty_first=() empty_peak=()
for i in 1 2 3; do
  t0=$(date +%s%N)
  KESTROVA_SWAP_LOG="$work/empty$i.swaps" LD_PRELOAD="$shim" "$build/bench/EmptyWindow" >/dev/null 2>&1 || true
  echo "$t0" >"$work/empty$i.t0"
  empty_first+=("$(first_frame_ms "empty$i")")
  empty_peak+=("$(awk '/peak_rss/ { printf "%.1f", $2 / 1024 }' "$work/empty$i.swaps")")
done
echo "  an empty window (bench/EmptyWindow): first frame $(median3 "${empty_first[@]}") ms (${empty_first[*]}), peak memory $(median3 "${empty_peak[@]}") MB (${empty_peak[*]})"
mkdir -p "$work/headless.data"
t0=$(date +%s%N)
"$bin" --headless --frames 1 --data-dir "$work/headless.data" >/dev/null 2>&1 || true
echo "  headless, start to exit after one step: $(( ($(date +%s%N) - t0) / 1000000 )) ms"

if [ $quick = 0 ]; then
  # Engine and SDL_Renderer in turn, five pairs a size; the ratio of each pair, then the median,
  # so that the machine's drift between runs does not tilt it.
  echo "== sprites against SDL_Renderer, interleaved runs (SpriteBench; SDL ms / engine ms, median of 5 pairs)"
  sprite_ms() { # benchmark size
    "$build/bench/SpriteBench" --benchmark_filter="$1/$2/" --benchmark_min_time=1 2>/dev/null |
      awk -v name="$1/$2" 'index($1, name) == 1 { print $2 }'
  }
  for n in 1000 5000 20000; do
    ratios=() pairs=()
    for i in 1 2 3 4 5; do
      e=$(sprite_ms BM_EngineSprites "$n") s=$(sprite_ms BM_SdlRendererSprites "$n")
      ratios+=("$(awk -v e="$e" -v s="$s" 'BEGIN { printf "%.2f", s / e }')")
      pairs+=("$e/$s")
    done
    echo "  $n sprites: $(median5 "${ratios[@]}") (engine/SDL ms: ${pairs[*]})"
  done
  "$build/bench/SpriteBench" --benchmark_filter='BM_Battle' 2>/dev/null | sed -n '/^battle-like/,$p' | sed 's/^/  /'
fi
