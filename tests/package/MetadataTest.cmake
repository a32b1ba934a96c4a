# The installed desktop metadata passes the freedesktop validators, without network:
# desktop-file-validate on the .desktop entry, `appstreamcli validate` on the metainfo, and
# `appstreamcli validate-tree` on the whole prefix, which also checks that the metainfo's
# launchable names an installed .desktop entry and that the icon it names is installed.
# appstreamcli exits 0 when there are at most pedantic hints, 3 on errors.
cmake_minimum_required(VERSION 3.25) # run with cmake -P: the policies of the project
set(desktop ${PREFIX}/share/applications/com.velmorik.kestrova.desktop)
set(metainfo ${PREFIX}/share/metainfo/com.velmorik.kestrova.metainfo.xml)
foreach(check "${DESKTOP_FILE_VALIDATE};${desktop}"
              "${APPSTREAMCLI};validate;--no-net;${metainfo}"
              "${APPSTREAMCLI};validate-tree;--no-net;${PREFIX}")
  execute_process(COMMAND ${check} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    list(JOIN check " " command)
    message(FATAL_ERROR "${command} exited with ${code}:\n${out}${err}")
  endif()
endforeach()
