#!/usr/bin/env python3
"""Draws the main toolbar's button strip (29 images of 16 x 15 pixels, left to right in the order
of the toolbar's buttons) and the program's icon (16 x 16 and 32 x 32), and writes them as PNG
files into resources/images/. Its output is checked in; the build only embeds the files.

    tools/draw-toolbar-images.py [output folder]
"""
import os
import struct
import sys
import zlib

W, H = 16, 15

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
GREY = (128, 128, 128, 255)
LIGHT = (192, 192, 192, 255)
WHITE = (255, 255, 255, 255)
YELLOW = (240, 200, 40, 255)
BLUE = (30, 70, 200, 255)
GREEN = (20, 150, 40, 255)
RED = (200, 30, 30, 255)
BROWN = (150, 100, 40, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[CLEAR] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def box(self, x0, y0, x1, y1, c):  # outline, both corners inclusive
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, c)

    def pattern(self, x, y, rows, colours):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in colours:
                    self.dot(x + i, y + j, colours[ch])

    def blit(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                if other.px[j][i][3]:
                    self.dot(x + i, y + j, other.px[j][i])


# ---- pieces shared by several pictures ----

def page(c, x0, y0, x1, y1):
    """A sheet of paper with a folded top-right corner."""
    c.fill(x0, y0, x1, y1, WHITE)
    c.box(x0, y0, x1, y1, BLACK)
    for i in range(3):
        c.hline(x1 - 2 + i, x1, y0 + i, CLEAR)
    c.line(x1 - 3, y0, x1, y0 + 3, BLACK)
    c.vline(x1 - 3, y0, y0 + 3, BLACK)
    c.hline(x1 - 3, x1, y0 + 3, BLACK)


def staff(c, x0, x1, y0, lines=5, gap=2, colour=BLACK):
    for i in range(lines):
        c.hline(x0, x1, y0 + i * gap, colour)


def note(c, x, y, colour=BLACK):
    """A crotchet whose head's top-left is at (x, y)."""
    c.fill(x, y, x + 2, y + 1, colour)
    c.vline(x + 2, y - 5, y, colour)


def tick(c, x, y):
    """The mark of the selected tracks: a small red check at (x, y) (its top-left)."""
    c.pattern(x, y, ["....#", "...##", "#.##.", "###..", ".#..."], {"#": RED})


def triangle_right(c, x, y, h, colour):
    for i in range(h):
        half = min(i, h - 1 - i)
        c.vline(x + half, y + i, y + i, colour)
        c.hline(x, x + half, y + i, colour)


def triangle_left(c, x, y, h, colour):
    for i in range(h):
        half = min(i, h - 1 - i)
        c.hline(x - half, x, y + i, colour)


def digit(c, x, y, d, colour):
    glyphs = {
        "3": ["###", "..#", ".##", "..#", "###"],
        "4": ["#.#", "#.#", "###", "..#", "..#"],
        "?": ["###", "..#", ".##", "...", ".#."],
        "i": [".#.", "...", ".#.", ".#.", ".#."],
    }
    c.pattern(x, y, glyphs[d], {"#": colour})


# ---- the 29 pictures, in the order of the toolbar's buttons ----

def new_doc(c):
    page(c, 3, 1, 12, 13)


def open_doc(c):
    c.fill(1, 4, 13, 12, YELLOW)
    c.box(1, 4, 13, 12, BLACK)
    c.hline(2, 6, 3, BLACK)
    c.vline(1, 3, 4, BLACK)
    c.vline(7, 3, 4, BLACK)
    c.fill(3, 7, 15, 12, BROWN)
    c.line(3, 7, 1, 12, BLACK)
    c.hline(3, 15, 7, BLACK)
    c.line(15, 7, 13, 12, BLACK)


def save_doc(c):
    c.fill(1, 1, 14, 13, BLUE)
    c.box(1, 1, 14, 13, BLACK)
    c.fill(4, 2, 11, 6, WHITE)
    c.fill(4, 9, 11, 13, LIGHT)
    c.fill(9, 10, 10, 12, BLACK)


def cut(c):
    c.line(4, 1, 8, 8, BLACK)
    c.line(11, 1, 7, 8, BLACK)
    for cx in (4, 11):
        c.box(cx - 2, 9, cx + 1, 13, RED)
    c.hline(6, 9, 9, BLACK)


def copy(c):
    page(c, 1, 1, 9, 10)
    page(c, 6, 4, 14, 13)


def paste(c):
    c.fill(2, 2, 11, 13, BROWN)
    c.box(2, 2, 11, 13, BLACK)
    c.fill(5, 1, 8, 3, LIGHT)
    c.box(5, 1, 8, 3, BLACK)
    page(c, 7, 6, 15, 14)


def printer(c):
    page(c, 4, 0, 11, 5)
    c.fill(1, 6, 14, 11, LIGHT)
    c.box(1, 6, 14, 11, BLACK)
    c.fill(4, 10, 11, 14, WHITE)
    c.box(4, 10, 11, 14, BLACK)
    c.dot(12, 8, GREEN)


def preview(c):
    page(c, 1, 1, 10, 13)
    c.fill(8, 5, 12, 9, WHITE)
    c.box(7, 4, 13, 10, BLACK)
    c.line(12, 10, 15, 13, BLACK)
    c.line(13, 10, 15, 12, BLACK)


def about(c):
    c.fill(3, 1, 12, 13, BLUE)
    c.box(3, 1, 12, 13, BLACK)
    c.fill(7, 3, 8, 4, WHITE)
    c.fill(7, 6, 8, 11, WHITE)
    c.hline(6, 8, 6, WHITE)
    c.hline(6, 9, 11, WHITE)


def context_help(c):
    c.pattern(0, 1, ["#.....", "##....", "#W#...", "#WW#..", "#WWW#.", "#WWWW#",
                     "#WW###", "#.#W#.", "...#W#", "....#."],
              {"#": BLACK, "W": WHITE})
    c.pattern(8, 2, [".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..",
                     "..##.."], {"#": BLUE})


def head(c, x, y, colour=BLACK):
    """A filled note head, 3 by 2 pixels, its top-left at (x, y)."""
    c.fill(x, y, x + 2, y + 1, colour)


def staves_full(c, x0=0, x1=15):
    """Three small staves joined by the system's bar: a full score, one staff per track."""
    for y in (1, 6, 11):
        staff(c, x0 + 1, x1, y, lines=2, gap=2, colour=GREY)
    c.vline(x0, 1, 13, BLACK)
    head(c, x0 + 3, 2)
    head(c, x0 + 7, 7)
    head(c, x0 + 5, 12)
    head(c, x0 + 10, 1)
    head(c, x0 + 11, 11)


def full_all(c):
    staves_full(c)


def full_selected(c):
    staves_full(c)
    c.fill(11, 0, 15, 5, CLEAR)
    tick(c, 11, 0)


def full_scrolling(c):
    staves_full(c, 0, 10)
    c.fill(11, 0, 15, 14, CLEAR)
    c.hline(11, 14, 7, GREEN)
    c.pattern(12, 4, ["#..", "##.", "###", "##.", "#.."], {"#": GREEN})
    c.hline(11, 12, 7, GREEN)


def short_score(c):
    """One five-line staff holding all tracks together, with chords."""
    staff(c, 1, 15, 3, lines=5, gap=2, colour=GREY)
    c.vline(0, 3, 11, BLACK)
    for x, ys in ((3, (8, 4)), (8, (6, 10)), (12, (2, 6))):
        for y in ys:
            head(c, x, y)
        c.vline(x + 2, min(ys) - 3, max(ys) + 1, BLACK)


def short_all(c):
    short_score(c)


def short_selected(c):
    short_score(c)
    c.fill(11, 0, 15, 6, CLEAR)
    tick(c, 11, 0)


def separate_windows(c):
    for x0, y0 in ((0, 0), (6, 6)):
        c.fill(x0, y0, x0 + 9, y0 + 8, WHITE)
        c.box(x0, y0, x0 + 9, y0 + 8, BLACK)
        c.hline(x0, x0 + 9, y0 + 1, BLUE)
        staff(c, x0 + 1, x0 + 8, y0 + 3, lines=3, gap=2, colour=GREY)
        c.fill(x0 + 4, y0 + 6, x0 + 5, y0 + 7, BLACK)


def separate_all(c):
    separate_windows(c)


def separate_selected(c):
    separate_windows(c)
    c.fill(11, 0, 15, 5, CLEAR)
    tick(c, 11, 0)


def key_signatures(c):
    # A sharp: two upright strokes crossed by two rising bars.
    c.vline(5, 1, 13, BLACK)
    c.vline(9, 0, 12, BLACK)
    for y in (5, 9):
        c.line(3, y + 1, 11, y - 1, BLACK)
        c.line(3, y + 2, 11, y, BLACK)


def time_signatures(c):
    for y in (1, 8):
        c.pattern(5, y, ["...#.", "..##.", ".#.#.", "#####", "...#.", "...#."], {"#": BLACK})


def tempi(c):
    # A metronome: a tapering case with its pendulum swung to the right.
    c.line(4, 13, 7, 1, BROWN)
    c.line(11, 13, 8, 1, BROWN)
    c.hline(7, 8, 1, BROWN)
    c.hline(3, 12, 13, BLACK)
    c.hline(3, 12, 14, BLACK)
    c.line(7, 11, 12, 2, BLACK)
    c.fill(10, 4, 11, 5, RED)


def play_dialog(c):
    c.fill(0, 1, 15, 13, LIGHT)
    c.box(0, 1, 15, 13, BLACK)
    c.hline(1, 14, 2, BLUE)
    triangle_right(c, 5, 4, 8, GREEN)


def play_now(c):
    triangle_right(c, 4, 1, 13, GREEN)


def stop(c):
    c.fill(3, 2, 12, 11, RED)
    c.box(3, 2, 12, 11, BLACK)


def pause(c):
    c.fill(4, 2, 6, 12, BLUE)
    c.fill(9, 2, 11, 12, BLUE)


def repeat(c):
    # Two arrows chasing each other round a loop.
    c.hline(4, 11, 3, GREEN)
    c.vline(12, 4, 9, GREEN)
    c.hline(4, 11, 10, GREEN)
    c.vline(3, 4, 9, GREEN)
    c.pattern(8, 1, ["#..", "##.", "###", "##.", "#.."], {"#": GREEN})
    c.pattern(5, 8, ["..#", ".##", "###", ".##", "..#"], {"#": GREEN})
    c.dot(3, 3, CLEAR)
    c.dot(12, 10, CLEAR)


def skip_to_start(c):
    c.fill(2, 2, 3, 12, BLACK)
    triangle_left(c, 9, 2, 11, BLACK)
    triangle_left(c, 14, 2, 11, BLACK)


def skip_back(c):
    triangle_left(c, 7, 2, 11, BLACK)
    triangle_left(c, 13, 2, 11, BLACK)


def skip_forward(c):
    triangle_right(c, 2, 2, 11, BLACK)
    triangle_right(c, 8, 2, 11, BLACK)


def ring(c):
    c.pattern(3, 2, ["..####..", ".#....#.", "#......#", "#......#", "#......#", "#......#",
                     ".#....#.", "..####.."], {"#": GREY})


PICTURES = [
    new_doc, open_doc, save_doc,
    cut, copy, paste,
    printer, preview,
    about, context_help,
    full_all, full_selected,
    full_scrolling,
    short_all, short_selected,
    separate_all, separate_selected,
    key_signatures, time_signatures, tempi,
    play_dialog, play_now, stop, pause, repeat, skip_to_start, skip_back, skip_forward, ring,
]


def icon(size):
    """The program's icon: a quaver on a staff over a blue square."""
    c = Canvas(size, size)
    s = size / 32
    c.fill(0, 0, size - 1, size - 1, BLUE)
    for i in range(5):
        c.hline(round(2 * s), size - 1 - round(2 * s), round((8 + 4 * i) * s), LIGHT)
    hx, hy = round(10 * s), round(20 * s)
    c.fill(hx, hy, hx + max(2, round(6 * s)), hy + max(1, round(4 * s)), WHITE)
    stem = hx + max(2, round(6 * s))
    c.fill(stem, round(4 * s), stem + max(0, round(s) - 1), hy + 1, WHITE)
    c.line(stem, round(4 * s), stem + round(8 * s), round(12 * s), WHITE)
    if size >= 32:
        c.line(stem + 1, round(4 * s), stem + round(8 * s) + 1, round(12 * s), WHITE)
    return c


def write_png(path, canvas):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources",
                                                              "images")
    os.makedirs(out, exist_ok=True)
    strip = Canvas(W * len(PICTURES), H)
    for n, draw in enumerate(PICTURES):
        one = Canvas(W, H)
        draw(one)
        strip.blit(one, n * W, 0)
    write_png(os.path.join(out, "toolbar-128.png"), strip)
    write_png(os.path.join(out, "icon-128-16.png"), icon(16))
    write_png(os.path.join(out, "icon-128-32.png"), icon(32))
    # A view of the strip eight times larger on white, for looking at the pictures.
    big = Canvas(strip.w * 8, strip.h * 8)
    for y in range(strip.h):
        for x in range(strip.w):
            p = strip.px[y][x] if strip.px[y][x][3] else WHITE
            big.fill(x * 8, y * 8, x * 8 + 7, y * 8 + 7, p)
    if len(sys.argv) > 2:
        write_png(sys.argv[2], big)


if __name__ == "__main__":
    main()
