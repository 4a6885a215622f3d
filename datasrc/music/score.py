# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""The score of "Vorlando One", the lake's background music.

A calm, cheerful piece in G major, 4/4 at 100 beats per minute, 40 bars
(96 seconds). It is written to be played in a loop: the closing bars lead on a
dominant chord back into the opening bars.

Form: intro (4 bars), A (8, flute), A2 (8, marimba, bells), B (8, flute,
higher), A3 (8, flute and marimba), outro (4).

Melodies are written bar by bar as "NOTE BEATS" pairs separated by commas; a
bar's beats must add up to 4. "r" is a rest. Chords are written one per bar,
or two per bar separated by a blank (two beats each).
"""

BPM = 100
BEATS_PER_BAR = 4

INTRO = ["G", "Cmaj7", "G", "Dsus4 D"]
VERSE = ["G", "Em", "C", "D", "G", "Em", "Am D", "G"]
BRIDGE = ["C", "D", "Bm", "Em", "C", "D", "Em C", "D7"]
OUTRO = ["Cmaj7", "Bm7", "Am7", "Dsus4 D7"]

SECTIONS = [
    ("intro", INTRO),
    ("A", VERSE),
    ("A2", VERSE),
    ("B", BRIDGE),
    ("A3", VERSE),
    ("outro", OUTRO),
]

MELODY_A = """
D5 1.5, B4 .5, G4 1, B4 1 |
E5 1.5, D5 .5, B4 2 |
C5 1, E5 1, G5 1.5, E5 .5 |
D5 2.5, r .5, B4 .5, C5 .5 |
D5 1.5, B4 .5, G4 1, B4 1 |
E5 1, G5 1, F#5 1, E5 1 |
C5 1, E5 1, D5 1, A4 .5, C5 .5 |
B4 1, A4 .5, G4 2.5
"""

# The last time round the phrase ends with a small turn.
MELODY_A3 = MELODY_A.rsplit("|", 1)[0] + "| B4 1, A4 .5, F#4 .5, G4 2"

MELODY_B = """
G5 1.5, E5 .5, C5 2 |
F#5 1.5, D5 .5, A4 2 |
B4 1, D5 1, F#5 1, B5 1 |
G5 3, r 1 |
E5 1, G5 1, C6 1.5, B5 .5 |
A5 1, F#5 1, D5 2 |
E5 1.5, G5 .5, E5 1, C5 1 |
A5 1, F#5 1, D5 1, C5 1
"""

# Bells over the marimba verse: (bar within the section, beat, note).
BELLS_A2 = [
    (0, 0, "D6"), (0, 2.5, "G6"),
    (2, 0, "E6"), (2, 2.5, "G6"),
    (3, 3, "F#6"), (3, 3.5, "A6"),
    (4, 0, "D6"), (4, 2.5, "B6"),
    (6, 0, "C6"), (6, 2, "A5"),
    (7, 2, "G6"), (7, 3, "D6"),
]

# A single bell at the very start, so the loop opens with a shimmer.
BELLS_INTRO = [(0, 0, "B5"), (0, 0.01, "G6")]

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Chord tones as semitones above the root; the root as a pitch class.
CHORD_TYPES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "sus4": (0, 5, 7),
}


def note_midi(name):
    """'F#5' -> 78, 'Bb3' -> 58."""
    pc = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def parse_chord(symbol):
    """'F#m7' -> (root pitch class, chord tones above the root)."""
    root = NOTE_NAMES[symbol[0]]
    rest = symbol[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, CHORD_TYPES[rest]


def parse_melody(text):
    """Returns a list of bars, each a list of (midi or None, beats)."""
    bars = []
    for bar_text in text.strip().split("|"):
        bar = []
        for item in bar_text.split(","):
            name, beats = item.split()
            bar.append((None if name == "r" else note_midi(name), float(beats)))
        total = sum(b for _, b in bar)
        if abs(total - BEATS_PER_BAR) > 1e-9:
            raise ValueError(f"bar {len(bars) + 1} of a melody has {total} beats: {bar_text.strip()}")
        bars.append(bar)
    return bars


def chord_spans():
    """Every chord of the piece as (start beat, beats, symbol, section name)."""
    spans = []
    beat = 0.0
    for name, bars in SECTIONS:
        for bar in bars:
            parts = bar.split()
            length = BEATS_PER_BAR / len(parts)
            for symbol in parts:
                spans.append((beat, length, symbol, name))
                beat += length
    return spans


def section_starts():
    """Start beat and bar count of every section, by name."""
    starts = {}
    beat = 0.0
    for name, bars in SECTIONS:
        starts[name] = (beat, len(bars))
        beat += len(bars) * BEATS_PER_BAR
    return starts


def total_beats():
    return sum(len(bars) for _, bars in SECTIONS) * BEATS_PER_BAR
