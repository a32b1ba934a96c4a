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
#     calls and fill of a battle-like scene and of the game's own level-12 battle frame;
#   - the comparison game, Debian's chromium-bsu (bench/install-bench-deps.sh installs it), run
#     in the same Xvfb with the same swap-time library: its first level, entered from its main
#     menu's "new game" (Return after the 60th swap) and flown with the fire key (space) held
#     and the ship where it starts, 1800 swaps in its default 800x600 window with sound off, its
#     CPU per frame counted from the 300th swap like the game's (by the 1800th its ship still
#     flies: the game over comes later); its peak memory over that run;
#     its first frame (its main menu) from just before exec. Its runs alternate with the paced
#     window battle's, three pairs (one with --quick), and the ratios are the medians of the
#     pairs';
#   - memory, each in the window with --fast (the peak does not depend on pacing): a whole
#     level-1 battle and a whole level-12 battle (plane 6, autoplay, seed 1, to the result
#     panel: about 5 200 and 14 400 frames), their peaks and difference; a whole campaign from a
#     fresh profile (--campaign, seed 1: every screen and all twelve levels, about 120 000
#     frames; left out with --quick), its peak; the three run at once, after the CPU figures;
#   - the size of the generated assets (build/assets, bytes of the files);
#   - every screen between battles and every overlay, idle (bench/idle-screens.sh): its CPU per
#     frame paced at 60 Hz and the screens of pixels its frames fill, against the paced battle's
#     CPU (the median of the pairs above) and two screens.
# Every figure that has a goal prints it beside it. MB are 2^20 bytes. Swaps are timed by the
# preloaded build/bench/libSwapTimes.so.
#
#   bench/perf-table.sh [BUILD_DIR] [--quick]    (default build/; --quick: shorter runs, no SpriteBench,
#                                                 no campaign)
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
"$(dirname "$0")/install-bench-deps.sh"
bsu=/usr/games/chromium-bsu
[ -x "$bsu" ] || { echo "no $bsu: run bench/install-bench-deps.sh" >&2; exit 2; }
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

# Frame statistics of a swap log: CPU ms per frame from the 300th swap, interval percentiles;
# with "paced", the pacing goal beside them.
frame_stats() { # log [paced]
  local swaps
  swaps=$(grep -vc peak_rss "$1")
  grep -v peak_rss "$1" | awk -v n="$swaps" '
    NR == (n > 600 ? 300 : 1) { wall0 = $1; cpu0 = $2; from = NR }
    END { printf "%.2f ms CPU per frame over %d frames", ($2 - cpu0) / 1e6 / (NR - from), NR - from }'
  # intervals in ms, the first second's apart: "all" sorted, then the worst after the first second
  grep -v peak_rss "$1" | awk 'NR > 1 { d = ($1 - prev) / 1e6; print d, NR } { prev = $1 }' >"$work/gaps"
  sort -n "$work/gaps" | awk '{ g[NR] = $1 } END { printf "; intervals p50 %.2f, p99 %.2f", g[int(NR * 0.5)], g[int(NR * 0.99)] }'
  awk -v paced="${2:-}" '$2 > 60 { if ($1 > worst) { worst = $1; at = $2 } if ($1 > 33) over++ }
       END { printf ", max after the first second %.1f ms (frame %d), %d over 33 ms", worst, at, over
             if (paced) printf "   goal none over 33 ms: %s", over ? "NOT met" : "met"
             print "" }' "$work/gaps"
}
first_frame_ms() { # name
  awk -v t0="$(cat "$work/$1.t0")" 'NR == 1 { printf "%.0f", ($1 - t0) / 1e6 }' "$work/$1.swaps"
}
# CPU ms per frame of a swap log from its 300th swap on (from the first in a short one).
cpu_per_frame() { # log
  grep -v peak "$1" | awk '{ n++; wall[n] = $1; cpu[n] = $2 } END { from = n > 600 ? 300 : 1; printf "%.2f", (cpu[n] - cpu[from]) / 1e6 / (n - from) }'
}
peak_mb() { awk '/peak_rss/ { printf "%.1f", $2 / 1024 }' "$1"; }
# The median of any number of figures (the lower middle of an even count).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# "met" or "NOT met" for `figure OP goal`.
verdict() { # figure op goal
  awk -v f="$1" -v g="$3" -v op="$2" 'BEGIN { ok = op == "<=" ? f <= g : f >= g; print ok ? "met" : "NOT met" }'
}
# The comparison game, as the header says; the swaps go to $work/NAME.swaps.
bsu_run() { # name swaps
  mkdir -p "$work/$1.home"
  local t0
  t0=$(date +%s%N)
  HOME="$work/$1.home" KESTROVA_SWAP_LOG="$work/$1.swaps" KESTROVA_SWAP_LIMIT="$2" \
    KESTROVA_SWAP_KEYS="60:Return 62:-Return 120:space" LD_PRELOAD="$shim" "$bsu" -w -na \
    >"$work/$1.out" 2>&1 || true
  echo "$t0" >"$work/$1.t0"
}
median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
median5() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

echo "== action cost (EngineBench, median of 5)"
"$build/bench/EngineBench" --benchmark_filter=MoveAndFade --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { sub("BM_StepSpritesMoveAndFade/", ""); sub("_median", " sprites:"); print "  " $1, $2, $3, $4 " per step,", $NF }'

