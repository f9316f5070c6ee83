# Corvantine.cmake - the helpers every folder's CMakeLists.txt uses.
#
# corvantine_library(NAME DIR... LINKS ... EXCLUDE ...): one static library from every .cpp under each DIR
#   (recursively; a DIR not there yet adds nothing), with the repository root as include root, so sources
#   include "toolbox/memory/Handles.h".
# corvantine_tests(NAME DIR ... [X11] LINKS ...): one GoogleTest executable from every .cpp under tests/DIR,
#   registered with CTest test by test (X11: some of its files include X11's headers); one that links
#   corvantine_app also gets tests/support/ApplicationStartup.cpp, the application's start-up as a GoogleTest
#   global environment.
# Tests and fuzz-corpus replays depend on the compiled resources (corvantine_resources), so a test executable
# built on its own finds the resource file it reads.

function(corvantine_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)   # a folder with no sources yet still names its dependencies
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  # A source file here reads 55,000-75,000 lines, some 40,000 of them the standard library's headers, and
  # reading them was three quarters of its compile at -O2: each library compiles the common ones once, as a
  # precompiled header. A source with definitions of its own (set_source_files_properties) must not take it.
  set(common_headers ${CORVANTINE_STANDARD_HEADERS})
  list(TRANSFORM common_headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1>>")
  target_precompile_headers(${name} PRIVATE ${common_headers})
endfunction()

# The headers a test file, a fuzz target or a benchmark reads most, beyond GoogleTest: the standard library's
# (the thirteen each library precompiles, and the other ones most of them use) and the toolbox's and the
# application's widest, which most of these files include (a chart test file or a fuzz target read some
# 90,000 to 190,000 lines, three quarters of them these; a fuzz target's and a benchmark's compile were
# nearly all reading them). Each layer's only for a target that links it (corvantine_shared_headers_for):
# the toolbox's own tests and targets see nothing above the toolbox, cellpump's nothing of either.
set(CORVANTINE_STANDARD_HEADERS cstring cstdint cstdlib cstdio cmath algorithm vector string string_view map
    memory functional utility)
set(CORVANTINE_SHARED_HEADERS ${CORVANTINE_STANDARD_HEADERS} array atomic chrono cstddef deque limits mutex
    optional set sstream tuple unordered_map unordered_set variant)
list(TRANSFORM CORVANTINE_SHARED_HEADERS REPLACE "^(.+)$" "<\\1>")
set(CORVANTINE_SHARED_TOOLBOX_HEADERS
    <toolbox/Types.h> <toolbox/memory/Handles.h> <toolbox/cf/CFBase.h> <toolbox/cf/CFArray.h>
    <toolbox/cf/CFDictionary.h> <toolbox/cf/CFString.h> <toolbox/cf/CFURL.h> <toolbox/intl/TextEncoding.h>
    <toolbox/quickdraw/QuickDraw.h> <toolbox/quickdraw/Palettes.h> <toolbox/files/Files.h>
    <toolbox/menus/Menus.h> <toolbox/events/CarbonEvents.h> <toolbox/display/DisplayInput.h>
    <toolbox/windows/Windows.h> <toolbox/printing/Printing.h> <toolbox/quartz/CGContext.h>
    <toolbox/color/ColorSync.h>)
set(CORVANTINE_SHARED_APP_HEADERS <drawing/core/LargeCoords.h> <drawing/core/ElementTable.h> <core/DocList.h>
    <core/CellBlock.h> <chart/engine/ChartTypes.h> <document/notebook/Notebook.h> <framework/WindowState.h>)

# corvantine_shared_headers_for(VAR LINKS...): the shared headers for a target that links LINKS: the toolbox's
#   where it links the toolbox, the application's where it links the application.
function(corvantine_shared_headers_for var)
  set(headers ${CORVANTINE_SHARED_HEADERS})
  set(app corvantine_app corvantine_render_support)
  set(toolbox ${app} toolbox toolbox_gtk corvantine_dialogdesc rescomp_source dlgnib_source)
  foreach(library IN LISTS toolbox)
    if(library IN_LIST ARGN)
      list(APPEND headers ${CORVANTINE_SHARED_TOOLBOX_HEADERS})
      break()
    endif()
  endforeach()
  foreach(library IN LISTS app)
    if(library IN_LIST ARGN)
      list(APPEND headers ${CORVANTINE_SHARED_APP_HEADERS})
      break()
    endif()
  endforeach()
  set(${var} ${headers} PARENT_SCOPE)
endfunction()

# corvantine_shared_headers(TARGET KIND LINKS...): TARGET, one file of a fuzz-corpus replay or a benchmark
#   (KIND), precompiles the shared headers above, or reuses them from the first target of its KIND with the
#   same LINKS: those were compiled with the same flags, as a precompiled header needs (GCC and Clang take one
#   only under the definitions it was made with). One header for each such group, not one for each target:
#   a precompiled header costs as much as two or three of these files, and most targets have one file.
function(corvantine_shared_headers name kind)
  string(MAKE_C_IDENTIFIER "${kind} ${ARGN}" key)
  get_property(holder GLOBAL PROPERTY corvantine_pch_${key})
  if(holder)
    target_precompile_headers(${name} REUSE_FROM ${holder})
    return()
  endif()
  set_property(GLOBAL PROPERTY corvantine_pch_${key} ${name})
  corvantine_shared_headers_for(headers ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# corvantine_needs_resources(TARGET): TARGET is built after the application's resource file
#   (resources/ is added before tests/, so the target exists by then).
# CORVANTINE_FONTTOOLS_PYTHON: the first python3 that can import fontTools, which generates the symbol font
# and the test font (Debian's python3-fonttools lives under the system interpreter, which a version
# manager's python3 earlier in PATH may not see).
if(NOT CORVANTINE_FONTTOOLS_PYTHON)
  find_program(_python_candidates NAMES python3)
  foreach(candidate /usr/bin/python3 ${_python_candidates})
    if(EXISTS ${candidate})
      execute_process(COMMAND ${candidate} -c "import fontTools" RESULT_VARIABLE _no_fonttools
                      OUTPUT_QUIET ERROR_QUIET)
      if(_no_fonttools EQUAL 0)
        set(CORVANTINE_FONTTOOLS_PYTHON ${candidate} CACHE FILEPATH "python3 with fontTools, for generated fonts")
        break()
      endif()
    endif()
  endforeach()
endif()
if(NOT CORVANTINE_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "The build needs fontTools (Debian: python3-fonttools; scripts/install-deps installs it)")
endif()

function(corvantine_needs_resources name)
  if(TARGET corvantine_resources)
    add_dependencies(${name} corvantine_resources)
  endif()
  # The dialogs' nibs are made from the compiled resources; a test binary built on its own needs them too.
  if(TARGET corvantine_dialog_nibs)
    add_dependencies(${name} corvantine_dialog_nibs)
  endif()
endfunction()

# corvantine_use_test_paths(TARGET): TARGET links the one object that knows this build's paths, and every
#   file of it sees tests/support/TestPaths.h first (named through the include root, the same in every
#   checkout). Test executables of corvantine_tests get the header from their precompiled header instead.
function(corvantine_use_test_paths name)
  target_link_libraries(${name} PRIVATE corvantine_test_paths)
  target_compile_options(${name} PRIVATE "SHELL:-include tests/support/TestPaths.h")
endfunction()

function(corvantine_tests name dir)
  cmake_parse_arguments(ARG "X11" "" "LINKS" ${ARGN})
  # Fuzz targets are built on their own: the filter looks below tests/DIR only, so a checkout whose own path
  # has a folder named fuzz keeps its tests.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/${dir}
       ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(^|/)fuzz/")
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/tests/${dir}/)
  if(NOT sources)
    return()
  endif()
  # A binary that links the application runs the application's start-up once before its first test.
  if(corvantine_app IN_LIST ARG_LINKS)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/ApplicationStartup.cpp)
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} corvantine_test_paths GTest::gtest GTest::gmock
                        GTest::gtest_main)
  # Test files are thin code over the optimised libraries, heavy in GoogleTest's templates: optimising them
  # was two thirds of their compile time (4.2 s of CPU a chart test file at -O1 under clang, 1.45 s at -O0),
  # and the binaries run whole at -O0 take 103 s of CPU against 71 s, far less than the compile time saved.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0>)
  # GoogleTest and GoogleMock are about half of what a test file's compile reads: each executable compiles
  # them once as a precompiled header, which also brings the test paths header every test file sees first.
  # GCC takes a precompiled header only before the first token of a file, so that header is not given
  # on the command line as well (corvantine_use_test_paths), and only under the definitions it was made
  # with: one header for every executable would not serve, as the libraries each executable links bring
  # different ones (-D_REENTRANT from the GLib flags). Headers are named through the include root, so the
  # compiler cache still serves a clean clone (scripts/build).
  # The shared headers of the fuzz targets and benchmarks (above) come with them.
  # X11's headers (X11: files of the executable include them) name types the toolbox's name too (Region):
  # such an executable shares only the standard headers.
  if(ARG_X11)
    corvantine_shared_headers_for(headers)
  else()
    corvantine_shared_headers_for(headers ${ARG_LINKS})
  endif()
  target_precompile_headers(${name} PRIVATE <tests/support/TestPaths.h> <gtest/gtest.h> <gmock/gmock.h>
                            ${headers})
  corvantine_needs_resources(${name})
  if(TARGET corvantine_test_font)
    add_dependencies(${name} corvantine_test_font)
  endif()
  # Listing a binary's tests runs it: under the sanitizers, or on a busy two-core machine, that takes more
  # than the five seconds CMake allows by default.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ENVIRONMENT "CORVANTINE_SHARE=${CORVANTINE_SHARE_DIR}")
