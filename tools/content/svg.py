"""The palette and the shared parts that all art is composed of. Every function returns a piece of SVG."""
import colorsys
import functools
import json
import math
from pathlib import Path

from tables import ContentError

INK, PAPER, SAND, WHITE = "#2B2A4C", "#FFF8EA", "#E8DCC0", "#FFFFFF"
BLUE, GREEN, YELLOW, RED, PURPLE, GRASS = "#3FA7F5", "#4CC764", "#FFB627", "#F2625A", "#9B72E8", "#9BD770"
GREY, TEAL, PINK = "#B4B7C9", "#2FBFAD", "#F58FC0"

# The frames of every sprite that comes in all colours; tone::blue and so on in the code.
TONES = {"blue": BLUE, "green": GREEN, "yellow": YELLOW, "red": RED, "purple": PURPLE, "grey": GREY, "paper": PAPER,
         "white": WHITE}


def channels(colour):
    return [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def hex_colour(values):
    return "#" + "".join(f"{round(value * 255):02X}" for value in values)


def darker(colour, amount=0.16):
    hue, lightness, saturation = colorsys.rgb_to_hls(*channels(colour))
    return hex_colour(colorsys.hls_to_rgb(hue, max(0, lightness - amount), saturation * 0.85))


def lighter(colour, amount=0.4):
    return hex_colour(value + (1 - value) * amount for value in channels(colour))


def tag(name, inner="", **attributes):
    """Any element; "_" in an attribute's name becomes "-"."""
    text = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f"<{name}{text}>{inner}</{name}>"


def rect(x, y, width, height, fill, radius=0, **more):
    return tag("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **more)


def circle(x, y, radius, fill, **more):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **more)


def ellipse(x, y, rx, ry, fill, **more):
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **more)


def polygon(points, fill, **more):
    return tag("polygon", points=" ".join(f"{x:.2f},{y:.2f}" for x, y in points), fill=fill, **more)


def path(data, fill, **more):
    return tag("path", d=data, fill=fill, **more)


def stroke(data, colour, width, **more):
    return path(data, "none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round", **more)


def group(inner, x=0, y=0, scale=1, angle=0, **more):
    return tag("g", inner, transform=f"translate({x} {y}) rotate({angle}) scale({scale})", **more)


def label(text, x, y, size, fill=WHITE, outline=None):
    """Lettering centred on x with its baseline at y. Only for what no language changes, such as a logo."""
    look = dict(x=x, y=y, font_family="Quicksand", font_weight="bold", font_size=size, text_anchor="middle")
    ring = tag("text", text, stroke=outline, stroke_width=size / 5, stroke_linejoin="round", **look) if outline else ""
    return ring + tag("text", text, fill=fill, **look)


def gradient(x, y, width, height, top, bottom):
    name = f"fade{top[1:]}{bottom[1:]}"
    stops = tag("stop", offset=0, stop_color=top) + tag("stop", offset=1, stop_color=bottom)
    return tag("linearGradient", stops, id=name, x2=0, y2=1) + rect(x, y, width, height, f"url(#{name})")


def star(x, y, radius, fill, **more):
    corners = [(math.pi * i / 5, radius * (0.52 if i % 2 else 1)) for i in range(10)]
    return polygon([(x + r * math.sin(a), y - r * math.cos(a)) for a, r in corners], fill, stroke=fill,
                   stroke_width=radius / 5, stroke_linejoin="round", **more)


def slab(width, height, colour, radius, lip=7, shadow=5):
    """A rounded face over a darker lip and a soft shadow, filling width x height."""
    face = height - lip - shadow
    edge = "#F0C878" if colour == PAPER else darker(colour)
    return (rect(0, lip + shadow, width, face, INK, radius, opacity=0.18) + rect(0, lip, width, face, edge, radius)
            + rect(0, 0, width, face, colour, radius))


def button(width, height, colour, radius=26):
    radius = min(radius, (height - 11) / 2)
    inset = max(8, radius * 0.42)
    shine = rect(inset, 5, width - 2 * inset, min(20, height / 4), WHITE, 10, opacity=0.25)
    return slab(width, height, colour, radius, 7, 4) + shine


