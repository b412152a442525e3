# Every program and shared library lands in build/dist, the installation folder
# the programs run from; tests and benchmarks stay in the build tree.

set(OSTRAVEL_DIST_DIR "${CMAKE_BINARY_DIR}/dist")
file(MAKE_DIRECTORY "${OSTRAVEL_DIST_DIR}")

set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Puts a deliverable (program or shared library) into the installation folder.
function(ostravel_dist target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${OSTRAVEL_DIST_DIR}"
    LIBRARY_OUTPUT_DIRECTORY "${OSTRAVEL_DIST_DIR}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()
