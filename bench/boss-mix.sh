#!/usr/bin/env bash
# The mix a player hears in a level-12 boss fight (plane 6, autoplay, seed 1; the same fight
# bench/step-instructions.sh counts), captured in the window at the game's own pace through SDL's
# disk audio driver, and the share of its samples at full scale (|s| >= 32767: clipped).
#
#   bench/boss-mix.sh [KESTROVA] [FRAMES] [SEED]   (defaults: build/kestrova 3600 1; 60 s a run)
set -euo pipefail
bin=${1:-build/kestrova} frames=${2:-3600} seed=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" \
  xvfb-run -a -s "-screen 0 1280x1280x24" "$bin" --size 405x720 --scene battle --level 12 --plane 6 \
  --autoplay --seed "$seed" --date 2024-05-01 --frames "$frames" --data-dir "$work/data" >/dev/null 2>&1 || true
[ -s "$work/mix.raw" ] || { echo "no audio captured"; exit 1; }
python3 - "$work/mix.raw" <<'PY'
import array, sys
mix = array.array('h')
mix.frombytes(open(sys.argv[1], 'rb').read())
n = len(mix)
full = sum(1 for s in mix if s >= 32767 or s <= -32767)
peak = max(max(mix), -min(mix))
print(f"{n} samples ({n / 88200:.1f} s of 44.1 kHz stereo), {full} at full scale "
      f"({100 * full / max(n, 1):.4f} %), peak {peak} ({peak / 32767:.3f} of full scale)")
PY
