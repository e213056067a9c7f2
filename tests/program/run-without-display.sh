#!/usr/bin/env bash
# ./run.sh without a display: one line of output, exit 1, and nothing built or installed.
# Usage: run-without-display.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/run.sh" "$work/run.sh"
# A copy away from the tree: if it went on, it would find no install script and no sources.
output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 ./run.sh 2>&1)
code=$?
lines=$(printf '%s\n' "$output" | wc -l)
if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || [ -z "$output" ]; then
  echo "expected one line and exit 1, got exit $code and:"
  printf '%s\n' "$output"
  exit 1
fi
if [ -e "$work/build-release" ]; then
  echo "run.sh built something"
  exit 1
fi
echo "run.sh without a display: $output"
