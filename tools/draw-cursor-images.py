#!/usr/bin/env python3
"""Draws the program's own cursors and writes them as PNG files into resources/images/. Its output
is checked in; the build only embeds the files, and resources/VKTCursors.cpp registers them.

Cursor 132, for deleting a manual beat on a score: the arrow with a red cross below its right,
32 x 32 pixels, the hot spot at the arrow's tip (0, 0).

    tools/draw-cursor-images.py [output folder] [enlarged view.png]
"""
import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The canvas and the PNG writer of the toolbar's pictures.
_toolbar = runpy.run_path(os.path.join(HERE, "draw-toolbar-images.py"), run_name="toolbar_images")
Canvas, write_png = _toolbar["Canvas"], _toolbar["write_png"]
BLACK, WHITE = _toolbar["BLACK"], _toolbar["WHITE"]

RED = (210, 20, 20, 255)

SIZE = 32

# The arrow, tip at the top left: 'B' outline, 'W' fill, '.' clear.
ARROW = [
    "B...........",
    "BB..........",
    "BWB.........",
    "BWWB........",
    "BWWWB.......",
    "BWWWWB......",
    "BWWWWWB.....",
    "BWWWWWWB....",
    "BWWWWWWWB...",
    "BWWWWWWWWB..",
    "BWWWWWWWWWB.",
    "BWWWWWWBBBBB",
    "BWWWBWWB....",
    "BWWBBWWB....",
    "BWB..BWWB...",
    "BB...BWWB...",
    "B.....BWWB..",
    "......BWWB..",
    ".......BB...",
]


def cross(c, x0, y0, n):
    """A red cross n pixels across, its strokes 3 pixels thick, on a white ring so that it shows
    on black and on white."""
    for ring, colour in ((2, WHITE), (1, RED)):
        for i in range(n):
            for d in range(-ring, ring + 1):
                c.dot(x0 + i + d, y0 + i, colour)
                c.dot(x0 + n - 1 - i + d, y0 + i, colour)
        if ring == 2:
            # The white ring reaches past the strokes' ends too.
            for i in (-1, n):
                for d in range(-1, 2):
                    c.dot(x0 + i + d, y0 + i, WHITE)
                    c.dot(x0 + n - 1 - i + d, y0 + i, WHITE)


def delete_beat_cursor():
    c = Canvas(SIZE, SIZE)
    c.pattern(0, 0, ARROW, {"B": BLACK, "W": WHITE})
    cross(c, 15, 17, 11)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    cursor = delete_beat_cursor()
    write_png(os.path.join(out, "cursor-132.png"), cursor)
    if len(sys.argv) > 2:
        # Eight times larger on a grey ground, for looking at the picture.
        big = Canvas(SIZE * 8, SIZE * 8)
        for y in range(SIZE):
            for x in range(SIZE):
                p = cursor.px[y][x] if cursor.px[y][x][3] else (160, 160, 160, 255)
                big.fill(x * 8, y * 8, x * 8 + 7, y * 8 + 7, p)
        write_png(sys.argv[2], big)


if __name__ == "__main__":
    main()
