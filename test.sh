#!/usr/bin/env bash
# Builds and runs every test in three trees: normal (Release, -O3 with debug information, so a
# warning only the optimiser sees fails here too; each benchmark then runs once, briefly);
# AddressSanitizer + UndefinedBehaviorSanitizer (any report fails its test); ThreadSanitizer (the
# tests labelled `threads`, and only their programs built). Then the fuzz tree. Exits non-zero on
# any failure.
set -uo pipefail
cd "$(dirname "$0")"
top=$PWD

tools/install-deps || { echo "test.sh: installing the dependencies failed" >&2; exit 1; }

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
# Settings written by tests never touch the user's own configuration.
export XDG_CONFIG_HOME="$top/build-test-config"
export XDG_RUNTIME_DIR="$top/build-test-runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

status=0
summary=()
built=0

run_tree() { # name, ctest args..., -- cmake args...
  local name=$1; shift
  local ctest_args=() cmake_args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  cmake_args=("$@")
  local dir="$top/build-$name"
  built=0
  echo "==== [$name] configure"
  if ! cmake -S "$top" -B "$dir" -G Ninja "${cmake_args[@]}" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"; summary+=("$name: configure FAILED"); status=1; return
  fi
  echo "==== [$name] build"
  if ! cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1; then
    grep -E "error|Error|FAILED" "$dir.build.log" | head -n 60
    tail -n 40 "$dir.build.log"; summary+=("$name: build FAILED"); status=1; return
  fi
  built=1
  echo "==== [$name] test"
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}"); then
    summary+=("$name: passed")
  else
    summary+=("$name: FAILED"); status=1
  fi
}

mkdir -p "$top/build-normal" "$top/build-asan" "$top/build-tsan"
run_tree normal -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g -DCMAKE_CXX_FLAGS=-g
# A smoke run of the benchmarks: each must start and exit 0; the figures are not judged here.
if [ "$built" -eq 1 ]; then
  echo "==== [normal] benchmarks, once each"
  if tools/smoke-benchmarks "$top/build-normal"; then
    summary+=("bench smoke: passed")
  else
    summary+=("bench smoke: FAILED"); status=1
  fi
fi
run_tree asan -- -DCMAKE_BUILD_TYPE=Debug -DVKT_SANITIZE=address -DVKT_BUILD_BENCHMARKS=OFF
if [ -x "$top/tools/run-fuzz" ]; then
  echo "==== [fuzz]"
  if "$top/tools/run-fuzz" --ci; then summary+=("fuzz: passed"); else summary+=("fuzz: FAILED"); status=1; fi
fi
# The ThreadSanitizer tree runs last, so the output ends with CTest's summary.
echo "==== so far: ${summary[*]}"
# It builds every library but only the test programs that hold thread tests.
run_tree tsan -L threads -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVKT_SANITIZE=thread -DVKT_BUILD_BENCHMARKS=OFF \
  -DVKT_THREAD_TESTS_ONLY=ON
[ $status -eq 0 ] || echo "test.sh: FAILED (${summary[*]})" >&2
exit $status
