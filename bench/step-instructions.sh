#!/usr/bin/env bash
# Instructions per simulation step of a level-12 boss fight (plane 6, autoplay, seed 1), counted
# by callgrind inside Director::step() only, between steps FROM and TO:
#   (instructions of TO steps − instructions of FROM steps) / (TO − FROM)
# The runs are seeded, so both are the same game up to FROM.
#
#   bench/step-instructions.sh [--recording | --both] [KESTROVA] [FROM] [TO] [SEED]
#                                           (defaults: build/kestrova 1800 3600 1)
# --recording counts the steps of the battle recording itself (--record-battles: every step's
# digest and the file's lines); --both counts without and with, and prints how much more that is.
set -euo pipefail
mode=plain
case "${1:-}" in
  --recording) mode=recording; shift ;;
  --both) mode=both; shift ;;
esac
bin=${1:-build/kestrova} from=${2:-1800} to=${3:-3600} seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() { # STEPS [FLAG...]
  local steps=$1 dir
  shift
  dir=$(mktemp -d "$work/data.XXXXXX")
  valgrind --tool=callgrind --callgrind-out-file="$dir.cg" --toggle-collect='engine::Director::step()' \
    "$bin" --headless --fast --autoplay --scene battle --level 12 --plane 6 --seed "$seed" --date 2024-05-01 \
    --frames "$steps" --data-dir "$dir" "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_step() { # [FLAG...]
  local a b
  a=$(count "$from" "$@") b=$(count "$to" "$@")
  echo $(( (b - a) / (to - from) ))
}
case $mode in
  plain) echo "instructions per step (steps $from-$to, seed $seed): $(per_step)" ;;
  recording) echo "instructions per step with the battle recorded (steps $from-$to, seed $seed): $(per_step --record-battles)" ;;
  both)
    without=$(per_step) with=$(per_step --record-battles)
    echo "instructions per step (steps $from-$to, seed $seed): $without without a recording, $with with one" \
         "($(awk -v a="$without" -v b="$with" 'BEGIN { printf "%+.1f %%", (b - a) * 100 / a }'))" ;;
esac
