#!/usr/bin/env bash
# The real program from outside: under Xvfb with fresh settings and runtime folders it starts with
# the example piece, shows its main frame, is photographed, and ends with exit code 0 on Alt+F, X.
# Usage: program-start.sh VELTRINO EXAMPLE SCREENSHOT_DIR. Exit 77 (skipped) without the tools.
set -uo pipefail

veltrino=$1
example=$2
shots=$3

for tool in xvfb-run xdotool import identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime" "$shots"
chmod 700 "$work/config" "$work/runtime"
shot="$shots/program-start.png"
rm -f "$shot"

# Inside the X server: start, wait for the window, photograph, quit through the menu.
cat >"$work/inside.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
if [ -z "$window" ]; then
  echo "no window of the program within 30 s"
  kill "$pid" 2>/dev/null
  exit 2
fi
sleep 1
import -window root "$shot"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end within 20 s of Alt+F, X"
  kill "$pid"
  exit 3
fi
wait "$pid"
INSIDE

# A sanitizer build reports leaks of the system's libraries too; those are not the program's.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The program shows itself on the X server, whatever platform the tests around it use.
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  timeout 90 xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/inside.sh" "$veltrino" "$example" "$shot"
code=$?
if [ "$code" -ne 0 ]; then
  echo "the program's run ended with $code, not 0; its error output:"
  cat "$shot.log" 2>/dev/null
  exit 1
fi

size=$(identify -format '%wx%h' "$shot" 2>/dev/null)
if [ "$size" != "1280x800" ]; then
  echo "the screenshot is '$size', not 1280x800"
  exit 1
fi
colours=$(identify -format '%k' "$shot")
if [ "$colours" -le 1 ]; then
  echo "the screenshot is one colour"
  exit 1
fi
echo "program-start: exit 0, $size, $colours colours"
