#!/usr/bin/env bash
# Installs the Debian packages only the benchmarks use, when any is missing (the game and its
# tests need none of them: scripts/install-deps.sh has those). Idempotent; works as root or
# through sudo. bench/perf-table.sh runs it.
set -euo pipefail

packages=(
  chromium-bsu # the comparison game of bench/perf-table.sh: an SDL2 + OpenGL vertical shooter
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing bench packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo[@]}" apt-get update -qq &&
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-bench-deps: apt-get failed (log above)" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
