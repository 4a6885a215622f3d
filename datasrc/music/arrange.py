# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Turns the score into note events for each instrument.

An event is a dict: instrument, beat (start), beats (length), midi, vel, pan
(-1 left .. +1 right). Drum events have midi None. Timing and velocity get a
small human wobble from the seeded generator passed in.
"""
import numpy as np

import score as S

# Section sets for the parts that come and go.
PLUCK_SECTIONS = {"A", "A2", "B", "A3", "outro"}
PAD_SECTIONS = {"intro", "A2", "B", "A3", "outro"}
ARPEGGIO_SECTIONS = {"intro", "outro"}
KICK_SECTIONS = {"A2", "B", "A3"}
SNAP_SECTIONS = {"B", "A3"}
SHAKER_SECTIONS = {"A", "A2", "B", "A3", "outro"}


def _event(instrument, beat, beats, midi, vel, pan):
    return {"instrument": instrument, "beat": beat, "beats": beats, "midi": midi, "vel": vel, "pan": pan}


def _bass_root(pc):
    """The chord root for the bass, A1 .. G#2."""
    return 33 + (pc - 9) % 12


def _chord_tones(symbol):
    pc, intervals = S.parse_chord(symbol)
    return pc, intervals


def _third(intervals):
    for i in intervals:
        if i in (3, 4, 5):
            return i
    return intervals[1]


def _fifth(intervals):
    return 7 if 7 in intervals else intervals[-1]


def melody_events(instrument, text, start_beat, vel, pan, transpose=0, rolls=False):
    events = []
    beat = start_beat
    for bar in S.parse_melody(text):
        for midi, beats in bar:
            if midi is not None:
                if rolls and beats >= 2:
                    # a mallet cannot hold a note: strike it again on each beat, softer
                    for k in range(int(beats)):
                        events.append(_event(instrument, beat + k, 1.0, midi + transpose, vel * (1.0 if k == 0 else 0.55), pan))
                else:
                    events.append(_event(instrument, beat, beats, midi + transpose, vel, pan))
            beat += beats
    return events


def pluck_events(beat, beats, symbol):
    """Finger-picked nylon guitar: alternating bass and a rising arpeggio."""
    pc, intervals = _chord_tones(symbol)
    root = _bass_root(pc) + 12
    voicing = [root, root + _fifth(intervals), root + 12, root + 12 + _third(intervals), root + 12 + _fifth(intervals)]
    if 10 in intervals or 11 in intervals:
        seventh = [i for i in intervals if i in (10, 11)][0]
        voicing[2] = root + seventh  # the seventh replaces the octave
    pattern = [0, 2, 3, 4, 1, 3, 2, 3] if beats >= 4 else [0, 2, 3, 4]
    events = []
    for k, idx in enumerate(pattern):
        vel = 0.95 if k % 4 == 0 else (0.7 if k % 2 == 0 else 0.55)
        events.append(_event("pluck", beat + 0.5 * k, 1.5, voicing[idx], vel, -0.35))
    return events


def bass_events(beat, beats, symbol, section):
    pc, intervals = _chord_tones(symbol)
    root = _bass_root(pc)
    fifth = root + _fifth(intervals)
    if fifth > 45:
        fifth -= 12
    if section == "intro":
        return [_event("bass", beat, beats - 0.2, root, 0.7, 0.0)]
    if beats >= 4:
        return [_event("bass", beat, 1.4, root, 1.0, 0.0),
                _event("bass", beat + 2, 1.2, fifth, 0.8, 0.0),
                _event("bass", beat + 3.5, 0.4, root + 12, 0.5, 0.0)]
    return [_event("bass", beat, 1.4, root, 0.95, 0.0)]


def pad_events(beat, beats, symbol, vel):
    pc, intervals = _chord_tones(symbol)
    events = []
    for n, interval in enumerate(intervals):
        note = 55 + (pc + interval - 55) % 12  # G3 .. F#4
        events.append(_event("pad", beat, beats, note, vel, -0.45 if n % 2 == 0 else 0.45))
    return events


def arpeggio_events(beat, beats, symbol):
    """Marimba eighths, up and down through the chord around G4 .. G5."""
    pc, intervals = _chord_tones(symbol)
    tones = sorted(62 + (pc + i - 62) % 12 for i in intervals)
    tones.append(tones[0] + 12)
    order = [0, 1, 2, 3, 2, 1, 2, 1] if beats >= 4 else [0, 1, 2, 3]
    events = []
    for k, idx in enumerate(order):
        vel = 0.75 if k % 2 == 0 else 0.5
        events.append(_event("marimba", beat + 0.5 * k, 0.5, tones[idx % len(tones)], vel, -0.2))
    return events


def drum_events(bar_beat, section, bar_in_section, bars_in_section):
    events = []
    if section in SHAKER_SECTIONS:
        for k in range(8):
            vel = 1.0 if k % 2 else 0.55
            if section == "outro":
                vel *= 0.7 * (1.0 - bar_in_section / bars_in_section) + 0.2
            events.append(_event("shaker", bar_beat + 0.5 * k, 0.5, None, vel, 0.4))
    if section in KICK_SECTIONS:
        events.append(_event("kick", bar_beat, 0.5, None, 1.0, 0.0))
        events.append(_event("kick", bar_beat + 2, 0.5, None, 0.75, 0.0))
    if section in SNAP_SECTIONS:
        events.append(_event("snap", bar_beat + 1, 0.5, None, 1.0, -0.15))
        events.append(_event("snap", bar_beat + 3, 0.5, None, 0.85, -0.15))
    return events


def arrange(rng):
    events = []
    starts = S.section_starts()

    for beat, beats, symbol, section in S.chord_spans():
        if section in PLUCK_SECTIONS:
            events += pluck_events(beat, beats, symbol)
        events += bass_events(beat, beats, symbol, section)
        if section in PAD_SECTIONS:
            events += pad_events(beat, beats, symbol, 0.55 if section in ("intro", "outro") else 0.8)
        if section in ARPEGGIO_SECTIONS:
            events += arpeggio_events(beat, beats, symbol)

    for section, (start, bars) in starts.items():
        for bar in range(bars):
            events += drum_events(start + bar * S.BEATS_PER_BAR, section, bar, bars)

    events += melody_events("flute", S.MELODY_A, starts["A"][0], 1.0, 0.1)
    events += melody_events("marimba", S.MELODY_A, starts["A2"][0], 1.0, -0.1, rolls=True)
    events += melody_events("flute", S.MELODY_B, starts["B"][0], 1.0, 0.1)
    events += melody_events("flute", S.MELODY_A3, starts["A3"][0], 1.0, 0.1)
    events += melody_events("marimba", S.MELODY_A3, starts["A3"][0], 0.45, -0.25, transpose=-12, rolls=True)

    for bar, beat, name in S.BELLS_A2:
        events.append(_event("bell", starts["A2"][0] + bar * S.BEATS_PER_BAR + beat, 1.0, S.note_midi(name), 0.8, 0.3))
    for bar, beat, name in S.BELLS_INTRO:
        events.append(_event("bell", starts["intro"][0] + bar * S.BEATS_PER_BAR + beat, 1.0, S.note_midi(name), 0.7, 0.3))

    # human wobble: a few milliseconds and a few per cent
    for ev in events:
        drum = ev["midi"] is None
        ev["jitter_s"] = float(rng.normal(0.0, 0.002 if drum else 0.004))
        ev["vel"] *= float(1.0 + rng.normal(0.0, 0.05))
    events.sort(key=lambda e: (e["beat"], e["instrument"], -1 if e["midi"] is None else e["midi"]))
    return events
