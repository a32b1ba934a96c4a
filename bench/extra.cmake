# The sprite benchmark opens windows (the GLES 2.0 window host and an SDL_Renderer baseline), so
# it is built from the window host's sources and run under Xvfb: `ninja run_sprite_bench`.
set(DESKTOP ${CMAKE_SOURCE_DIR}/platform/desktop)
add_executable(SpriteBench
  ${CMAKE_CURRENT_SOURCE_DIR}/SpriteBenchMain.cpp ${CMAKE_CURRENT_SOURCE_DIR}/SpriteBenchSdlBaseline.cpp
  ${DESKTOP}/WindowHost.cpp ${DESKTOP}/WindowInput.cpp ${DESKTOP}/WindowPad.cpp ${DESKTOP}/HeadlessHost.cpp ${DESKTOP}/DemoScene.cpp)
target_link_libraries(SpriteBench PRIVATE kestrova_game benchmark::benchmark PkgConfig::SDL2 PkgConfig::GLESV2
                      PkgConfig::STB)
kestrova_warnings(SpriteBench)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_custom_target(run_sprite_bench
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x1024x24" $<TARGET_FILE:SpriteBench>
    DEPENDS SpriteBench USES_TERMINAL)
endif()

# The window host with an empty scene: the GL driver's share of the window figures.
add_executable(EmptyWindow ${CMAKE_CURRENT_SOURCE_DIR}/EmptyWindow.cpp
  ${DESKTOP}/WindowHost.cpp ${DESKTOP}/WindowInput.cpp ${DESKTOP}/WindowPad.cpp ${DESKTOP}/HeadlessHost.cpp)
target_link_libraries(EmptyWindow PRIVATE kestrova_game PkgConfig::SDL2 PkgConfig::GLESV2 PkgConfig::STB)
kestrova_warnings(EmptyWindow)

# A preloaded library that logs the time of every buffer swap (frame pacing, time to the first
# frame); used by bench/perf-table.sh.
add_library(SwapTimes MODULE ${CMAKE_CURRENT_SOURCE_DIR}/SwapTimes.cpp)
target_link_libraries(SwapTimes PRIVATE PkgConfig::SDL2 ${CMAKE_DL_LIBS})
kestrova_warnings(SwapTimes)
