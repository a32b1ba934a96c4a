#!/bin/sh
# Builds the screen composer and renders the menu screens from generated assets as PNGs.
# Usage: compose.sh <assets-dir> <out-dir> [build-dir]
set -eu
assets=${1:?assets dir}
out=${2:?output dir}
build=${3:-${TMPDIR:-/tmp}/kestrova-compose}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build" "$out"
if [ ! -x "$build/compose-screens" ] || [ "$here/ComposeScreens.cpp" -nt "$build/compose-screens" ]; then
  g++ -std=c++20 -O1 -Wall -Wextra -o "$build/compose-screens" "$here/ComposeScreens.cpp" \
    $(pkg-config --cflags --libs cairo stb) -lstb
fi
"$build/compose-screens" "$assets" "$out"
