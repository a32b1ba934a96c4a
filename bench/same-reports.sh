#!/usr/bin/env bash
# Checks that a change leaves the game as it was: runs two builds of `kestrova` headless with
# fixed seeds over several levels, planes and seeds (and the boss rush), and compares their
# --report files member by member, all but the step timings (step_us_*).
#
#   bench/same-reports.sh OLD_KESTROVA NEW_KESTROVA [FRAMES]
#
# Keep a copy of the old binary with its assets folder beside it (e.g. cp -r build/kestrova
# build/assets /tmp/base/) before changing the code. Exit 0 when every pair matches, 1 otherwise.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
old=$1 new=$2 frames=${3:-15000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# level plane seed [extra flags]
runs=(
  "1 1 1" "1 4 2" "2 2 3" "3 3 1" "4 5 2" "5 6 3" "6 1 4" "7 2 5" "8 3 6"
  "9 4 7" "10 5 8" "11 6 9" "12 6 1" "12 6 2" "12 1 3" "3 2 4 --boss-rush"
)

report() { # binary name level plane seed [flags...]
  local bin=$1 name=$2 level=$3 plane=$4 seed=$5
  shift 5
  mkdir -p "$work/$name.data"
  "$bin" --headless --fast --autoplay --scene battle --level "$level" --plane "$plane" --seed "$seed" \
    --date 2024-05-01 --frames "$frames" --data-dir "$work/$name.data" --report "$work/$name.json" "$@" \
    >/dev/null 2>&1 || true
  [ -s "$work/$name.json" ] || { echo "no report from $bin ($name)"; return; }
  grep -v '"step_us_' "$work/$name.json"
}

status=0
for run in "${runs[@]}"; do
  set -- $run
  key="L$1-P$2-S$3${4:+-rush}"
  if diff <(report "$old" "$key.old" "$@") <(report "$new" "$key.new" "$@") >"$work/diff"; then
    echo "same  $key"
  else
    echo "DIFF  $key"
    sed 's/^/      /' "$work/diff"
    status=1
  fi
done
exit $status
