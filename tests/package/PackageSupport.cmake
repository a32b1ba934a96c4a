# Shared by InstallTest.cmake and DebTest.cmake. What the package installs besides the assets
# (share/kestrova/, the same files as the build's assets/), relative to the prefix.
set(PACKAGE_FILES
  bin/kestrova
  share/applications/com.velmorik.kestrova.desktop
  share/metainfo/com.velmorik.kestrova.metainfo.xml)
set(PACKAGE_ICON_SIZES 32 48 64 128 256)
foreach(size ${PACKAGE_ICON_SIZES})
  list(APPEND PACKAGE_FILES share/icons/hicolor/${size}x${size}/apps/kestrova.png)
endforeach()
list(SORT PACKAGE_FILES)

# Fails the test with the message, printing the two lists side by side.
function(expect_same_list what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    list(JOIN expected "\n  " e)
    list(JOIN actual "\n  " a)
    message(FATAL_ERROR "${what}:\nexpected\n  ${e}\nfound\n  ${a}")
  endif()
endfunction()

# The binary flies level 1 headless with the bot, on a fresh data folder under `data`, to a win.
# Without its assets a battle gets stuck, so a win also shows that the binary found them.
function(expect_level_1_won binary data)
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data})
  execute_process(
    COMMAND ${binary} --headless --fast --frames 40000 --scene battle --level 1 --plane 1
            --autoplay --seed 1 --data-dir ${data}/profile --report ${data}/report.json
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${binary} exited with ${code}:\n${out}${err}")
  endif()
  if("${out}${err}" MATCHES "cannot read[^\n]*")
    message(FATAL_ERROR "${binary} misses assets: ${CMAKE_MATCH_0}")
  endif()
  file(READ ${data}/report.json report)
  string(JSON result GET "${report}" result)
  if(NOT result STREQUAL "won")
    message(FATAL_ERROR "${binary}: the battle ended '${result}', not 'won':\n${report}")
  endif()
endfunction()
