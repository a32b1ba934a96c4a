# `cpack -G DEB` from the build folder makes kestrova_VERSION_ARCH.deb whose contents are the
# installed files under /usr (the binary, every asset, the .desktop entry, the metainfo, the
# icons) and nothing else, whose control data carries the version and the packages of the
# linked libraries (dpkg-shlibdeps), and whose binary, unpacked, flies level 1 to a win.
cmake_minimum_required(VERSION 3.25) # run with cmake -P: the policies of the project
include(${CMAKE_CURRENT_LIST_DIR}/PackageSupport.cmake)

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${code}):\n${out}${err}")
endif()
file(GLOB debs ${OUT}/kestrova_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one kestrova_${VERSION}_*.deb in ${OUT}, found '${debs}'")
endif()

# Regular files only ('-' in the mode column); the path is the last column, "./usr/...".
execute_process(COMMAND ${DPKG_DEB} -c ${debs} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${listing}")
set(files "")
set(assets "")
foreach(line ${lines})
  if(line MATCHES "^-.* \\./usr/(.*)$")
    set(path ${CMAKE_MATCH_1}) # the next MATCHES clears CMAKE_MATCH_1 when it fails
    if(path MATCHES "^share/kestrova/(.*)$")
      list(APPEND assets ${CMAKE_MATCH_1})
    else()
      list(APPEND files ${path})
    endif()
  endif()
endforeach()
list(SORT files)
list(SORT assets)
expect_same_list("files of the package besides the assets" "${PACKAGE_FILES}" "${files}")
file(GLOB_RECURSE buildAssets LIST_DIRECTORIES false RELATIVE ${BUILD}/assets ${BUILD}/assets/*)
list(SORT buildAssets)
expect_same_list("share/kestrova in the package against the build's assets" "${buildAssets}" "${assets}")

foreach(field Package Version Depends)
  execute_process(COMMAND ${DPKG_DEB} -f ${debs} ${field} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "kestrova" OR NOT Version STREQUAL "${VERSION}")
  message(FATAL_ERROR "control: Package '${Package}', Version '${Version}'; expected kestrova ${VERSION}")
endif()
foreach(dependency libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgles2 fonts-liberation2)
  if(NOT Depends MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "control: Depends lacks ${dependency}: ${Depends}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${OUT}/root COMMAND_ERROR_IS_FATAL ANY)
expect_level_1_won(${OUT}/root/usr/bin/kestrova ${OUT}/data)
file(SIZE ${debs} bytes)
math(EXPR kib "${bytes} / 1024")
message(STATUS "${debs}: ${kib} KiB; Depends: ${Depends}")
