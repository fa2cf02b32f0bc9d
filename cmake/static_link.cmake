# How dcftool is linked. It runs once per command of a script, where
# starting the process is most of its time: linked whole, as a static
# position-independent executable whose relocations are packed, it starts in
# about half the time and memory it takes with the shared C++ runtime and C
# library, which are loaded and relocated at every start. The link is used
# when the toolchain makes such a program and it runs; otherwise, and with
# the sanitizers, which need the shared runtime, dcftool is linked with the
# shared libraries. (dcftool-picture, which draws with cairo, keeps them: a
# copy of cairo's libraries inside it would miss their security updates.)
#
# Sets GRABTUNE_DCFTOOL_STATIC.

include(CheckCXXSourceRuns)
set(GRABTUNE_STATIC_OPTIONS -static-pie -Wl,-z,pack-relative-relocs)
set(GRABTUNE_DCFTOOL_STATIC OFF)
if(NOT GRABTUNE_SANITIZE)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${GRABTUNE_STATIC_OPTIONS})
  set(CMAKE_REQUIRED_QUIET ON)
  # A table of pointers, relocated as the program starts, and the C++ runtime.
  check_cxx_source_runs([[
    #include <string>
    static const char* const words[] = {"one", "two"};
    int main() { return std::string(words[1]) == "two" ? 0 : 1; }]] GRABTUNE_STATIC_LINK_RUNS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  set(GRABTUNE_DCFTOOL_STATIC ${GRABTUNE_STATIC_LINK_RUNS})
endif()
if(GRABTUNE_DCFTOOL_STATIC)
  target_link_options(dcftool PRIVATE ${GRABTUNE_STATIC_OPTIONS})
endif()
