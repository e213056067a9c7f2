#!/usr/bin/env bash
# Builds Veltrino (a Release tree in build-release/, without tests and benchmarks) and starts it
# with FILE, or with the example piece when none is given. Returns the program's exit code.
set -euo pipefail

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); Veltrino needs one." >&2
  exit 1
fi

caller_dir=$(pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

file="$root/examples/canon-in-d.mid"
if [ $# -ge 1 ]; then
  case "$1" in
    /*) file="$1" ;;
    *) file="$caller_dir/$1" ;;
  esac
fi

"$root/tools/install-deps"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVKT_BUILD_TESTS=OFF -DVKT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-release" --target veltrino -j"$(nproc)" >/dev/null

set +e
"$root/build-release/veltrino" "$file"
code=$?
set -e
exit "$code"
