"""The background music: one loop for the welcome screens and two for the town. A bar is eight quavers."""
from synth import Note, tune

CHORDS = {
    "C": "C3 G3 C4 E4", "Dm": "D3 A3 D4 F4", "Em": "E3 G3 B3 E4", "F": "F3 A3 C4 F4", "G": "G2 G3 B3 D4",
    "Am": "A2 A3 C4 E4", "D": "D3 A3 D4 F#4", "A#": "A#2 F3 A#3 D4", "Gm": "G2 G3 A#3 D4",
}

# Each bar is its chord and its melody.
WELCOME = """
    C  E5 - G5 - C6 - G5 -  | G  D5 - G5 - B5 - - -   | Am C5 - E5 - A5 - G5 E5 | F  F5 - A5 - G5 - - -
    C  E5 - G5 - C6 - D6 C6 | G  B5 - G5 - D5 - E5 F5 | F  A5 - F5 - E5 - D5 -  | C  C5 - - - - - - -
    F  A5 - - G5 F5 - A5 -  | C  G5 - - F5 E5 - G5 -  | Dm F5 - E5 - D5 - F5 -  | G  G5 - - - D5 - - -
    C  E5 - G5 - C6 - G5 -  | F  A5 - C6 - A5 - F5 -  | G  G5 - F5 - D5 - B4 -  | C  C5 - - - - - - -
"""
MORNING = """
    G  B4 - D5 - G5 - D5 -  | Em E5 - G5 - E5 - - -   | C  C5 - E5 - G5 - E5 C5 | D  D5 - - - A4 - - -
    G  B4 - D5 - G5 - A5 B5 | Em G5 - E5 - B4 - - -   | Am C5 - E5 - D5 - A4 -  | G  G4 - - - - - - -
    C  - - E5 G5 A5 - G5 -  | G  - - D5 G5 B5 - G5 -  | Am - - C5 E5 A5 - E5 -  | D  F#5 - - - D5 - - -
    G  B4 - D5 - G5 - D5 -  | C  E5 - G5 - A5 - G5 E5 | D  D5 - F#5 - A5 - F#5 -| G  G5 - - - - - - -
"""
AFTERNOON = """
    F  A4 - - C5 F5 - - -   | Dm E5 - D5 - A4 - - -   | A# A#4 - - D5 F5 - D5 - | C  C5 - - - - - - -
    F  A4 - - C5 F5 - G5 -  | Am A5 - E5 - C5 - - -   | A# D5 - F5 - D5 - A#4 - | F  A4 - - - - - - -
    Gm A#4 - D5 - G5 - - -  | Dm F5 - D5 - A4 - - -   | A# D5 - - C5 A#4 - D5 - | C  E5 - - - G5 - - -
    F  A5 - - G5 F5 - C5 -  | A# D5 - F5 - D5 - - -   | C  C5 - E5 - G4 - E5 -  | F  F5 - - - - - - -
"""


def draw(art):
    compose(art, "music_welcome", WELCOME, 0.3, "bell")
    compose(art, "music_morning", MORNING, 0.32, "marimba")
    compose(art, "music_afternoon", AFTERNOON, 0.38, "flute")


def compose(art, name, score, quaver, voice):
    bars = [bar.split(maxsplit=1) for line in score.strip().splitlines() for bar in line.split("|")]
    notes = []
    for index, (chord, melody) in enumerate(bars):
        start = index * 8 * quaver
        bass, low, middle, high = CHORDS[chord].split()
        notes += tune(melody, quaver, voice, 0.1 if voice == "flute" else 0.16, start, ring=2.2 if voice == "flute" else 4)
        notes += tune(f"{bass} - {middle} {high} {low} - {middle} -", quaver, "pluck", 0.06, start, ring=3)
        notes += [Note(start, pitch, 9 * quaver, "pad", 0.03) for pitch in (low, high)]
    art.sound(name, notes, loop_seconds=len(bars) * 8 * quaver)