pairs=3 bsu_swaps=1800
[ $quick = 1 ] && pairs=1 bsu_swaps=900
echo "== window battle, level 12, plane 6, autoplay ($frames frames), and chromium-bsu's first level ($bsu_swaps swaps), $pairs interleaved pairs"
game_cpu=() bsu_cpu=() cpu_ratios=() bsu_peaks=()
for i in $(seq "$pairs"); do
  window_run "paced$i" "${battle[@]}" --frames "$frames"
  bsu_run "bsu$i" "$bsu_swaps"
  game_cpu+=("$(cpu_per_frame "$work/paced$i.swaps")") bsu_cpu+=("$(cpu_per_frame "$work/bsu$i.swaps")")
  cpu_ratios+=("$(ratio "${game_cpu[-1]}" "${bsu_cpu[-1]}")") bsu_peaks+=("$(peak_mb "$work/bsu$i.swaps")")
done
cp "$work/paced1.swaps" "$work/paced.swaps"
echo "  paced at 60 Hz: $(frame_stats "$work/paced.swaps" paced)"
echo "  peak memory: $(peak_mb "$work/paced.swaps") MB"
bsu_peak=$(median "${bsu_peaks[@]}") cpu_ratio=$(median "${cpu_ratios[@]}")
echo "  chromium-bsu, first level with fire held: $(median "${bsu_cpu[@]}") ms CPU per frame (${bsu_cpu[*]}), peak memory $bsu_peak MB (${bsu_peaks[*]})"
echo "  CPU per frame against chromium-bsu: ${cpu_ratio}x (game ms: ${game_cpu[*]}; pair ratios ${cpu_ratios[*]})   goal <= 0.30x: $(verdict "$cpu_ratio" "<=" 0.30)"
window_run fast "${battle[@]}" --frames "$frames" --fast
echo "  unpaced (--fast): $(frame_stats "$work/fast.swaps")"

echo "== every screen between battles, idle in the window (bench/idle-screens.sh: paced at 60 Hz, CPU from the 300th frame, fill after the first second)"
"$(dirname "$0")/idle-screens.sh" "$build" --frames "$([ $quick = 1 ] && echo 600 || echo 900)" \
  --battle-ms "$(median "${game_cpu[@]}")"

echo "== start to the first frame (median of 3)"
splash=() straight=()
for i in 1 2 3; do
  window_run "splash$i" --frames 20 --seed 1
  splash+=("$(first_frame_ms "splash$i")")
  window_run "straight$i" "${battle[@]}" --frames 20
  straight+=("$(first_frame_ms "straight$i")")
done
echo "  at the splash: $(median3 "${splash[@]}") ms (${splash[*]}); straight into the battle: $(median3 "${straight[@]}") ms (${straight[*]})"
bsu_first=()
for i in 1 2 3; do
  bsu_run "bsufirst$i" 20
  bsu_first+=("$(first_frame_ms "bsufirst$i")")
done
echo "  chromium-bsu, its main menu: $(median3 "${bsu_first[@]}") ms (${bsu_first[*]})   goal: the splash's at or below it: $(verdict "$(median3 "${splash[@]}")" "<=" "$(median3 "${bsu_first[@]}")")"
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
    goal=""
    [ $n = 5000 ] && goal="   goal >= 1.5: $(verdict "$(median5 "${ratios[@]}")" ">=" 1.5)"
    echo "  $n sprites: $(median5 "${ratios[@]}") (engine/SDL ms: ${pairs[*]})$goal"
  done
  "$build/bench/SpriteBench" --benchmark_filter='BM_Battle' 2>/dev/null | sed -n '/^battle-like/,$p' | sed 's/^/  /'
fi

if [ $quick = 0 ] && command -v valgrind >/dev/null; then
  echo "== simulation step (bench/step-instructions.sh: callgrind, level-12 battle, steps 1800-3600)"
  step=$("$(dirname "$0")/step-instructions.sh" "$bin" | awk '{ print $NF }')
  echo "  instructions per step: $step   goal <= 75000: $(verdict "$step" "<=" 75000)"
fi

echo "== memory of whole runs in the window (--fast; one after another: several window runs at once in one Xvfb server have stalled)"
memory_run() { # name args...
  local name=$1
  shift
  mkdir -p "$work/$name.data"
  KESTROVA_SWAP_LOG="$work/$name.swaps" LD_PRELOAD="$shim" "$bin" --data-dir "$work/$name.data" --fast \
    --report "$work/$name.json" "$@" >"$work/$name.out" 2>&1 || true
}
steps() { sed -n 's/^ *"steps": \([0-9]*\).*/\1/p' "$work/$1.json"; }
memory_run level1 --scene battle --level 1 --plane 6 --autoplay --seed 1 --date 2024-05-01
memory_run level12 --scene battle --level 12 --plane 6 --autoplay --seed 1 --date 2024-05-01
[ $quick = 1 ] || memory_run campaign --campaign --seed 1 --date 2024-05-01
l1=$(peak_mb "$work/level1.swaps") l12=$(peak_mb "$work/level12.swaps")
growth=$(awk -v a="$l12" -v b="$l1" 'BEGIN { printf "%.1f", a - b }')
echo "  level-1 battle ($(steps level1) frames): peak $l1 MB"
echo "  level-12 battle ($(steps level12) frames): peak $l12 MB   goal <= 100 MB: $(verdict "$l12" "<=" 100)"
echo "  level 12 above level 1: $growth MB   goal <= 8 MB: $(verdict "$growth" "<=" 8)"
if [ $quick = 0 ]; then
  campaign=$(peak_mb "$work/campaign.swaps")
  echo "  campaign, seed 1 ($(steps campaign) frames): peak $campaign MB   goal <= chromium-bsu's $bsu_peak MB: $(verdict "$campaign" "<=" "$bsu_peak")"
fi

echo "== assets"
assets=$(find "$build/assets" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.2f", s / 1e6 }')
echo "  build/assets: $assets MB of file bytes (10^6 bytes)   goal <= 12 MB: $(verdict "$assets" "<=" 12)"
