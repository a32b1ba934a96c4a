#!/usr/bin/env bash
# How well the bot flies: every level 1-12 with every plane 1-6 and a few seeds, each a fresh
# profile (no upgrades), as one bot-flown `--scene battle` run to its outcome. Prints one row
# per level (W won, L lost, S stuck, . still running at the frame limit; planes 1 to 6, seeds
# in the order given) and the totals; the rows go to OUT.tsv for comparing two builds.
#
#   bench/battle-grid.sh KESTROVA OUT.tsv [SEEDS] [FRAMES]
#
# SEEDS defaults to "101 102 103", FRAMES to 120000. Four runs at a time.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
bin=$(realpath "$1") out=$2 seeds=${3:-101 102 103} frames=${4:-120000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() { # level plane seed
  local dir="$work/$1-$2-$3"
  mkdir -p "$dir"
  "$bin" --headless --fast --autoplay --scene battle --level "$1" --plane "$2" --seed "$3" --date 2024-05-01 \
    --frames "$frames" --data-dir "$dir/data" --report "$dir/report.json" >/dev/null 2>&1 || true
  python3 - "$dir/report.json" "$1" "$2" "$3" >"$dir/row" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print("\t".join(sys.argv[2:5] + [r["result"], str(r["steps"]), str(r["lives"]), str(r["boss_stage"]),
                                 str(r["wave_index"]), str(r["score"])]))
PY
}
export -f one
export bin frames work
for level in $(seq 1 12); do for plane in $(seq 1 6); do for seed in $seeds; do
  echo "$level $plane $seed"
done; done; done | xargs -P 4 -L 1 bash -c 'one "$@"' _
cat "$work"/*/row | sort -n -k1,1 -k2,2 -k3,3 >"$out"

python3 - "$out" <<'PY'
import collections, sys
rows = [line.split("\t") for line in open(sys.argv[1]).read().splitlines() if line]
mark = {"won": "W", "lost": "L", "stuck": "S", "running": "."}
for level in range(1, 13):
    planes = [''.join(mark.get(r[3], "?") for r in rows if int(r[0]) == level and int(r[1]) == p) for p in range(1, 7)]
    print("%2d  %s" % (level, " ".join(planes)))
print(dict(collections.Counter(r[3] for r in rows)))
PY
