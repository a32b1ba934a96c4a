#!/usr/bin/env bash
# Instructions per simulation step of a level-12 boss fight (plane 6, autoplay, seed 1), counted
# by callgrind inside Director::step() only, between steps FROM and TO:
#   (instructions of TO steps − instructions of FROM steps) / (TO − FROM)
# The runs are seeded, so both are the same game up to FROM.
#
#   bench/step-instructions.sh [KESTROVA] [FROM] [TO] [SEED]   (defaults: build/kestrova 1800 3600 1)
set -euo pipefail
bin=${1:-build/kestrova} from=${2:-1800} to=${3:-3600} seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() {
  mkdir -p "$work/data$1"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.$1" --toggle-collect='engine::Director::step()' \
    "$bin" --headless --fast --autoplay --scene battle --level 12 --plane 6 --seed "$seed" --date 2024-05-01 \
    --frames "$1" --data-dir "$work/data$1" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
a=$(count "$from") b=$(count "$to")
echo "instructions per step (steps $from-$to, seed $seed): $(( (b - a) / (to - from) ))"
