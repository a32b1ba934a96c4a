# Run by the test fuzz.seeds: the generated property lists (sprite sheets and particle
# definitions) become the property-list fuzzer's seeds, and each fuzzer gets its corpus folder.
#   cmake -DASSETS=<build>/assets -DOUT=<build>/fuzz -P CopySeeds.cmake
file(GLOB_RECURSE plists ${ASSETS}/*.plist)
if(NOT plists)
  message(FATAL_ERROR "no property lists under ${ASSETS}: the assets are not generated")
endif()
file(REMOVE_RECURSE ${OUT}/seeds/plist)
file(COPY ${plists} DESTINATION ${OUT}/seeds/plist)
file(MAKE_DIRECTORY ${OUT}/corpus/plist ${OUT}/corpus/settings ${OUT}/artifacts)
