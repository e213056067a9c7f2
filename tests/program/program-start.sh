#!/usr/bin/env bash
# The real program from outside, under Xvfb with fresh settings and runtime folders.
# start: it starts with the example piece, shows its main frame, is photographed, and ends with
# exit code 0 on Alt+F, X.
# handover: A runs; B, started in a folder with "a.mid b.mid", shows only the question, is answered
# Yes with Return and ends with 0; A opens both (its caption names b.mid), is photographed, ends
# with 0 on Alt+F, X, and its recent-file list holds b.mid, a.mid as absolute paths.
# desktop: under a window manager (openbox) on a 1920 x 1080 screen, the main frame opens at three
# quarters of it; MIDI > Full score, all tracks (by the keyboard, as a user opens it) shows the
# example's four staves at the default size (music, not the "too big" message) and is photographed
# as full-score-first-open.png; MIDI > Play... and Dialogs > the mixer open windows
# transient for the main frame that stay above it after a click on it, all three carrying the
# same icon; photographed as owned-windows.png; ends with 0 on Alt+F, X.
# manualbeats: under openbox on 1920 x 1080, the example's full score (as in desktop); Mouse Action >
# "add manual beats" chosen from its menu by the keyboard; three clicks on notes of the first line,
# each found in the window's picture; photographed as manual-beats-added.png, which shows a green
# line (RGB(0, 160, 0), the mouse's beats) at each of the three notes and no other; ends with 0 on
# Alt+F, X.
# scrolling: with extra features on in the settings and the software synthesizer selected, the
# example's four tracks are marked in its track list, the toolbar's scrolling full score opens them,
# MIDI > Play now plays them through FluidSynth's file driver, and two screenshots 2 s apart
# (scrolling-score-playing-1.png, -2.png) show the score moved while no other window came up.
# textform: with extra features on, the example is dumped with Diagnostics > "Write text file..."
# through the file dialog (five track sections) and the program ends; started again on the dump it
# opens it as it opens a MIDI file (no box, the main frame's caption names the dump; photographed
# as text-form-open.png), and so it does a text form written by hand (a conductor, "Flute" and
# "Cello"); each run ends with 0 on Alt+F, X.
# windows: with extra features on, the example's play dialog opens (MIDI > Play...), then its
# "Instruments...", Diagnostics > Channel Map... and Diagnostics > Instrument Patches...; with
# the three windows open it is photographed as windows-at-exit.png and ends with 0 on Alt+F, X
# (a sanitizer build also ends so only when nothing leaks).
# devices: by keys, Output Devices > "Select Output Device...", its second entry and Return leave
# one check mark in the popup (photographed as select-device.png; the settings written at the end
# hold that one device); Diagnostics > "Keyboard...", then MIDI > "Play now" with the synthesizer
# writing to a file: within 5 s the keyboard window holds pure green keys (keyboard-playing.png);
# ends with 0 on Alt+F, X.
# testbeds: with extra features on in the settings, Dialogs > "VKTSliderDialog..." chosen twice by the
# keyboard gives two "Veltrino - Slider" windows; Dialogs > "Modal DB..." opens "Modal Dialog",
# which Escape closes; photographed as testbeds-program.png; ends with 0 on Alt+F, X with the two
# slider windows still open.
# Usage: program-start.sh VELTRINO EXAMPLE SCREENSHOT_DIR
#   [start|handover|desktop|manualbeats|scrolling|textform|windows|devices|testbeds].
# Exit 77 (skipped) without the tools.
set -uo pipefail

veltrino=$1
example=$2
shots=$3
mode=${4:-start}

tools=(xvfb-run xdotool import identify)
if [ "$mode" = desktop ] || [ "$mode" = manualbeats ]; then
  tools+=(openbox xprop convert)
fi
if [ "$mode" = scrolling ]; then
  tools+=(compare convert)
fi
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime" "$shots"
chmod 700 "$work/config" "$work/runtime"
case "$mode" in
start) shot="$shots/program-start.png" ;;
handover) shot="$shots/handover.png" ;;
desktop) shot="$shots/full-score-first-open.png" ;;
manualbeats) shot="$shots/manual-beats-added.png" ;;
scrolling) shot="$shots/scrolling-score-playing-1.png" ;;
textform) shot="$shots/text-form-open.png" ;;
windows) shot="$shots/windows-at-exit.png" ;;
devices) shot="$shots/select-device.png" ;;
testbeds) shot="$shots/testbeds-program.png" ;;
*)
  echo "unknown mode '$mode'"
  exit 1
  ;;
