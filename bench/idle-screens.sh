#!/usr/bin/env bash
# What every screen between battles costs while the player reads it, the bot not touching: each
# registered screen and overlay shown in the window under Xvfb (Mesa's llvmpipe) paced at 60 Hz,
# its CPU per frame of the whole process (all threads) counted from the 300th frame on, as
# bench/perf-table.sh counts the battle's (the swaps timed by the preloaded
# build/bench/libSwapTimes.so), and the pixels its frames wrote after the first second, in
# screens (a full-screen quad is 1; the --report members screens_filled_mean and _max), beside
# the goals: at most 2 screens a frame, and with --battle-ms no more CPU than the battle's.
#
#   bench/idle-screens.sh [BUILD_DIR] [--frames N] [--battle-ms MS] [--screens "title menu ..."]
#
# "menu" is the main menu with the day's gift taken; "gift" is the main menu a new day opens
# (the daily gift over it); the other overlays open over the main menu of a new profile.
set -euo pipefail
build=build frames=900 battle_ms='' screens=''
while [ $# -gt 0 ]; do
  case $1 in
    --frames) frames=$2; shift ;;
    --battle-ms) battle_ms=$2; shift ;;
    --screens) screens=$2; shift ;;
    *) build=$1 ;;
  esac
  shift
done
build=$(cd "$build" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1024x24" "$0" "$build" --frames "$frames" ${battle_ms:+--battle-ms "$battle_ms"} \
    ${screens:+--screens "$screens"}
fi
bin=$build/kestrova shim=$build/bench/libSwapTimes.so
[ -x "$bin" ] && [ -f "$shim" ] || { echo "build $build first (kestrova, bench/libSwapTimes.so)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$screens" ]; then
  screens="title menu gift story merge plane level upgrade achievements name rankup rank shop character options"
  # The list of recorded battles, where the build has it.
  "$bin" --headless --scene replays --frames 1 --data-dir "$work" >/dev/null 2>&1 && screens="$screens replays"
fi

cpu_goal=''
[ -n "$battle_ms" ] && cpu_goal=", CPU <= the level-12 battle's $battle_ms ms"
echo "  (goals: fill <= 2.00 screens a frame$cpu_goal)"
for screen in $screens; do
  data=$work/$screen.data
  mkdir -p "$data"
  name=$screen
  case $screen in
    menu) echo '{"LastSpinTime": 1}' >"$data/settings.json" ;; # the gift of 2024-05-01 was taken
    gift) name=menu ;;
  esac
  KESTROVA_SWAP_LOG="$work/$screen.swaps" LD_PRELOAD="$shim" "$bin" --scene "$name" --frames "$frames" --seed 1 \
    --date 2024-05-01 --data-dir "$data" --report "$work/$screen.json" >/dev/null 2>&1 || true
  cpu=$(grep -v peak "$work/$screen.swaps" | awk '{ n++; cpu[n] = $2 } END { from = n > 600 ? 300 : 1; printf "%.2f", (cpu[n] - cpu[from]) / 1e6 / (n - from) }')
  fill=$(sed -n 's/.*"screens_filled_mean": \([0-9.e+-]*\).*/\1/p' "$work/$screen.json")
  max=$(sed -n 's/.*"screens_filled_max": \([0-9.e+-]*\).*/\1/p' "$work/$screen.json")
  awk -v s="$screen" -v c="$cpu" -v f="${fill:-0}" -v m="${max:-0}" -v b="$battle_ms" 'BEGIN {
    line = sprintf("  %-13s %6.2f ms CPU per frame, fill %.2f screens (max %.2f)   fill: %s", s ":", c, f, m,
                   f <= 2.0 ? "met" : "NOT met")
    if (b != "") line = line sprintf(", CPU: %s", c <= b ? "met" : "NOT met")
    print line }'
done