def round_button(size, colour):
    """Its face is centred on (size / 2, size * 0.45)."""
    centre, radius = size / 2, size * 0.45
    return (circle(centre, size - radius, radius, INK, opacity=0.18)
            + circle(centre, radius + size * 0.06, radius, darker(colour)) + circle(centre, radius, radius, colour)
            + ellipse(centre, radius * 0.48, radius * 0.6, radius * 0.34, WHITE, opacity=0.25))


def panel(width, height, colour=PAPER, radius=32):
    return slab(width, height, colour, radius, 7, 6)


def landscape(width=1280, height=720, sky=("#6EC3FF", "#C4EBFF"), ground=GRASS):
    """Sky, clouds and two hills: the backdrop of a full screen."""
    hills = (ellipse(width * 0.15, height * 1.06, width * 0.55, height * 0.24, ground)
             + ellipse(width * 0.85, height * 1.1, width * 0.55, height * 0.26, darker(ground, 0.07)))
    clouds = cloud(width * 0.09, height * 0.24) + cloud(width * 0.9, height * 0.36, 0.8)
    return gradient(0, 0, width, height, *sky) + clouds + hills


def cloud(x, y, scale=1):
    puffs = rect(-75, 0, 150, 44, WHITE, 22) + circle(-22, 4, 30, WHITE) + circle(20, -4, 38, WHITE)
    return group(puffs, x, y, scale, opacity=0.9)


EMOJI_SET = Path(__file__).parent / "node_modules/@iconify-json/fluent-emoji-flat/icons.json"


@functools.cache
def emoji_set():
    if not EMOJI_SET.is_file():
        # A fresh clone has none until ./run or ./check has installed it with npm.
        raise ContentError(f"the emoji set is not installed ({EMOJI_SET}): ./run --build or ./check installs it",
                           "content")
    data = json.loads(EMOJI_SET.read_text(encoding="utf-8"))

    def aliased(alias):
        # An alias may be its parent mirrored: the hand pointing right is the one pointing left, flipped.
        parent = data["icons"][alias["parent"]]
        if not alias.get("hFlip"):
            return parent
        width = parent.get("width", data.get("width", 16))
        return parent | {"body": f'<g transform="translate({width} 0) scale(-1 1)">{parent["body"]}</g>'}

    return data["icons"] | {name: aliased(alias) for name, alias in data.get("aliases", {}).items()}


def emoji(name, x, y, size, place=None):
    """The emoji of that name ("red-apple"), centred on (x, y). `place` is the table row to blame for a wrong name."""
    if name not in emoji_set():
        raise ContentError(f'there is no emoji "{name}"', place)
    return group(emoji_set()[name]["body"], x - size / 2, y - size / 2, size / 32)


# Plain symbols in a square of 100, as strokes or, marked with "fill", as filled shapes.
GLYPHS = {
    "check": "M22 53L42 72L78 30",
    "cross": "M28 28L72 72M72 28L28 72",
    "plus": "M50 22V78M22 50H78",
    "minus": "M22 50H78",
    "left": "M62 22L34 50L62 78",
    "right": "M38 22L66 50L38 78",
    "up": "M22 62L50 34L78 62",
    "down": "M22 38L50 66L78 38",
    "back": "M78 50H24M47 26L23 50L47 74",
    "next": "M22 50H76M53 26L77 50L53 74",
    "again": "M76 60A28 28 0 1 1 70 31M76 16V37H55",
    "info": "M50 46V78M50 23V23.1",
    "question": "M33 35C33 14 68 14 68 35C68 48 50 47 50 60M50 81V81.1",
    "pause": "M37 26V74M63 26V74",
    "play": "fill M35 25L77 50L35 75Z",
    "speaker": "fill M16 40H30L48 25V75L30 60H16ZM64 38Q73 50 64 62Q73 50 64 38M76 27Q95 50 76 73Q95 50 76 27",
    "microphone": "fill M41 22A9 9 0 0 1 59 22V46A9 9 0 0 1 41 46ZM26 47C26 79 74 79 74 47C74 79 26 79 26 47M50 72V88",
}


def glyph(name, x, y, size, colour=WHITE):
    data = GLYPHS[name]
    if data.startswith("fill "):
        shape = path(data[5:], colour, stroke=colour, stroke_width=8, stroke_linejoin="round", stroke_linecap="round")
    else:
        shape = stroke(data, colour, 15)
    return group(shape, x - size / 2, y - size / 2, size / 100)