esac
rm -f "$shot"

# What both cases do at the end: focus the window, Alt+F, X, and the program's exit code.
cat >"$work/quit.sh" <<'QUIT'
# quit PID WINDOW: Alt+F, X on the window; the program's exit code (3 when it does not end).
quit() {
  local pid=$1 window=$2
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
    return 3
  fi
  wait "$pid"
}
QUIT

# Inside the X server: start, wait for the window, photograph, quit through the menu.
cat >"$work/start.sh" <<'INSIDE'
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
quit "$pid" "$window"
INSIDE

# Inside the X server: started on the text form; its window's caption names the file, and no
# other window (a problem box) shows.
cat >"$work/textform.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; form=$3; dump=$4; shot=$5
fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  exit "$2"
}
# The visible window of the program whose caption matches the pattern, within 10 s.
named() {
  local w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      # shellcheck disable=SC2254
      case "$(xdotool getwindowname "$w")" in $1) echo "$w"; return 0 ;; esac
    done
    sleep 0.2
  done
  return 1
}
# Started on the file: its main frame's caption names it and no other window (a problem box)
# shows; photographed when a picture is named; ended with Alt+F, X.
opens() {
  local file=$1 picture=$2 name window windows
  "$veltrino" "$file" 2>>"$shot.log" &
  pid=$!
  name=$(basename "$file")
  window=$(named "Veltrino - *$name*") || {
    echo "no window of the program naming $name within 10 s; its windows:"
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      echo "  '$(xdotool getwindowname "$w")'"
    done
    fail "$name did not open" 2
  }
  sleep 1
  windows=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
  [ "$windows" -eq 1 ] || fail "with $name the program shows $windows windows, not its main frame alone" 4
  [ -z "$picture" ] || import -window root "$picture"
  quit "$pid" "$window" || exit $?
}

# The example dumped with Diagnostics > Write text file...: counted up from the popup's end over
# its enabled items (Stop all notes, Limit Dialog boxes, Instrument Patches..., Close Views).
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
main=$(named 'Veltrino - *') || fail "no main window within 10 s" 2
sleep 1
xdotool windowfocus --sync "$main"
sleep 0.3
for key in alt+d Up Up Up Up Up Return; do
  xdotool key "$key"
  sleep 0.25
done
dialog=$(named 'Save As') || fail "no file dialog within 10 s of Write text file..." 5
sleep 0.5
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$dump"
xdotool key Return
for _ in $(seq 50); do
  [ -s "$dump" ] && break
  sleep 0.2
done
[ -s "$dump" ] || fail "no dump at $dump within 10 s of its name" 5
sleep 0.5
quit "$pid" "$main" || exit $?
sections=$(grep -c '^Track [0-9]*:$' "$dump")
[ "$sections" -eq 5 ] || fail "the dump holds $sections track sections, not the example's 5" 6

# Started again on the dump; then on the form written by hand.
opens "$dump" "$shot"
opens "$form" ""
INSIDE

# Inside the X server: the play dialog, then the instruments window, the channel map and the
# instrument patches window, each checked by its caption; then the exit.
cat >"$work/windows.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  exit "$2"
}
# The visible window of the program whose caption matches the pattern, within 10 s.
named() {
  local w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      # shellcheck disable=SC2254
      case "$(xdotool getwindowname "$w")" in $1) echo "$w"; return 0 ;; esac
    done
    sleep 0.2
  done
  return 1
}
main=$(named 'Veltrino - *') || fail "no main window within 10 s" 2
keys() {
  xdotool windowfocus --sync "$main"
  sleep 0.3
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.25
  done
}
sleep 1
# MIDI > Play..., the fourth popup's first item.
keys alt+f Right Right Right Return
play=$(named 'Play *') || fail "no play dialog within 10 s" 4
# "Instruments..." in the play dialog's top row.
eval "$(xdotool getwindowgeometry --shell "$play")"
xdotool mousemove $((X + 305)) $((Y + 23)) click 1
named 'Instruments for *' >/dev/null || fail "no instruments window within 10 s of its button" 5
# Diagnostics > Channel Map... and Instrument Patches...: counted up from the popup's end over its
# enabled items (Stop all notes, Limit Dialog boxes, Instrument Patches..., Close Views, Channel Map...).
keys alt+d Up Up Up Up Up Return
named 'Channel Map for *' >/dev/null || fail "no channel map within 10 s" 6
keys alt+d Up Up Up Return
named 'Instrument Patches' >/dev/null || fail "no instrument patches window within 10 s" 7
sleep 1
import -window root "$shot"
quit "$pid" "$main"
INSIDE

