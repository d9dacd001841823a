#!/usr/bin/env python3
"""Composes the game's music and jingles into assets/sounds/ as 16-bit mono WAV files.

Standard library only, so anyone can regenerate them:  python3 scripts/make_sounds.py
Every note is a few additive sine partials under a short attack and an exponential decay; the
music loops end exactly on a bar line so that a looping source joins up without a click.
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4' -> 440 Hz; '#' raises a semitone, 'b' lowers one."""
    step = NOTES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((step + 12 * (octave - 4)) / 12)


def tone(buf, start, seconds, hz, volume, partials=(1.0, 0.35, 0.15), decay=3.0):
    n0 = int(start * RATE)
    n = int(seconds * RATE)
    attack = int(0.01 * RATE)
    for i in range(n):
        if n0 + i >= len(buf):
            break
        t = i / RATE
        env = min(1.0, i / attack) * math.exp(-decay * t)
        # Fade the last 20 ms so a note never ends on a step.
        env *= min(1.0, (n - i) / (0.02 * RATE))
        s = sum(a * math.sin(2 * math.pi * hz * (k + 1) * t) for k, a in enumerate(partials))
        buf[n0 + i] += volume * env * s


def render(seconds, events, peak=0.8):
    buf = [0.0] * int(seconds * RATE)
    for ev in events:
        tone(buf, *ev)
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    print("wrote", os.path.relpath(path))


def loop(bpm, bars, melody, chords, bass_octave=2):
    """melody: (beat, beats, note[, semitones up]); chords: one chord (list of notes) per bar."""
    beat = 60.0 / bpm
    seconds = bars * 4 * beat
    events = []
    for start, length, note, *shift in melody:
        hz = freq(note) * 2 ** ((shift[0] if shift else 0) / 12)
        events.append((start * beat, length * beat, hz, 0.5))
    for bar, chord in enumerate(chords):
        for k in range(4):  # a soft chord on every beat
            for note in chord:
                events.append(((bar * 4 + k) * beat, beat * 0.9, freq(note), 0.12, (1.0, 0.2), 4.0))
        root = chord[0][0] + str(bass_octave)
        events.append((bar * 4 * beat, beat * 1.8, freq(root), 0.35, (1.0, 0.5, 0.2), 1.5))
        events.append(((bar * 4 + 2) * beat, beat * 1.8, freq(root), 0.3, (1.0, 0.5, 0.2), 1.5))
    return render(seconds, events, peak=0.6)


def main():
    os.makedirs(OUT, exist_ok=True)
    # The menu: a calm, hopeful four bars in C major, I - vi - IV - V.
    menu_chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    menu_melody = [(0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"), (4, 1, "A5"), (5, 1, "G5"),
                   (6, 2, "E5"), (8, 1, "F5"), (9, 1, "A5"), (10, 2, "C6"), (12, 1.5, "B5"),
                   (13.5, 0.5, "A5"), (14, 2, "G5")]
    write("menu_music.wav", loop(96, 4, menu_melody, menu_chords))
    # Play: quicker and busier, A minor, i - VI - III - VII, twice through.
    play_chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]] * 2
    riff = [(0, 0.5, "A4"), (0.5, 0.5, "C5"), (1, 0.5, "E5"), (1.5, 0.5, "C5"), (2, 1, "D5"),
            (3, 1, "E5")]
    # The riff follows the chords' roots: A, F, C, G.
    play_melody = []
    for bar, shift in enumerate([0, -4, 3, -2] * 2):
        for start, length, note in riff:
            play_melody.append((bar * 4 + start, length, note, shift))
    write("play_music.wav", loop(120, 8, play_melody, play_chords))
    # Level complete: a rising major arpeggio and a held chord.
    win = [(0.00, 0.3, freq("C5"), 0.5), (0.12, 0.3, freq("E5"), 0.5), (0.24, 0.3, freq("G5"), 0.5),
           (0.36, 1.2, freq("C6"), 0.6), (0.36, 1.2, freq("E5"), 0.25), (0.36, 1.2, freq("G5"), 0.25)]
    write("level_complete.wav", render(1.8, win))
    # Level failed: a falling minor line that slows down.
    lose = [(0.0, 0.4, freq("E4"), 0.5), (0.35, 0.4, freq("D#4"), 0.5), (0.7, 0.5, freq("D4"), 0.5),
            (1.1, 1.2, freq("C#4"), 0.55, (1.0, 0.4, 0.25), 1.5)]
    write("level_failed.wav", render(2.4, lose))


if __name__ == "__main__":
    main()
