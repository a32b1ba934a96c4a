#!/usr/bin/env bash
# The whole game as a player meets it: `--campaign` from a fresh profile for each seed, until
# all twelve levels are won or 200 battles are spent. Prints one line per seed (result, levels
# won, battles, continues, upgrades and planes bought, the plane flown last, game time, wall
# time) and keeps each report as OUTDIR/campaign-SEED.json.
#
#   bench/campaign.sh KESTROVA OUTDIR [SEEDS]
#
# SEEDS defaults to "1 2 3 4 5". Four campaigns at a time.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
bin=$(realpath "$1") out=$(realpath -m "$2") seeds=${3:-1 2 3 4 5}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() { # seed
  local start end
  start=$(date +%s.%N)
  "$bin" --headless --fast --campaign --seed "$1" --date 2024-05-01 --data-dir "$work/data-$1" \
    --report "$out/campaign-$1.json" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  python3 - "$out/campaign-$1.json" "$1" "$start" "$end" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
wall = float(sys.argv[4]) - float(sys.argv[3])
print("seed %-4s %-6s levels_won %2d  attempts %3d  continues %2d  upgrades %2d  planes_bought %d  plane %d  "
      "game %5.1f min  wall %5.1f s" % (sys.argv[2], r["result"], r["levels_won"], r["attempts"], r["continues"],
      r["upgrades_bought"], r["planes_bought"], r["plane"], r["steps"] / 3600.0, wall))
PY
}
export -f one
export bin out work
printf '%s\n' $seeds | xargs -P 4 -I{} bash -c 'one {}'