# Inside the X server: A without files; B in the fixture folder with two relative names.
cat >"$work/handover.sh" <<'INSIDE'
set -u
veltrino=$1; fixtures=$2; shot=$3
"$veltrino" 2>"$shot.log" &
a=$!
a_window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$a" | head -1)
if [ -z "$a_window" ]; then
  echo "no window of the first instance within 30 s"
  kill "$a" 2>/dev/null
  exit 2
fi
(cd "$fixtures" && exec "$veltrino" a.mid b.mid 2>"$shot.b.log") &
b=$!
b_window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$b" | head -1)
if [ -z "$b_window" ]; then
  echo "no window of the second instance within 30 s"
  kill "$a" "$b" 2>/dev/null
  exit 2
fi
sleep 0.5
b_windows=$(xdotool search --onlyvisible --pid "$b" | wc -l)
b_caption=$(xdotool getwindowname "$b_window")
if [ "$b_windows" -ne 1 ] || [ "$b_caption" != "Veltrino" ]; then
  echo "the second instance shows $b_windows window(s), the first captioned '$b_caption'"
  kill "$a" "$b" 2>/dev/null
  exit 4
fi
# Yes is the question's default button.
xdotool windowfocus --sync "$b_window"
sleep 0.3
xdotool key Return
for _ in $(seq 100); do
  kill -0 "$b" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$b" 2>/dev/null; then
  echo "the second instance did not end within 10 s of the answer"
  kill "$a" "$b" 2>/dev/null
  exit 5
fi
wait "$b"
b_code=$?
if [ "$b_code" -ne 0 ]; then
  echo "the second instance ended with $b_code"
  kill "$a" 2>/dev/null
  exit 6
fi
caption=""
for _ in $(seq 100); do
  caption=$(xdotool getwindowname "$a_window")
  case "$caption" in *b.mid*) break ;; esac
  sleep 0.1
done
case "$caption" in
*b.mid*) ;;
*)
  echo "the first instance's caption is '$caption', naming no b.mid"
  kill "$a" 2>/dev/null
  exit 7
  ;;
esac
sleep 1
import -window root "$shot"
quit "$a" "$a_window"
INSIDE

# What the cases under openbox share: the window manager, the program with the example, its main
# frame (pid, wm, main), failing, waiting for a picture to settle, keys through the menu bar.
cat >>"$work/quit.sh" <<'DESKTOP'
# start_desktop VELTRINO EXAMPLE LOG: openbox, then the program, whose main frame is $main.
start_desktop() {
  openbox --sm-disable >"$3.openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox did not start within 10 s"
    exit 2
  fi
  "$1" "$2" 2>"$3" &
  pid=$!
  main=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Veltrino' | head -1)
  [ -n "$main" ] || fail "no main window within 30 s" 2
}
fail() {
  echo "$1"
  kill "$pid" "$wm" 2>/dev/null
  exit "$2"
}
# The window of the program whose name matches, within 15 s.
window_named() {
  timeout 15 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1
}
# Repeated screenshots of the window until it has changed from $1 and then holds still (10 s).
settle() {
  local before=$1 last="" now
  for _ in $(seq 50); do
    sleep 0.2
    now=$(import -window "$main" png:- 2>/dev/null | md5sum)
    if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then
      return 0
    fi
    last=$now
  done
  return 1
}
menu_keys() {
  xdotool windowfocus --sync "$main"
  sleep 0.2
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.25
  done
}
# MIDI > Full score, all tracks: the fourth popup, the fourth of its enabled items.
open_full_score() {
  local before
  before=$(import -window "$main" png:- 2>/dev/null | md5sum)
  menu_keys alt+f Right Right Right Down Down Down Return
  settle "$before" || fail "the main frame did not change within 10 s of MIDI > Full score" 5
}
DESKTOP

