# The Debian package: `cpack -G DEB` in the build folder packs what `cmake --install` installs
# (platform/desktop/CMakeLists.txt lists it) under /usr, as kestrova_<version>_<arch>.deb.
# Version and summary come from project().
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "Velmorik")
set(CPACK_PACKAGE_CONTACT "Kestrova maintainers <maintainers@kestrova.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of six fighter aircraft and steer it with the mouse up a scrolling battlefield,
through waves of enemy aircraft and a two-form boss at the end of each of twelve levels,
while its guns, wingmen, missiles and a support squadron fire on their own. All art and
sound are the game's own. Progress is kept in ~/.local/share/kestrova.")
set(CPACK_STRIP_FILES ON) # the build keeps its debug information; the package does not
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries' packages come from dpkg-shlibdeps; what is opened by path or loaded at
# run time is listed here: the labels' font, the EGL that SDL2 loads for its GLES context, and
# Mesa's drivers behind it (a recommendation: another GL vendor does as well).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
