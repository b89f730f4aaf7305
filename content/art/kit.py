"""The pieces that every screen shares. What one feature alone needs belongs in that feature's own art file."""
import math

from svg import (GLYPHS, PAPER, SAND, TONES, WHITE, YELLOW, button, darker, emoji, glyph, landscape, lighter,
                 panel, polygon, rect, round_button, slab, star, tag)
from synth import Note, tune

ICONS = {
    "cash": "coin", "star": "star", "boost": "high-voltage", "gem": "gem-stone", "xp": "sparkles",
    "happy": "smiling-face-with-smiling-eyes", "people": "busts-in-silhouette", "lock": "locked",
    "clock": "alarm-clock", "gift": "wrapped-gift", "trophy": "trophy", "heart": "red-heart", "book": "open-book",
    "build": "hammer-and-wrench", "home": "house-with-garden", "settings": "gear", "warning": "warning",
    "money_bag": "money-bag", "hint": "light-bulb", "hand": "backhand-index-pointing-up", "globe": "globe-with-meridians",
}


def draw(art):
    draw_surfaces(art)
    draw_symbols(art)
    draw_sounds(art)


def draw_surfaces(art):
    def in_every_tone(name, width, height, make, corner=0):
        art.sprite(name, width, height, [make(colour) for colour in TONES.values()], corner=corner)

    art.frame_names("tone", TONES)
    in_every_tone("button", 200, 80, lambda colour: button(200, 80, colour), corner=38)
    in_every_tone("button_round", 96, 96, lambda colour: round_button(96, colour))
    in_every_tone("ribbon", 300, 80, lambda colour: button(300, 80, colour, radius=35), corner=39)
    in_every_tone("card", 120, 120, lambda colour: slab(120, 120, lighter(colour, 0.75), 20, 6, 4), corner=32)
    in_every_tone("bar_fill", 64, 32, lambda colour: rect(0, 0, 64, 32, colour, 16)
                  + rect(9, 4, 46, 8, WHITE, 4, opacity=0.3), corner=16)
    art.sprite("bar_back", 64, 32, rect(0, 0, 64, 32, SAND, 16), corner=16)
    art.sprite("panel", 160, 160, panel(160, 160), corner=48)
    art.sprite("pill", 120, 60, slab(120, 60, PAPER, 25, 6, 4), corner=29)
    art.sprite("inset", 96, 64, rect(1.5, 1.5, 93, 61, WHITE, 18, stroke=SAND, stroke_width=3), corner=22)
    art.sprite("landscape", 1280, 720, landscape(), origin=(0, 0))


def draw_symbols(art):
    for name in GLYPHS:
        art.sprite(f"glyph_{name}", 96, 96, glyph(name, 48, 48, 96))
    for name, picture in ICONS.items():
        art.sprite(f"icon_{name}", 128, 128, emoji(picture, 64, 64, 128))
    art.sprite("button_close", 80, 80, round_button(80, TONES["red"]) + glyph("cross", 40, 36, 56))
    art.frame_names("star_frame", ["empty", "earned"])
    art.sprite("rating_star", 128, 128, [star(64, 71, 53, darker(colour)) + star(64, 64, 53, colour)
                                         for colour in (SAND, YELLOW)])
    art.sprite("sunray", 512, 512, sunray(256))


def sunray(radius):
    def on_rim(step):
        return radius + radius * math.cos(step * math.tau / 24), radius + radius * math.sin(step * math.tau / 24)

    stops = tag("stop", offset=0.1, stop_color="#FFE58A") + tag("stop", offset=1, stop_color="#FFE58A", stop_opacity=0)
    glow = tag("radialGradient", stops, id="glow", gradientUnits="userSpaceOnUse", cx=radius, cy=radius, r=radius)
    return glow + "".join(polygon([(radius, radius), on_rim(i), on_rim(i + 1)], "url(#glow)") for i in range(0, 24, 2))


def draw_sounds(art):
    art.sound("click", [Note(0, 620, 0.08, "marimba", 0.35, slide=1.4)])
    art.sound("pop", [Note(0, 330, 0.12, "marimba", 0.4, slide=2.4)])
    art.sound("open", tune("G4 C5 E5", 0.05, "marimba", ring=4))
    art.sound("close", tune("E5 C5 G4", 0.05, "marimba", 0.25, ring=4))
    art.sound("whoosh", [Note(0, 300, 0.35, "noise", 0.35, slide=6)])
    art.sound("dust", [Note(0, 900, 0.35, "noise", 0.4, slide=0.2)])
    art.sound("tick", [Note(0, 1200, 0.04, "marimba", 0.2)])
    art.sound("refuse", tune("D4 D4", 0.11, "marimba", 0.4, ring=1.2))
    art.sound("correct", tune("E5 G5 C6", 0.08, ring=6))
    art.sound("wrong", tune("E4 C4", 0.16, "marimba", 0.4))
    art.sound("coins", tune("B5 E6 B5 E6", 0.06, gain=0.2, ring=5))
    art.sound("sparkle", tune("C6 E6 G6 C7 G6 C7", 0.05, gain=0.14, ring=7))
    art.sound("fanfare", tune("C5 E5 G5 C6 - G5 C6", 0.13, "pluck", 0.25, ring=5) + tune("C4 - - G4 - - E4", 0.13, ring=6))
