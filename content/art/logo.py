"""The game's logo: its name in toy colours under a row of houses."""
from svg import (BLUE, GRASS, GREEN, INK, PAPER, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, darker, ellipse, group,
                 label, lighter, polygon, rect, star, stroke, tag)

WIDTH, HEIGHT = 900, 400
# Each letter with the place of its middle.
LETTERS = zip("Wordborough", (100, 202, 273, 341, 431, 515, 586, 654, 736, 818, 903))
COLOURS = [YELLOW] * 4 + [WHITE] * 7


def draw(art):
    art.sprite("logo", WIDTH, HEIGHT, skyline() + group(lettering(), -2, 28, 0.915))


def lettering():
    def layer(drop, paint):
        return "".join(tag("text", letter, x=x, y=330 + drop, font_family="Quicksand", font_weight="bold", font_size=126,
                           text_anchor="middle", stroke_linejoin="round", **paint(colour))
                       for (letter, x), colour in letters)

    letters = list(zip(LETTERS, COLOURS))
    ring = dict(fill=INK, stroke=INK, stroke_width=34)
    return (layer(12, lambda _: ring) + layer(0, lambda _: ring)
            + layer(6, lambda colour: dict(fill=darker(colour), stroke=darker(colour), stroke_width=7))
            + layer(0, lambda colour: dict(fill=colour, stroke=colour, stroke_width=7)))


def house(x, width, height, wall, roof, letter):
    top = 290 - height
    edge = dict(stroke=INK, stroke_width=8, stroke_linejoin="round")
    return (rect(x - width / 2, top, width, height, wall, **edge)
            + polygon([(x - width / 2 - 12, top), (x, top - width * 0.48), (x + width / 2 + 12, top)], roof, **edge)
            + circle(x, top - width * 0.18, width * 0.07, lighter(roof, 0.7))
            + label(letter, x, top + 62, 64, darker(roof, 0.08)))


def tree(x, y, radius, leaves=GREEN):
    return (stroke(f"M{x} {y}V290", INK, 18) + stroke(f"M{x} {y}V290", "#9A6A45", 6)
            + circle(x, y, radius, leaves, stroke=INK, stroke_width=8)
            + ellipse(x - radius * 0.3, y - radius * 0.35, radius * 0.3, radius * 0.22, WHITE, opacity=0.4))


def skyline():
    flag = stroke("M450 70V14", INK, 7) + polygon([(452, 12), (494, 27), (452, 42)], YELLOW, stroke=INK, stroke_width=6,
                                                  stroke_linejoin="round")
    return (tree(222, 196, 34) + tree(680, 200, 32, PINK) + tree(738, 226, 24, GRASS) + flag
            + house(322, 112, 138, "#FFF3A8", RED, "A") + house(578, 112, 132, "#D9F7EF", TEAL, "C")
            + house(450, 132, 166, PAPER, BLUE, "B")
            + star(150, 150, 17, YELLOW) + star(236, 92, 11, WHITE) + star(690, 104, 15, YELLOW)
            + star(778, 156, 10, lighter(PURPLE)))
