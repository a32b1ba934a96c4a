# Writes the about page's text (build/assets/about.txt) at build time: the game's name and
# version, then each third-party package the game links or ships (its font), with the version
# the system has installed (dpkg-query) and the licence its Debian copyright file names
# (/usr/share/doc/PKG/copyright). Nothing of it is typed by hand.
#
#   cmake -DOUT=about.txt -DNAME=Kestrova -DVERSION=1.0.0 "-DPACKAGES=label=pkg|..." -P AboutText.cmake
#
# A machine-readable copyright file gives the licence of its "Files: *" paragraph (else of its
# first paragraph with one); another file gives its first line that speaks of a licence.

function(licence_of package out)
  set(file /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${file})
    set(${out} "see the package's copyright file" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${file} lines)
  set(first "")
  set(main "")
  set(inMain FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Files:[ \t]*\\*[ \t]*$")
      set(inMain TRUE)
    elseif(line MATCHES "^Files:")
      set(inMain FALSE)
    elseif(line MATCHES "^License:[ \t]*(.+)$")
      string(STRIP "${CMAKE_MATCH_1}" name)
      if(first STREQUAL "")
        set(first "${name}")
      endif()
      if(inMain AND main STREQUAL "")
        set(main "${name}")
      endif()
    endif()
  endforeach()
  if(NOT main STREQUAL "")
    set(${out} "${main}" PARENT_SCOPE)
  elseif(NOT first STREQUAL "")
    set(${out} "${first}" PARENT_SCOPE)
  else()
    set(${out} "see the package's copyright file" PARENT_SCOPE)
    foreach(line IN LISTS lines)
      if(line MATCHES "[Ll]icen[cs]e|[Pp]ermission is granted")
        string(STRIP "${line}" text)
        set(${out} "${text}" PARENT_SCOPE)
        break()
      endif()
    endforeach()
  endif()
endfunction()

set(text "${NAME} ${VERSION}\nA portrait shoot-'em-up. Its art and sound are drawn and made by the game's own build.\n\nThird-party software it uses, with the licences of their Debian packages:\n")
string(REPLACE "|" ";" PACKAGES "${PACKAGES}")
foreach(entry IN LISTS PACKAGES)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 label)
  list(GET parts 1 package)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
                  OUTPUT_VARIABLE version ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR version STREQUAL "")
    continue() # not installed on this system: the game does not use it here
  endif()
  licence_of(${package} licence)
  string(APPEND text "\n${label} (${package} ${version})\nLicence: ${licence}\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
