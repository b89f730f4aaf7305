"""The placement game's marshmallow people, and the badges of the six CEFR levels."""
from svg import (BLUE, GREEN, INK, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, darker, ellipse, emoji, lighter, path,
                 polygon, rect, stroke)

FLAVOURS = ["#FFFDF8", lighter(PINK, 0.45), lighter(YELLOW, 0.55), lighter(BLUE, 0.6), lighter(PURPLE, 0.55)]
LEVEL_COLOURS = [GREEN, TEAL, BLUE, PURPLE, PINK, RED]
METALS = ["#E8A56B", "#E6EBF5", "#FFD23F"]


def draw(art):
    art.sprite("mg0_marshman", 130, 116, [marshman(colour, i % 2) for i, colour in enumerate(FLAVOURS)])
    art.sprite("mg0_sign", 96, 64, rect(2, 2, 92, 60, WHITE, 18), corner=22)
    art.sprite("mg0_pinata", 160, 160, emoji("piata", 80, 80, 160))
    art.sprite("cefr_badge", 200, 200, [badge(level) for level in range(6)])


def marshman(colour, laughing):
    """Its arms are raised to hold the sign that is drawn over it."""
    edge = darker(colour, 0.24)
    limbs = "M32 62Q8 50 14 8M98 62Q122 50 116 8M50 92V106H42M80 92V106H88"
    mouth = path("M56 70H74Q73 83 65 83Q57 83 56 70Z", INK) if laughing else stroke("M56 72Q65 81 74 72", INK, 3.5)
    face = "".join(circle(65 + side * 15, 60, 5, INK) + circle(66.5 + side * 15, 58, 1.8, WHITE)
                   + ellipse(65 + side * 25, 72, 6, 4, RED, opacity=0.4) for side in (-1, 1))
    return (ellipse(65, 109, 44, 6, INK, opacity=0.16) + stroke(limbs, edge, 13) + stroke(limbs, colour, 7)
            + rect(26, 24, 78, 72, colour, 22, stroke=edge, stroke_width=3)
            + ellipse(65, 37, 29, 8, WHITE, opacity=0.7) + face + mouth)


def badge(level):
    """Bronze, silver and gold crowns; the second of each metal has five points."""
    colour, metal, points = LEVEL_COLOURS[level], METALS[level // 2], 3 + 2 * (level % 2)
    step = 104 / (points - 1)
    tips = [(48 + i * step, 56 if i == points // 2 else 68) for i in range(points)]
    outline = [corner for x, y in tips for corner in ((x, y), (x + step / 2, 98))][:-1] + [(142, 132), (58, 132)]
    edge = dict(stroke=darker(metal, 0.28), stroke_width=4, stroke_linejoin="round")
    crown = (polygon(outline, metal, **edge) + "".join(circle(x, y, 8, metal, **edge) for x, y in tips)
             + rect(54, 124, 92, 18, metal, 8, **edge) + circle(100, 108, 8, darker(colour, 0.05)))
    return circle(100, 103, 96, darker(colour)) + circle(100, 97, 95, WHITE) + circle(100, 97, 86, colour) + crown