# Inside the X server, under openbox: the full score, then the play dialog and the mixer.
cat >"$work/desktop.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3; owned=$4
start_desktop "$veltrino" "$example" "$shot.log"
hex() { printf '0x%x' "$1"; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p'; }
icon_of() { xprop -id "$1" -notype _NET_WM_ICON 2>/dev/null | md5sum; }

eval "$(xdotool getwindowgeometry --shell "$main")"
if [ "$WIDTH" -lt 1440 ] || [ "$HEIGHT" -lt 810 ]; then
  fail "the main frame opened at ${WIDTH}x${HEIGHT}, less than three quarters of 1920x1080" 4
fi
echo "main frame: ${WIDTH}x${HEIGHT} at $X,$Y"
sleep 0.5

open_full_score
import -window root "$shot"
# Four staves of music are thousands of dark pixels; the "too big" message is a few lines of text.
# The score's child frame is no window of its own on the X server: the main frame's picture, less
# the menu bar and the toolbar above the MDI area, counts.
ink=$(import -window "$main" png:- 2>/dev/null | convert png:- -gravity south -crop "x$((HEIGHT - 80))+0+0" +repage \
  -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
echo "the MDI area with the full score: $ink dark pixels"
[ "${ink:-0}" -ge 40000 ] || fail "the full score shows no music at its first open ($ink dark pixels)" 5

# MIDI > Play..., the popup's first item.
menu_keys alt+f Right Right Right Return
play=$(window_named '^Play ')
[ -n "$play" ] || fail "no play dialog within 15 s" 6
# Dialogs > the mixer: the popup left of "&Diagnostics", its first item.
menu_keys alt+d Left Return
mixer=$(window_named '^Veltrino Mixer')
[ -n "$mixer" ] || fail "no mixer within 15 s" 7
for w in "$play" "$mixer"; do
  owner=$(transient_for "$w")
  if [ "$owner" != "$(hex "$main")" ]; then
    fail "'$(xdotool getwindowname "$w")' is transient for '$owner', not the main frame $(hex "$main")" 8
  fi
done
if [ "$(icon_of "$play")" != "$(icon_of "$main")" ] || [ "$(icon_of "$mixer")" != "$(icon_of "$main")" ] ||
  ! xprop -id "$main" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) ='; then
  fail "the three windows do not carry the one icon" 9
fi

# A click on the main frame, clear of both dialogs: it becomes active, they stay above it.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" $((WIDTH - 40)) $((HEIGHT - 80)) click 1
for _ in $(seq 50); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && break
  sleep 0.1
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || fail "the click did not activate the main frame" 10
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
position() {
  local n=0 w
  for w in $stacking; do
    [ "$w" = "$(hex "$1")" ] && echo "$n" && return
    n=$((n + 1))
  done
  echo -1
}
if [ "$(position "$main")" -lt 0 ] || [ "$(position "$play")" -lt "$(position "$main")" ] ||
  [ "$(position "$mixer")" -lt "$(position "$main")" ]; then
  fail "after the click the stacking (bottom to top) is $stacking; main $(hex "$main")" 11
fi
import -window root "$owned"
echo "play dialog and mixer transient for $(hex "$main"), above it after the click"
quit "$pid" "$main"
code=$?
kill "$wm" 2>/dev/null
exit "$code"
INSIDE

# Inside the X server, under openbox: the full score, "add manual beats", three clicks on notes.
cat >"$work/manualbeats.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3
start_desktop "$veltrino" "$example" "$shot.log"
sleep 0.5
open_full_score
# Mouse Action, the ninth item of the bar (the command items "Bigger!" and "Smaller!" count): its
# enabled items are "nothing", "drag play position", "add manual beats", ...
menu_keys alt+f Right Right Right Right Right Right Right Right Down Down Return
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
# The notes: filled note heads are what is left of the picture's ink after an erosion that takes
# away the lines (staves, stems, bar lines) and the thin parts of other signs; a head is a blob of
# 4 to 8 by 4 to 6 pixels. The first three at distinct places (20 pixels apart) right of the
# window's middle, on the first line of music (the topmost head's staff: within 30 pixels of it).
import -window "$main" "$shot.before.png"
heads=$(convert "$shot.before.png" -colorspace gray -threshold 50% -negate -morphology Erode Disk:2.5 \
  -define connected-components:verbose=true -define connected-components:area-threshold=8 \
  -connected-components 8 null: 2>/dev/null |
  awk -v middle=$((WIDTH / 2)) '$1 ~ /:$/ && $NF == "gray(255)" {
      split($2, box, /[x+]/); split($3, at, ",");
      if (box[1] >= 4 && box[1] <= 8 && box[2] >= 4 && box[2] <= 6 && at[1] > middle)
        printf "%d %d\n", at[1] + 0.5, at[2] + 0.5 }' | sort -n -k2 -k1)
top=$(echo "$heads" | head -1 | cut -d' ' -f2)
[ -n "$top" ] || fail "no note heads found in the full score" 5
clicks=$(echo "$heads" | awk -v top="$top" '$2 <= top + 30' | sort -n |
  awk 'NR == 1 || $1 - last >= 20 { print; last = $1 }' | head -3)
[ "$(echo "$clicks" | wc -l)" -eq 3 ] || fail "fewer than three notes found on the first line: $clicks" 5
echo "clicks at (window pixels): $(echo "$clicks" | tr '\n' ' ')"
while read -r x y; do
  xdotool mousemove --window "$main" $((x - 3)) "$y"
  sleep 0.2
  xdotool mousemove --window "$main" "$x" "$y"
  sleep 0.2
  xdotool click 1
  sleep 0.4
done <<<"$clicks"
# The pointer out of the way of the picture.
xdotool mousemove --window "$main" $((WIDTH - 20)) $((HEIGHT - 40))
sleep 1
import -window root "$shot"
# The green lines: columns of the main frame with at least 100 pixels of RGB(0, 160, 0), each line's
# columns counted as one; each within 20 pixels of a click.
import -window "$main" "$shot.after.png"
read -r w h <<<"$(identify -format '%w %h' "$shot.after.png")"
lines=$(convert "$shot.after.png" -alpha off -fill black +opaque 'rgb(0,160,0)' -fill white -opaque 'rgb(0,160,0)' \
  -colorspace gray -scale "${w}x1!" -depth 16 txt:- |
  awk -v h="$h" -F'[,: ()]+' 'NR > 1 && $3 / 65535 * h >= 100 { print $1 }' |
  awk 'NR == 1 || $1 - last > 3 { print } { last = $1 }')
echo "green lines at x: $(echo "$lines" | tr '\n' ' ')"
[ "$(echo "$lines" | grep -c .)" -eq 3 ] || fail "$(echo "$lines" | grep -c .) green lines after three clicks, not 3" 6
while read -r x y; do
  near=$(echo "$lines" | awk -v x="$x" '{ d = $1 - x; if (d < 0) d = -d; if (d <= 20) print }' | head -1)
  [ -n "$near" ] || fail "no green line within 20 pixels of the click at $x" 7
done <<<"$clicks"
quit "$pid" "$main"
code=$?
kill "$wm" 2>/dev/null
exit "$code"
INSIDE

# Inside the X server: the example's tracks marked, the scrolling full score, Play now, two
# pictures 2 s apart.
cat >"$work/scrolling.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3; second=$4
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  exit "$2"
}
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Veltrino' | head -1)
[ -n "$main" ] || fail "no main window within 30 s" 2
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
# The track list fills the main frame's first child: its lines 1 to 4 name the four tracks. A
# click on a line marks its track.
for line in 1 2 3 4; do
  xdotool mousemove --window "$main" 75 $((82 + 19 * line)) click 1
  sleep 0.2
