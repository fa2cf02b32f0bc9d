# Installation and the Debian package.
#
#   cmake --install build --prefix PREFIX
#     PREFIX/bin/                 grabtune, dcftool, snapimg.exe
#     PREFIX/libexec/grabtune/    dcftool-picture (dcftool's picture command)
#     PREFIX/share/grabtune/      the menu, the product list, the product files
#                                 and the sample DCFs
#     PREFIX/share/man/man1/      grabtune.1.gz, dcftool.1.gz, snapimg.exe.1.gz
#     PREFIX/share/doc/grabtune/  README.md, copyright, changelog.gz
#     PREFIX/share/lintian/overrides/
#                                 grabtune, when dcftool is linked static
#     PREFIX/share/bash-completion/completions/
#                                 grabtune, dcftool (one script, under the name
#                                 of each program it completes)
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
# Run by dcftool for its picture command, found from dcftool's own folder.
install(TARGETS dcftool_picture RUNTIME DESTINATION libexec/grabtune)

file(GLOB GRABTUNE_PRODUCT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.inf ${CMAKE_SOURCE_DIR}/data/*.dcf)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop.vvd ${CMAKE_SOURCE_DIR}/data/inf_list.doc ${GRABTUNE_PRODUCT_FILES}
        DESTINATION share/grabtune)
if(GRABTUNE_DCFTOOL_STATIC)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/grabtune.lintian-overrides
          DESTINATION share/lintian/overrides RENAME grabtune)
endif()

set(GRABTUNE_MAINTAINER "Grabtune maintainers <grabtune@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# Man pages and the changelog are installed compressed as Debian wants them:
# gzip -9n, the best compression, without the file's name and time.
find_program(GRABTUNE_GZIP gzip REQUIRED)
function(grabtune_gzip file)
  execute_process(COMMAND ${GRABTUNE_GZIP} -9nc ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file}: ${failed}")
  endif()
endfunction()

# The pages carry the version.
foreach(page grabtune.1 dcftool.1 snapimg.exe.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  grabtune_gzip(${CMAKE_BINARY_DIR}/man/${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION share/man/man1)
endforeach()

# The changelog's newest entry is the version being built: the package's
# version and its changelog never disagree.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog.in GRABTUNE_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT GRABTUNE_CHANGELOG_HEAD MATCHES "^grabtune \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in: the newest entry is not version ${PROJECT_VERSION}: "
                      "${GRABTUNE_CHANGELOG_HEAD}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
grabtune_gzip(${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/grabtune)

# bash-completion loads a completion on demand from a file named as the
# command, in share/bash-completion/completions of the prefixes it searches.
foreach(program grabtune dcftool)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/grabtune.bash-completion
          DESTINATION share/bash-completion/completions RENAME ${program})
endforeach()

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
