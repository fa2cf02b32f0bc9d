# One static library per source folder, linked one way, and a check at
# configure time that a folder includes only itself, the folders it is
# allowed to use and system headers. The floors, from the ground up:
#
#   model                     status words, line reader, catalogues, product model, equations
#   camera  registers  files  the rules; the computation and register editor; the file readers
#   ui                        the toolkit (no terminal), on nothing of the program
#   editor                    the camera editor's session and forms
#   shell  ui/curses          start-up state, product list, menu file, configuration; the
#                             toolkit's terminal adapter
#   picture                   what dcftool's timing diagram shows and where (no drawing)
#   shell/screens             the shell's screens, shared by the other screens
#   editor/screens  registers/screens
#   programs/*                the composition roots: grabtune, dcftool, snapimg.exe
#
# A folder's library links the libraries of the folders it uses; no folder
# uses one that uses it back.

# Fails the configure step when a file of src/FOLDER includes a header of
# the project outside FOLDER and USES, or the terminal library unless CURSES
# is given. STANDARD_ONLY also refuses every system header but the standard
# library's.
function(grabtune_check_includes folder)
  cmake_parse_arguments(CHECK "CURSES;STANDARD_ONLY" "" "USES" ${ARGN})
  set(allowed ${folder} ${CHECK_USES})
  file(GLOB files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.hpp
    ${CMAKE_SOURCE_DIR}/src/${folder}/*.inc)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include ${includes})
      if(include MATCHES "\"([a-z_/]+)/[a-z_0-9]+\\.(hpp|inc)\"")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          message(FATAL_ERROR "${file}: src/${folder} may include only ${allowed}: ${include}")
        endif()
      elseif(include MATCHES "\"")
        message(FATAL_ERROR "${file}: a project header is included by its folder: ${include}")
      elseif(include MATCHES "curses|panel\\.h|term\\.h")
        if(NOT CHECK_CURSES)
          message(FATAL_ERROR "${file}: only the terminal adapter includes the terminal library: ${include}")
        endif()
      elseif(CHECK_STANDARD_ONLY AND NOT include MATCHES "<[a-z_/]+(\\.h)?>")
        message(FATAL_ERROR "${file}: src/${folder} includes only the standard library: ${include}")
      endif()
    endforeach()
  endforeach()
endfunction()

# grabtune_folder(FOLDER USES folder...): the library grabtune_<folder>
# (slashes become underscores) of the folder's sources, checked, linking the
# libraries of the folders it uses.
function(grabtune_folder folder)
  cmake_parse_arguments(FOLDER "CURSES;STANDARD_ONLY" "" "USES" ${ARGN})
  grabtune_check_includes(${folder} ${ARGN})
  string(REPLACE "/" "_" name "grabtune_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  foreach(used ${FOLDER_USES})
    string(REPLACE "/" "_" used_name "grabtune_${used}")
    target_link_libraries(${name} PUBLIC ${used_name})
  endforeach()
endfunction()
