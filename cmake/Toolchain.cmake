# Compiler settings shared by every target: warnings, ccache, sanitizers, fuzzing.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The tests share a precompiled header; ccache caches such compiles only
  # when told that the header's macros and time stamps may be trusted.
  # Paths relative to the source tree let clones in other folders share hits.
  set(OSTRAVEL_CCACHE ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${OSTRAVEL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OSTRAVEL_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter
  -Woverloaded-virtual -Wnon-virtual-dtor -Wsuggest-override -Wnull-dereference -Wcast-qual -Wformat=2)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wshadow=local -Wduplicated-cond -Wlogical-op)
else()
  add_compile_options(-Wshadow-uncaptured-local)
endif()

# Warnings stop the build in CI and in ./scripts/test; a developer's own
# build only shows them, so that work in progress still runs.
if("$ENV{CI}" STREQUAL "true")
  set(OSTRAVEL_WERROR_DEFAULT ON)
else()
  set(OSTRAVEL_WERROR_DEFAULT OFF)
endif()
option(OSTRAVEL_WERROR "Treat compiler warnings as errors" ${OSTRAVEL_WERROR_DEFAULT})
if(OSTRAVEL_WERROR)
  add_compile_options(-Werror)
endif()

# The checks (scripts/test) build three times (normal, sanitized and
# thread-checked); they keep line tables only (stack traces still name files
# and lines, a debugger sees no variables), and build the AddressSanitizer
# run's code at -O1, which compiles as quickly as -O0 with full debug
# information and runs faster.
# (Test files stay at -O0: see tests/CMakeLists.txt.)
option(OSTRAVEL_CHECK_FLAGS "Line tables only, and -O1 under the sanitizers and fuzzing: the quicker flags of scripts/test" OFF)
if(OSTRAVEL_CHECK_FLAGS)
  add_compile_options(-g1)
  if(OSTRAVEL_SANITIZE OR OSTRAVEL_TSAN OR OSTRAVEL_FUZZ)
    add_compile_options(-O1)
  endif()
endif()

# lld links the several hundred programs and libraries of a build in about
# half the time of the default linker; it is used where it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld OSTRAVEL_HAS_LLD)
if(OSTRAVEL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(OSTRAVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(OSTRAVEL_TSAN)
  if(OSTRAVEL_SANITIZE)
    message(FATAL_ERROR "OSTRAVEL_TSAN and OSTRAVEL_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(OSTRAVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OSTRAVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage for libFuzzer in the code under test. With OSTRAVEL_SANITIZE the
  # same build also runs the test suites: the sanitizers' runtime answers the
  # coverage hooks outside a fuzz target.
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(NOT OSTRAVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# Parsing the headers a library's files share (the standard library, the
# platform layer, the engine's own) is most of the cost of compiling each
# file: the libraries are compiled sixteen files to a unit in every build,
# which takes less than half the processor time of one file at a time (a
# precompiled header on top of that saves nothing worth its upkeep). Names at
# file scope must therefore differ between the files of one library.
function(ostravel_unity_build)
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()
