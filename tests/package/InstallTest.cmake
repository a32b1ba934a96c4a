# `cmake --install BUILD --prefix PREFIX` into a fresh folder installs exactly the binary, the
# assets, the .desktop entry, the metainfo and the icon at each size (PNGs of that size), and the
# installed binary, with no assets beside it, flies level 1 headless from share/kestrova to a win.
cmake_minimum_required(VERSION 3.25) # run with cmake -P: the policies of the project
include(${CMAKE_CURRENT_LIST_DIR}/PackageSupport.cmake)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(FILTER installed EXCLUDE REGEX "^share/kestrova/")
list(SORT installed)
expect_same_list("installed files besides the assets" "${PACKAGE_FILES}" "${installed}")

file(GLOB_RECURSE assets LIST_DIRECTORIES false RELATIVE ${BUILD}/assets ${BUILD}/assets/*)
file(GLOB_RECURSE installedAssets LIST_DIRECTORIES false RELATIVE ${PREFIX}/share/kestrova
     ${PREFIX}/share/kestrova/*)
list(SORT assets)
list(SORT installedAssets)
if(NOT assets)
  message(FATAL_ERROR "${BUILD}/assets is empty")
endif()
expect_same_list("share/kestrova against the build's assets" "${assets}" "${installedAssets}")

# The PNG header holds the width and height as big-endian 32-bit numbers at bytes 16 to 23.
foreach(size ${PACKAGE_ICON_SIZES})
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kestrova.png)
  file(READ ${icon} signature LIMIT 8 HEX)
  file(READ ${icon} width OFFSET 16 LIMIT 4 HEX)
  file(READ ${icon} height OFFSET 20 LIMIT 4 HEX)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon}: not a ${size} x ${size} PNG (${signature}, ${width} x ${height})")
  endif()
endforeach()

expect_level_1_won(${PREFIX}/bin/kestrova ${DATA})
message(STATUS "installed into ${PREFIX}; level 1 won")
