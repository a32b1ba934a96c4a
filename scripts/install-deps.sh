#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with, when any is missing.
# Idempotent: does nothing when everything is present. Works as root or through sudo.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # engine
  libpugixml-dev nlohmann-json3-dev libstb-dev libpng-dev libgles-dev libegl-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev
  # assets
  libcairo2-dev libvorbis-dev libmp3lame-dev fonts-liberation2
  libdeflate-dev  # the shipped PNGs' deflate streams: far smaller than zlib's at a fraction of zopfli's time
  libjpeg-dev     # the shipped JPEGs transcoded losslessly (Huffman tables made for each image)
  # bot and replays
  libxxhash-dev   # fast 64-bit hashes of the run state and the asset folder
  # tests
  xvfb xauth default-jdk-headless
  libmpg123-dev   # decodes the generated MP3 effects in the sound tests (Ogg goes through stb_vorbis)
  clang libclang-rt-dev  # tests/fuzz: libFuzzer and its sanitizer runtimes come only with clang
  appstream           # tests/package: appstreamcli validates the installed AppStream metainfo
  desktop-file-utils  # tests/package: desktop-file-validate checks the installed .desktop entry
  dpkg-dev file       # cpack -G DEB: dpkg-shlibdeps finds the packages of the linked libraries
                      # among the files that `file` reports as ELF
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo[@]}" apt-get update -qq && \
       "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get failed (log above)" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
