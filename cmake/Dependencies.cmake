# Debian packages the build uses (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)        # stb_image, stb_truetype, stb_image_write
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)     # PNG decoding a row at a time
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate) # assetgen: the smallest PNG streams
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)   # assetgen: lossless JPEG transcoding
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash) # state and asset hashes of replays
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_package(JNI COMPONENTS JVM)
