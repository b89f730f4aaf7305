"""The duel result: the badges of the winner, the loser and a draw, the winner's medal, the name plates and the
rematch button."""
import math

from svg import (BLUE, GREEN, PAPER, PURPLE, RED, WHITE, YELLOW, circle, darker, emoji, glyph, lighter, path, polygon,
                 round_button, slab, star)

OUTCOMES = {"winner": YELLOW, "loser": BLUE, "draw": PURPLE}
FIGURES = {"winner": "trophy", "loser": "hugging-face", "draw": "handshake"}


def draw(art):
    art.frame_names("duel_outcome", list(OUTCOMES))
    art.sprite("duel_badge_frame", 220, 220, [rosette(colour) for colour in OUTCOMES.values()])
    art.sprite("duel_badge_figure", 150, 150, [emoji(name, 75, 75, 150) for name in FIGURES.values()])
    art.sprite("duel_badge_ribbon", 260, 70, [ribbon(colour) for colour in OUTCOMES.values()])
    art.sprite("duel_badge_star", 60, 60, star(30, 32, 26, darker(YELLOW)) + star(30, 29, 26, YELLOW))
    art.sprite("duel_sparkle", 40, 40, sparkle())
    art.sprite("duel_medal", 110, 110, emoji("1st-place-medal", 55, 55, 110))
    art.frame_names("duel_side", ["learner", "opponent"])
    art.sprite("duel_name_plate", 160, 56, [slab(160, 56, colour, 22, 5, 3) for colour in (BLUE, RED)], corner=26)
    art.sprite("duel_rematch", 120, 120, round_button(120, GREEN) + glyph("again", 60, 56, 76))


def rosette(colour):
    """A scalloped disc with a paper face, for the figure to stand in."""
    points = []
    for step in range(32):
        radius = 104 if step % 2 == 0 else 92
        angle = step * math.tau / 32
        points.append((110 + radius * math.cos(angle), 110 + radius * math.sin(angle)))
    return (polygon([(x, y + 4) for x, y in points], darker(colour)) + polygon(points, colour)
            + circle(110, 110, 76, lighter(colour, 0.55)) + circle(110, 110, 70, PAPER))


def ribbon(colour):
    """A banner with folded tails, under the badge."""
    tails = (polygon([(6, 22), (46, 22), (46, 62), (26, 52), (6, 64)], darker(colour, 0.3))
             + polygon([(254, 22), (214, 22), (214, 62), (234, 52), (254, 64)], darker(colour, 0.3)))
    band = path("M30 14Q130 0 230 14L230 52Q130 38 30 52Z", colour)
    shine = path("M40 18Q130 6 220 18L220 24Q130 12 40 24Z", WHITE, opacity=0.35)
    return tails + band + shine


def sparkle():
    return path("M20 0Q23 17 40 20Q23 23 20 40Q17 23 0 20Q17 17 20 0Z", WHITE) + circle(20, 20, 4, lighter(YELLOW))

