# Installation and the Debian package.
#
#   cmake --install build --prefix PREFIX
#     PREFIX/bin/                 grabtune, dcftool, snapimg.exe
#     PREFIX/share/grabtune/      the menu, the product list, the product files
#                                 and the sample DCFs
#     PREFIX/share/man/man1/      grabtune.1, dcftool.1
#   cd build && cpack -G DEB      grabtune_VERSION_ARCH.deb, installing into /usr
#
# The programs find their shared files as ../share/grabtune beside their own
# folder (src/shell/paths.hpp), so the folders here are fixed rather than
# taken from GNUInstallDirs.

foreach(program grabtune dcftool snapimg)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

file(GLOB GRABTUNE_PRODUCT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.inf ${CMAKE_SOURCE_DIR}/data/*.dcf)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop.vvd ${CMAKE_SOURCE_DIR}/data/inf_list.doc ${GRABTUNE_PRODUCT_FILES}
        DESTINATION share/grabtune)
if(GRABTUNE_DCFTOOL_STATIC)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/grabtune.lintian-overrides
          DESTINATION share/lintian/overrides RENAME grabtune)
endif()
# The pages carry the version.
foreach(page grabtune.1 dcftool.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION share/man/man1)
endforeach()

set(GRABTUNE_MAINTAINER "Grabtune maintainers <grabtune@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grabtune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GRABTUNE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode camera configuration tool for frame grabbers")
set(CPACK_PACKAGE_DESCRIPTION
"Grabtune describes a video camera to a frame grabber (a digitizer) and
writes the digitizer configuration file (DCF) that the digitizer's software
acquires images with: the camera description checked against what the
digitizer supports, every hardware register computed from the product's
equations, and registers edited by hand. It runs full-screen in a terminal.
dcftool runs the same core on the command line, for scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The ncurses runtime (and the C++ runtime) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
