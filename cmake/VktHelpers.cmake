# The one interface target that carries the warning flags of our own code.
add_library(vkt_warnings INTERFACE)
# -Woverloaded-virtual keeps one name per hook (a window's control-notification hook apart from the
# framework's command routing). GCC alone knows the last two; the fuzz tree is built with clang.
target_compile_options(vkt_warnings INTERFACE
  -Wall -Wextra -Wformat=2 -Wno-format-nonliteral -Woverloaded-virtual -Wnon-virtual-dtor
  "$<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond;-Wlogical-op>" -Werror)

# Sanitizer flags apply to everything built in the tree, tests included.
if(VKT_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(VKT_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(VKT_SANITIZE STREQUAL "fuzzer")
  # The fuzz tree (clang): every library carries the coverage instrumentation; fuzz targets link
  # libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(NOT VKT_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VKT_SANITIZE must be '', 'address' or 'thread'")
endif()

include(VktPrecompiledHeaders)

# vkt_add_library(name DIR dir... [DEPENDS targets...] [EXCLUDE files...] [PCH std|qt])
# Each library is the .cpp files of its folders (root and internal/, back-ends in internal/<backend>/);
# public headers sit at the folder root and are included as "folder/Header.h". PCH names the kind
# of precompiled header (VktPrecompiledHeaders.cmake); std when not given.
function(vkt_add_library name)
  cmake_parse_arguments(ARG "" "PCH" "DIR;DEPENDS;EXCLUDE" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH std)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIR)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    # A folder whose first Part is not built yet still makes a (header-only) library.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE vkt_warnings)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  vkt_precompile_headers(${name} KIND ${ARG_PCH})
endfunction()

# vkt_add_test(name DIR dir LIBS targets... [LABELS labels...])
# One GoogleTest executable per folder. Tests whose suite name ends in "Threads" carry the
# label `threads` (the ThreadSanitizer tree runs those); LABELS go on every test of the folder.
# Every test's TMPDIR is a folder of the build tree (vkt_test_tmp_folder), in which the test main
# makes and removes one folder per test process; a run of CTest first clears what a crashed test
# left there (the fixture vkt_test_tmp).
# With VKT_THREAD_TESTS_ONLY (the ThreadSanitizer tree, which runs the label `threads` alone), a
# folder none of whose files holds such a suite makes no program: CTest then lists only the tests
# it runs, and none whose program is missing. The libraries are built all the same.
# Every test program uses the precompiled header of vkt_test_pch (tests/CMakeLists.txt).
option(VKT_THREAD_TESTS_ONLY "Build only the test programs that hold suites ending in Threads" OFF)
set(vkt_test_tmp_folder ${CMAKE_BINARY_DIR}/test-tmp)
function(vkt_add_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(VKT_THREAD_TESTS_ONLY)
    set(has_thread_tests FALSE)
    foreach(src IN LISTS sources)
      file(READ ${src} text)
      if(text MATCHES "TEST(_F|_P)?\\([ \t\r\n]*[A-Za-z0-9_]*Threads[ \t\r\n]*,")
        set(has_thread_tests TRUE)
        break()
      endif()
    endforeach()
    if(NOT has_thread_tests)
      return()
    endif()
  endif()
  add_executable(${name} ${sources})
  # Qt Test for every program, so that all are compiled alike and share one precompiled header.
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vkt_test_support vkt_test_main vkt_warnings
    GTest::gtest GTest::gmock Qt6::Test)
  vkt_precompile_headers(${name} REUSE_FROM vkt_test_pch)
  # NO_PRETTY_VALUES: a parameterised case is named by its generator (or its index), never by its
  # printed value, which for a struct without a printer is its raw bytes and so changes from build
  # to build.
  set(common TIMEOUT 300 ENVIRONMENT "TMPDIR=${vkt_test_tmp_folder}" FIXTURES_REQUIRED vkt_test_tmp)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER "-*Threads.*"
    TEST_LIST ${name}_plain_tests PROPERTIES ${common})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER "*Threads.*"
    TEST_LIST ${name}_thread_tests PROPERTIES ${common} TIMEOUT 600)
  # The labels are set by a script CTest reads after the discovered tests: gtest_discover_tests
  # passes PROPERTIES on as one flat list, which splits a value of two labels into pairs of
  # their own.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file}
    "if(${name}_plain_tests AND NOT \"${ARG_LABELS}\" STREQUAL \"\")\n"
    "  set_tests_properties(\${${name}_plain_tests} PROPERTIES LABELS \"${ARG_LABELS}\")\n"
    "endif()\n"
    "if(${name}_thread_tests)\n"
    "  set_tests_properties(\${${name}_thread_tests} PROPERTIES LABELS \"threads;${ARG_LABELS}\")\n"
    "endif()\n"
    # Tests that hold the software synthesizer or the real timer to real-time deadlines run alone,
    # so that a parallel run's load cannot make them miss one.
    "foreach(t IN LISTS ${name}_thread_tests)\n"
    "  if(t MATCHES \"(Synth[A-Za-z]*|RealTimer[A-Za-z]*)Threads\\\\.\")\n"
    "    set_tests_properties(\${t} PROPERTIES RUN_SERIAL TRUE)\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# The fixture every test requires: clears the tests' temporary folder before the run.
function(vkt_add_test_tmp_fixture)
  add_test(NAME vkt_test_tmp_clear COMMAND ${CMAKE_COMMAND} -E rm -rf ${vkt_test_tmp_folder})
  set_tests_properties(vkt_test_tmp_clear PROPERTIES FIXTURES_SETUP vkt_test_tmp)
endfunction()

function(vkt_find_soundfont out)
  set(found "none")
  foreach(f /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2
            /usr/share/sounds/sf2/default-GM.sf2)
    if(EXISTS ${f})
      set(found ${f})
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