done
# The scrolling full score: the toolbar's sixth group holds it alone, after New, Open, Save | Cut,
# Copy, Paste | Print, Preview | About, Help | the two page scores.
before=$(import -window "$main" png:- 2>/dev/null | md5sum)
xdotool mousemove --window "$main" 359 34 click 1
opened=""
for _ in $(seq 50); do
  sleep 0.2
  case "$(xdotool getwindowname "$main")" in *"Full Score"*) opened=1; break ;; esac
  [ "$(import -window "$main" png:- 2>/dev/null | md5sum)" != "$before" ] && opened=1 && break
done
[ -n "$opened" ] || fail "the toolbar's scrolling full score opened nothing within 10 s" 3
sleep 1.5
# MIDI > Play now: the fourth popup, its second item.
xdotool windowfocus --sync "$main"
sleep 0.2
for key in alt+f Right Right Right Down Return; do
  xdotool key "$key"
  sleep 0.25
done
sleep 1.5
windows=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
[ "$windows" -eq 1 ] || fail "Play now brought up $((windows - 1)) more window(s)" 4
import -window root "$shot"
sleep 2
import -window root "$second"
# The score's area of the main frame: below the toolbar, above the status bar, right of the
# play-controls pane.
area="$((WIDTH - 200))x$((HEIGHT - 140))+$((X + 190))+$((Y + 100))"
convert "$shot" -crop "$area" +repage "$shot.area.png"
convert "$second" -crop "$area" +repage "$second.area.png"
moved=$(compare -metric AE "$shot.area.png" "$second.area.png" null: 2>&1 | cut -d' ' -f1)
rm -f "$shot.area.png" "$second.area.png"
echo "the score's area: $moved pixels differ between the pictures 2 s apart"
[ "${moved%%.*}" -ge 500 ] 2>/dev/null || fail "the score did not move while playing ($moved pixels differ)" 5
quit "$pid" "$main"
INSIDE

