# Precompiled headers: the standard, Qt, GoogleTest and Google Benchmark headers that most files of
# a target include are parsed once per target instead of once per file. One set per kind of target:
#   std    the program's libraries that do not use Qt themselves (their files include the standard
#          library only; Qt's keyword macros stay out of them)
#   qt     the platform layer: the standard library and Qt
#   test   the test programs: the standard library, Qt, Qt Test, GoogleTest and GoogleMock
#   bench  the benchmarks: the standard library, Qt and Google Benchmark
# The test programs share one header, built by vkt_test_pch, and the benchmarks the first one's;
# CMake's -Winvalid-pch (an error here) fails the build where a shared header does not fit.
# -DVKT_PRECOMPILED_HEADERS=OFF builds without them.
# GCC 12 loses part of the system-header status of precompiled standard headers: a late warning
# in inlined standard-library code (a false -Warray-bounds in std::string's copy, say), hidden when
# the header is read as text, can then stop the build. A file that meets one is compiled without:
#   set_source_files_properties(FILE PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
option(VKT_PRECOMPILED_HEADERS "Precompile the standard, Qt and GoogleTest headers of each target kind" ON)

set(vkt_pch_std
  <algorithm> <array> <atomic> <cassert> <cctype> <chrono> <climits> <cmath> <condition_variable>
  <cstdarg> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <exception> <functional>
  <initializer_list> <iterator> <limits> <map> <memory> <mutex> <new> <optional> <set> <sstream>
  <stdexcept> <string> <string_view> <thread> <type_traits> <utility> <vector>)
set(vkt_pch_qt
  <QAbstractButton> <QApplication> <QByteArray> <QCoreApplication> <QDir> <QEvent> <QFile> <QFont>
  <QImage> <QKeyEvent> <QLabel> <QObject> <QPainter> <QPixmap> <QPointer> <QScrollBar> <QString>
  <QTimer> <QWidget>)
set(vkt_pch_test <gtest/gtest.h> <gmock/gmock.h> <QTest> <QTemporaryDir> <fstream>)
set(vkt_pch_bench <benchmark/benchmark.h>)

# vkt_precompile_headers(target KIND std|qt|test|bench [REUSE_FROM holder])
function(vkt_precompile_headers target)
  if(NOT VKT_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "KIND;REUSE_FROM" "" ${ARGN})
  if(ARG_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_FROM})
    return()
  endif()
  if(ARG_KIND STREQUAL "std")
    set(headers ${vkt_pch_std})
  elseif(ARG_KIND STREQUAL "qt")
    set(headers ${vkt_pch_std} ${vkt_pch_qt})
  elseif(ARG_KIND STREQUAL "test")
    set(headers ${vkt_pch_std} ${vkt_pch_qt} ${vkt_pch_test})
  elseif(ARG_KIND STREQUAL "bench")
    set(headers ${vkt_pch_std} ${vkt_pch_qt} ${vkt_pch_bench})
  else()
    message(FATAL_ERROR "vkt_precompile_headers: unknown KIND '${ARG_KIND}'")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# With ccache as the compiler launcher the headers are not precompiled: ccache caches a file's
# compile only when told to trust the precompiled header's time stamps and macros, and so trusted
# it handed back an object built against an older header of ours (a class's old layout, which
# then crashed). ccache alone makes a rebuild fast enough.
foreach(lang C CXX)
  if(VKT_PRECOMPILED_HEADERS AND CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache")
    message(STATUS "ccache is the compiler launcher: no precompiled headers")
    set(VKT_PRECOMPILED_HEADERS OFF)
  endif()
endforeach()
