#!/bin/sh
# Rebuilds the music font with its script and compares it with the checked-in file.
#   check-music-font.sh FONT_FOLDER OUTPUT.ttf
# Exit 0: identical; 1: different or the build failed; 77: FontForge's Python module or the
# LilyPond source font is not installed, so nothing was checked.
folder=$1
output=$2
source=/usr/share/lilypond/2.24.1/fonts/otf/emmentaler-20.otf
python=/usr/bin/python3
if [ ! -f "$source" ] || ! "$python" -c "import fontforge" >/dev/null 2>&1; then
    echo "python3-fontforge or lilypond-fonts is not installed: not checked"
    exit 77
fi
rm -f "$output"
SOURCE_DATE_EPOCH=1767225600 "$python" "$folder/make-font.py" "$output" "$source" >/dev/null 2>&1 || {
    echo "the font script failed"
    exit 1
}
if cmp "$output" "$folder/VKTMusicalSymbols.ttf"; then
    echo "the rebuilt font is identical to the checked-in one"
    exit 0
fi
exit 1
