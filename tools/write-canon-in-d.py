#!/usr/bin/env python3
"""Writes the example piece: Pachelbel's Canon in D for three violins and cello, about a minute.

A Standard MIDI File of format 1: a conductor track (name, 4/4, D major, crotchet 60, slower for
the last two bars), then "Violin I", "Violin II" and "Violin III" (violin, program 40), which play
one line entering two bars apart, and "Cello" (program 42) with the ground bass. Standard library
only; the output is the same on every run.

    tools/write-canon-in-d.py [OUTPUT]   (default: examples/canon-in-d.mid beside tools/)
"""
import os
import struct
import sys

DIVISION = 480  # ticks per crotchet
BAR = 4 * DIVISION
BARS = 15

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'F#5' -> MIDI key number (C4 = 60)."""
    step, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_NAMES[step] + shift


def crotchets(names):
    return [(n, DIVISION) for n in names.split()]


def quavers(names):
    return [(n, DIVISION // 2) for n in names.split()]


# The ground: two bars, played seven times, then the closing D.
GROUND = crotchets("D3 A2 B2 F#2 G2 D2 G2 A2")

# The line the violins share, two bars a phrase, each phrase fitting the ground.
LINE = (
    crotchets("F#5 E5 D5 C#5 B4 A4 B4 C#5")
    + crotchets("D5 C#5 B4 A4 G4 F#4 G4 E4")
    + quavers("D4 F#4 A4 G4 F#4 D4 F#4 E4 D4 B3 D4 A4 G4 B4 A4 G4")
    + quavers("F#4 D4 E4 C#5 D5 F#5 A5 A4 B4 G4 A4 F#4 D4 D5 D5 C#5")
    + crotchets("D5 C#5 B4 F#5")
    + quavers("G5 F#5 F#5 E5 D5 B4")
    + crotchets("C#5")
    + quavers("A4 D5 E5 C#5 D5 B4 C#5 A4 B4 D5 F#5 A5 G5 D5 E5 C#5")
)

# Crotchet 60, then slower for the last two bars.
TEMPI = [(0, 60), ((BARS - 2) * BAR, 48)]


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events, end):
    """events: (tick, order, bytes), sorted so that note-offs come before note-ons at one tick;
    the end of the track at tick `end`."""
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + message
        now = tick
    data += vlq(end - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def meta(kind, payload):
    return bytes([0xFF, kind]) + vlq(len(payload)) + payload


def conductor():
    events = [
        (0, 0, meta(0x03, b"Canon in D")),
        (0, 1, meta(0x58, bytes([4, 2, 24, 8]))),  # 4/4
        (0, 2, meta(0x59, bytes([2, 0]))),  # two sharps, major: D major
    ]
    for tick, bpm in TEMPI:
        events.append((tick, 3, meta(0x51, struct.pack(">I", 60_000_000 // bpm)[1:])))
    return events


def part(name, channel, program, notes, start, velocity):
    events = [
        (0, 0, meta(0x03, name.encode("ascii"))),
        (0, 1, bytes([0xC0 | channel, program])),
    ]
    tick = start
    for note, length in notes:
        key = pitch(note)
        events.append((tick, 3, bytes([0x90 | channel, key, velocity])))
        events.append((tick + length, 2, bytes([0x80 | channel, key, 0])))
        tick += length
    return events


def piece():
    end = (BARS - 1) * BAR
    cello = GROUND * ((BARS - 1) // 2) + [("D2", BAR)]
    tracks = [conductor(), [], [], [], part("Cello", 3, 42, cello, 0, 84)]
    finals = ["F#5", "D5", "A4"]
    for voice in range(3):
        entry = (voice + 1) * 2 * BAR
        notes, tick = [], entry
        for note, length in LINE:
            if tick >= end:
                break
            notes.append((note, length))
            tick += length
        notes.append((finals[voice], BAR))
        tracks[voice + 1] = part("Violin " + "I" * (voice + 1), voice, 40, notes, entry, 76)
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION)
    return header + b"".join(track_chunk(t, BARS * BAR) for t in tracks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "examples", "canon-in-d.mid")
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "wb") as f:
        f.write(piece())


if __name__ == "__main__":
    main()