# Inside the X server: choose the output device by keys, then the keyboard window while playing.
cat >"$work/devices.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3; playing=$4
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  exit "$2"
}
window_named() {
  timeout 15 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1
}
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  sleep 0.3
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}
main=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Veltrino' | head -1)
[ -n "$main" ] || fail "no main window within 30 s" 2
sleep 1
# Output Devices (the fifth popup) > its third item.
keys_to "$main" alt+f Right Right Right Right Down Down Return
chooser=$(window_named '^Veltrino - Midi Output Devices')
[ -n "$chooser" ] || fail "no output device chooser within 15 s" 4
# The list has the focus: its second entry, then OK.
keys_to "$chooser" Down Down Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --pid "$pid" --name '^Veltrino - Midi Output Devices' >/dev/null 2>&1 || break
  sleep 0.1
done
# The popup open again, with its device items, for the picture.
keys_to "$main" alt+f Right Right Right Right
sleep 0.5
import -window root "$shot"
xdotool key Escape
sleep 0.2
xdotool key Escape
sleep 0.3
# Diagnostics > "Keyboard...": up from the popup's top, past "Stop all notes" and the grey items.
keys_to "$main" alt+d Up Up Return
keyboard=$(window_named '^Veltrino - Keyboard')
[ -n "$keyboard" ] || fail "no keyboard window within 15 s" 5
# MIDI > "Play now", the popup's second item.
keys_to "$main" alt+f Right Right Right Down Return
green=0
for _ in $(seq 25); do
  sleep 0.2
  green=$(import -window "$keyboard" png:- 2>/dev/null |
    convert png:- -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' -colorspace gray \
      -format '%[fx:round(mean*w*h)]' info:)
  [ "${green:-0}" -gt 0 ] && break
done
import -window "$keyboard" "$playing"
[ "${green:-0}" -gt 0 ] || fail "the keyboard shows no green key within 5 s of Play now" 6
echo "the keyboard while playing: $green pure green pixels"
quit "$pid" "$main"
INSIDE

# ---- testbeds mode: inside the X server, the Dialogs popup's slider window twice and "Modal DB...".
cat >"$work/testbeds.sh" <<'INSIDE'
set -u
veltrino=$1; example=$2; shot=$3
"$veltrino" "$example" 2>"$shot.log" &
pid=$!
fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  exit "$2"
}
main=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Veltrino' | head -1)
[ -n "$main" ] || fail "no main window within 30 s" 2
sleep 1
# The popup left of "&Diagnostics", its items from the first: the mixer, "Modal DB...",
# "Modeless DB...", the two examples, "VKT_ExperimentDialog...", "VKTSliderDialog...".
dialogs_item() {
  local downs=$1 key
  xdotool windowfocus --sync "$main"
  sleep 0.3
  for key in alt+d Left; do
    xdotool key "$key"
    sleep 0.25
  done
  for _ in $(seq "$downs"); do
    xdotool key Down
    sleep 0.15
  done
  xdotool key Return
  sleep 0.5
}
count_named() {
  xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l
}
wait_count() {
  local name=$1 want=$2
  for _ in $(seq 50); do
    [ "$(count_named "$name")" -eq "$want" ] && return 0
    sleep 0.2
  done
  return 1
}
dialogs_item 6
wait_count '^Veltrino - Slider$' 1 || fail "no slider window after the first VKTSliderDialog..." 3
dialogs_item 6
wait_count '^Veltrino - Slider$' 2 ||
  fail "$(count_named '^Veltrino - Slider$') slider window(s) after VKTSliderDialog... twice, not 2" 4