endfunction()

# corvantine_fuzz(NAME SOURCE LINKS ...): a fuzz target, SOURCE defining LLVMFuzzerTestOneInput.
#   Always: NAME_corpus, which feeds every file of tests/<folder>/fuzz/corpus/NAME/ to the target once
#   (a CTest test, so CI replays the corpus with the ordinary compiler).
#   With -DCORVANTINE_FUZZ=ON under clang (scripts/fuzz): NAME, a libFuzzer binary with ASan and UBSan.
function(corvantine_fuzz name source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  get_filename_component(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name} ABSOLUTE)
  if(CORVANTINE_FUZZ)
    # A free of null skips the sanitizer's stack unwinding (tests/SanitizerFreeNull.cpp).
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/SanitizerFreeNull.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    # corvantine_fuzzers builds every fuzz target and nothing else (scripts/fuzz with no target).
    if(NOT TARGET corvantine_fuzzers)
      add_custom_target(corvantine_fuzzers)
    endif()
    add_dependencies(corvantine_fuzzers ${name})
  else()
    # The replaying main is compiled once for every target.
    if(NOT TARGET corvantine_fuzz_corpus_main)
      add_library(corvantine_fuzz_corpus_main OBJECT ${CMAKE_SOURCE_DIR}/tests/FuzzCorpusMain.cpp)
      target_include_directories(corvantine_fuzz_corpus_main PRIVATE ${CMAKE_SOURCE_DIR})
    endif()
    add_executable(${name}_corpus ${source})
    target_link_libraries(${name}_corpus PRIVATE corvantine_fuzz_corpus_main)
    set_target_properties(${name}_corpus PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # A target is thin code over the optimised libraries, run here over a few inputs: as with the test files,
    # optimising it would cost more compile time than the replay ever runs.
    target_compile_options(${name}_corpus PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0>)
    # Most of a target's compile was reading the headers: the targets with the same libraries share them
    # precompiled. A definition given to one target afterwards (PICTURE_FORMAT) is not read by the headers.
    corvantine_shared_headers(${name}_corpus fuzz ${ARG_LINKS})
    set(name ${name}_corpus)
    add_test(NAME ${name} COMMAND ${name} ${corpus})
    # The leak checker watches every replay, the ordinary build's too: it needs no instrumentation, only its
    # run-time library, and so a block lost by a committed input, or a record left unreachable at exit,
    # fails every build's tests (CI's among them), not only a sanitized build's or a fuzzing run's. Its
    # stacks are unwound the slow way, as in the sanitized runs, for the suppressions to match (the
    # libraries are built without frame pointers). A sanitized build has the leak checker already.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
      target_link_options(${name} PRIVATE -fsanitize=leak)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0")
    endif()
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  corvantine_needs_resources(${name})
endfunction()

# corvantine_soname(VAR LIBRARIES PATTERN): the shared-object name (DT_SONAME) of the first of LIBRARIES (full
#   paths, as pkg-config's <NAME>_LINK_LIBRARIES gives them) whose path matches PATTERN, for a library the
#   program loads when it first needs it: dlopen by that name finds the run-time library, which needs no
#   development package.
function(corvantine_soname var libraries pattern)
  foreach(library IN LISTS libraries)
    if(library MATCHES "${pattern}")
      execute_process(COMMAND ${CMAKE_READELF} -d ${library} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
      if(status EQUAL 0 AND dynamic MATCHES "Library soname: \\[([^]]+)\\]")
        set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "cannot read the shared-object name of ${pattern} from ${libraries}")
endfunction()
