# Shared build helpers. Every target of our own gets the warning set and the
# repository root as its include root ("platform/Font.h", "html/styles/...").

add_library(norlo_warnings INTERFACE)
target_compile_options(norlo_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12 reports overlaps that cannot happen inside std::basic_string copies once
# it inlines them at -O2 (a known false positive of -Wrestrict); the check stays on
# for other compilers and later GCC releases.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(norlo_warnings INTERFACE -Wno-restrict)
endif()

# Debug information stays in every build but compressed: each test program
# links the engine's static libraries with their full debug information, and a
# plain and a sanitizer build of the whole suite would otherwise need several GB
# of disk (about half of it debug sections).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz NORLO_HAS_COMPRESSED_DEBUG_COMPILE)
check_linker_flag(CXX -gz NORLO_HAS_COMPRESSED_DEBUG_LINK)
if(NORLO_HAS_COMPRESSED_DEBUG_COMPILE AND NORLO_HAS_COMPRESSED_DEBUG_LINK)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

if(NORLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz build instruments the libraries too, not only the fuzz entry points,
# so libFuzzer sees coverage inside the engine and AddressSanitizer checks it.
if(NORLO_FUZZ)
  # Undefined behaviour stops the run, as in the sanitizer build, so libFuzzer
  # keeps the input instead of printing a report and going on.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# norlo_library(NAME [SHARED] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Engine libraries are static; DEPS are public (their headers are part of ours).
function(norlo_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE norlo_warnings ${ARG_PRIVATE_DEPS} PUBLIC ${ARG_DEPS})
endfunction()

# norlo_test(NAME SOURCES ... [DEPS ...])
# A GoogleTest program registered with CTest test by test. Qt-facing tests run
# on the offscreen platform; nothing needs a display. A test that needs a build
# folder gets it as a compile definition of its own (one ENVIRONMENT value only:
# the discovery step splits a list of them).
function(norlo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE norlo_warnings ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# norlo_bench(NAME SOURCES ... [DEPS ...])
function(norlo_bench name)
  if(NOT NORLO_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE norlo_warnings ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# norlo_fuzz(NAME SOURCE file.cpp CORPUS dir [DEPS ...])
# The fuzz source defines LLVMFuzzerTestOneInput. It always builds a replay
# program that feeds every file of the seed corpus through it as an ordinary
# test; with NORLO_FUZZ (clang) it also builds the libFuzzer program. A file
# "seed-folders" beside the target names further seed folders, one per line,
# relative to the repository (scripts/fuzz reads it too), so pages kept
# elsewhere in the tree seed the fuzzer without copies.
function(norlo_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  set(seeds ${ARG_CORPUS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/seed-folders)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/seed-folders extra)
    foreach(folder ${extra})
      list(APPEND seeds ${PROJECT_SOURCE_DIR}/${folder})
    endforeach()
  endif()
  add_executable(${name}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_replay PRIVATE norlo_warnings ${ARG_DEPS})
  add_test(NAME ${name}.replay_corpus COMMAND ${name}_replay ${seeds})
  if(NORLO_FUZZ)
    add_executable(${name}_fuzzer ${ARG_SOURCE})
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_include_directories(${name}_fuzzer PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}_fuzzer PRIVATE norlo_warnings ${ARG_DEPS})
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(norlo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
