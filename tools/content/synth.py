"""A small, gentle synthesiser for the sound effects and the music."""
import array
import io
import math
import random
import wave
from pathlib import Path
from typing import NamedTuple

RATE = 22050
SOURCE = Path(__file__).read_text(encoding="utf-8")

# name: (attack seconds, how fast it dies away, (multiple of the pitch, loudness) of each partial)
VOICES = {
    "bell": (0.004, 5, ((1, 1), (2, 0.3), (4.2, 0.08))),
    "marimba": (0.003, 7, ((1, 1), (4, 0.15))),
    "pluck": (0.005, 4, ((1, 1), (2, 0.45), (3, 0.2), (4, 0.08))),
    "flute": (0.05, 1, ((1, 1), (2, 0.15))),
    "pad": (0.3, 0.8, ((1, 1), (2, 0.2), (1.004, 0.5))),
    "buzz": (0.01, 1.5, ((1, 1), (3, 0.33), (5, 0.2))),
    "noise": (0.01, 5, ()),
}


class Note(NamedTuple):
    start: float
    pitch: str | float  # "C#5", or hertz; for noise, the brightness
    seconds: float
    voice: str = "bell"
    gain: float = 0.3
    slide: float = 1  # the pitch ends at this multiple of its start


def tune(pitches, step, voice="bell", gain=0.3, start=0, ring=2.5):
    """Notes `step` apart from a text such as "C5 E5 - G5"; "-" is a rest. Each rings for `ring` steps."""
    return [Note(start + index * step, pitch, step * ring, voice, gain)
            for index, pitch in enumerate(pitches.split()) if pitch != "-"]


def length(notes):
    return max(note.start + note.seconds for note in notes)


def hertz(pitch):
    if not isinstance(pitch, str):
        return pitch
    semitone = "C C# D D# E F F# G G# A A# B".split().index(pitch[:-1]) + 12 * int(pitch[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def samples(note):
    attack, decay, partials = VOICES[note.voice]
    count = int(note.seconds * RATE)
    pitch, phase, hiss, noise = hertz(note.pitch), 0, 0, random.Random(1)
    for index in range(count):
        progress = index / count
        advance = math.tau * pitch * note.slide ** progress / RATE
        if partials:
            phase += advance
            value = sum(loudness * math.sin(phase * multiple) for multiple, loudness in partials)
        else:
            value = hiss = hiss + min(1, advance) * (noise.uniform(-2, 2) - hiss)
        envelope = min(1, index / RATE / attack) * math.exp(-decay * progress) * min(1, (1 - progress) * 8)
        yield value * envelope * note.gain


def render(notes, seconds):
    """The bytes of a WAV file."""
    mix = [0.0] * round(seconds * RATE)
    rendered = {}
    for note in notes:
        shape = note._replace(start=0)
        if shape not in rendered:
            rendered[shape] = list(samples(note))
        for index, value in enumerate(rendered[shape], int(note.start * RATE)):
            mix[index % len(mix)] += value
    data = io.BytesIO()
    with wave.open(data, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(array.array("h", (int(30000 * math.tanh(value)) for value in mix)).tobytes())
    return data.getvalue()
