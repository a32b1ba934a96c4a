#!/usr/bin/env bash
# Checks that a change leaves every screen's pixels as they were: screenshots of each screen and
# overlay between battles (as bench/idle-screens.sh opens them, the same seed and date, after the
# same number of steps with --fast) from two builds of `kestrova`, in windows of a few shapes
# (the default, one letterboxed beside, one letterboxed above and below), compared pixel by
# pixel by bench/pngdiff.py.
#
#   bench/same-screens.sh OLD_KESTROVA NEW_KESTROVA [FRAMES]   (default 180 steps)
#
# Keep a copy of the old binary with its assets folder beside it. Exit 0 when every pair is the
# same, 1 otherwise; the screenshots of a pair that differs are kept in the folder it names.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
old=$1 new=$2 frames=${3:-180}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1280x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
screens="title menu gift story merge plane level upgrade achievements name rankup rank shop character options"
"$new" --headless --scene replays --frames 1 --data-dir "$work" >/dev/null 2>&1 && screens="$screens replays"
shot() { # binary screen size out
  local data
  data=$(mktemp -d -p "$work")
  local name=$2
  case $2 in
    menu) echo '{"LastSpinTime": 1}' >"$data/settings.json" ;;
    gift) name=menu ;;
  esac
  "$1" --size "$3" --scene "$name" --frames "$frames" --fast --seed 1 --date 2024-05-01 --data-dir "$data" \
    --screenshot "$4" >/dev/null 2>&1 || true
}
status=0 kept=0
for size in 405x720 720x720 360x900; do
  for screen in $screens; do
    shot "$old" "$screen" "$size" "$work/old.png"
    shot "$new" "$screen" "$size" "$work/new.png"
    if result=$("$here/pngdiff.py" "$work/old.png" "$work/new.png" 2>&1); then
      echo "same  $screen $size"
    else
      echo "DIFF  $screen $size: $result"
      mv "$work/old.png" "$work/$screen-$size-old.png"
      mv "$work/new.png" "$work/$screen-$size-new.png"
      status=1 kept=1
    fi
  done
done
if [ $kept = 1 ]; then
  echo "the differing screenshots: $work"
else
  rm -rf "$work"
fi
exit $status