echo "two \"Veltrino - Slider\" windows"
dialogs_item 1
modal=$(timeout 15 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Modal Dialog$' | head -1)
[ -n "$modal" ] || fail "no \"Modal Dialog\" within 15 s of Modal DB..." 5
import -window root "$shot"
xdotool windowfocus --sync "$modal"
sleep 0.3
xdotool key Escape
wait_count '^Modal Dialog$' 0 || fail "Escape left \"Modal Dialog\" open" 6
echo "Escape closed \"Modal Dialog\""
wait_count '^Veltrino - Slider$' 2 || fail "the slider windows did not stay open" 7
quit "$pid" "$main"
INSIDE

# A sanitizer build reports leaks of the system's libraries too; those are not the program's.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The program shows itself on the X server, whatever platform the tests around it use.
if [ "$mode" = start ]; then
  inside=("$work/start.sh" "$veltrino" "$example" "$shot")
elif [ "$mode" = desktop ]; then
  inside=("$work/desktop.sh" "$veltrino" "$example" "$shot" "$shots/owned-windows.png")
elif [ "$mode" = manualbeats ]; then
  inside=("$work/manualbeats.sh" "$veltrino" "$example" "$shot")
elif [ "$mode" = scrolling ]; then
  # Extra features on and the software synthesizer (output device 1) selected, as a user leaves
  # them; its sound goes to a file.
  mkdir -p "$work/config/Brandwyke"
  printf '[MidiOutDevices]\n1_IsOpen=1\n\n[Settings]\nVKTFeaturesEnabled=1\n' >"$work/config/Brandwyke/Veltrino.conf"
  export VELTRINO_AUDIO_DRIVER=file VELTRINO_AUDIO_FILE="$work/sound.wav"
  rm -f "$shots/scrolling-score-playing-2.png"
  inside=("$work/scrolling.sh" "$veltrino" "$example" "$shot" "$shots/scrolling-score-playing-2.png")
elif [ "$mode" = textform ]; then
  # Format 1 at 96 ticks a crotchet: a conductor (name, tempo, 4/4), "Flute" with two notes on
  # channel 1 and its program, "Cello" with one note on channel 2.
  form="$work/three.MID.TXT"
  cat >"$form" <<'FORM'
/music/three.MID
--------
File header and other info:
format is 1
Ntracks is 3
division is 96 dt/qn
--------
Key Signatures:
--------
Track 1:
v0x00 (dt 0) 0xFF 0x03 v0x05 0x54 0x65 0x6D 0x70 0x6F (Tempo)
v0x00 (dt 0) 0xFF 0x51 v0x03 0x07 0xA1 0x20 (500000 us per crotchet)
v0x00 (dt 0) 0xFF 0x58 v0x04 0x04 0x02 0x18 0x08 (4/4)
v0x180 (dt 384) 0xFF 0x2F v0x00
--------
Track 2:
v0x00 (dt 0) 0xFF 0x03 v0x05 0x46 0x6C 0x75 0x74 0x65 (Flute)
v0x00 (dt 0) 0xC0 0x49 (program 73)
v0x00 (dt 0) 0x90 0x48 0x50
v0x60 (dt 96) 0x80 0x48 0x00
v0x00 (dt 0) 0x90 0x4A 0x50
v0x60 (dt 96) 0x80 0x4A 0x00
v0x00 (dt 0) 0xFF 0x2F v0x00
--------
Track 3:
v0x00 (dt 0) 0xFF 0x03 v0x05 0x43 0x65 0x6C 0x6C 0x6F (Cello)
v0x00 (dt 0) 0x91 0x30 0x50
v0xC0 (dt 192) 0x81 0x30 0x00
v0x00 (dt 0) 0xFF 0x2F v0x00
--------
FORM
  # Text forms open only with "Extra features enabled" on.
  mkdir -p "$work/config/Brandwyke"
  printf '[Settings]\nVKTFeaturesEnabled=1\n' >"$work/config/Brandwyke/Veltrino.conf"
  inside=("$work/textform.sh" "$veltrino" "$example" "$form" "$work/canon-in-d.MID.TXT" "$shot")
elif [ "$mode" = windows ]; then
  # The channel map needs extra features.
  mkdir -p "$work/config/Brandwyke"
  printf '[Settings]\nVKTFeaturesEnabled=1\n' >"$work/config/Brandwyke/Veltrino.conf"
  inside=("$work/windows.sh" "$veltrino" "$example" "$shot")
elif [ "$mode" = devices ]; then
  inside=("$work/devices.sh" "$veltrino" "$example" "$shot" "$shots/keyboard-playing.png")
  export VELTRINO_AUDIO_DRIVER=file VELTRINO_AUDIO_FILE="$work/sound.wav"
elif [ "$mode" = testbeds ]; then
  # Extra features on, as a user who tries the testbeds leaves them.
  mkdir -p "$work/config/Brandwyke"
  printf '[Settings]\nVKTFeaturesEnabled=1\n' >"$work/config/Brandwyke/Veltrino.conf"
  inside=("$work/testbeds.sh" "$veltrino" "$example" "$shot")
else
  fixtures="$work/fixtures"
  mkdir -p "$fixtures"
  cp "$example" "$fixtures/a.mid"
  cp "$example" "$fixtures/b.mid"
  inside=("$work/handover.sh" "$veltrino" "$fixtures" "$shot")
fi
screen=1280x800
case "$mode" in desktop | manualbeats | windows) screen=1920x1080 ;; esac
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  timeout 90 xvfb-run -a -s "-screen 0 ${screen}x24" bash -c 'source "$0"; script=$1; shift; source "$script" "$@"' "$work/quit.sh" "${inside[@]}"
code=$?
if [ "$code" -ne 0 ]; then
  echo "the program's run ended with $code, not 0; its error output:"
  cat "$shot.log" "$shot.b.log" 2>/dev/null
  exit 1
fi

size=$(identify -format '%wx%h' "$shot" 2>/dev/null)
if [ "$size" != "$screen" ]; then
  echo "the screenshot is '$size', not $screen"
  exit 1
fi
colours=$(identify -format '%k' "$shot")
if [ "$colours" -le 1 ]; then
  echo "the screenshot is one colour"
  exit 1
fi
if [ "$mode" = handover ]; then
  # The recent files, newest first, as the settings hold them.
  recent=$(awk '/^\[/ { inside = ($0 ~ /^\[Recent/) } inside && /^File[0-9]+=./' \
    "$work/config/Brandwyke/Veltrino.conf" 2>/dev/null | sort -V)
  expected=$(printf 'File1=%s\nFile2=%s' "$fixtures/b.mid" "$fixtures/a.mid")
  if [ "$recent" != "$expected" ]; then
    echo "the recent files are:"
    printf '%s\n' "$recent"
    echo "not:"
    printf '%s\n' "$expected"
    exit 1
  fi
fi
if [ "$mode" = devices ]; then
  # The devices written at the end: the second entry's alone.
  open=$(awk '/^\[/ { inside = ($0 ~ /^\[MidiOutDevices/) } inside && /_IsOpen=1$/' \
    "$work/config/Brandwyke/Veltrino.conf" 2>/dev/null)
  if [ "$open" != "1_IsOpen=1" ]; then
    echo "the selected devices written at the end are:"
    printf '%s\n' "$open"
    echo "not device 1 alone"
    exit 1
  fi
fi
echo "program-start ($mode): exit 0, $size, $colours colours"
