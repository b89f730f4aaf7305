"""The missions window: chests of every kind, closed and open, the light they open in, and a picture for each kind of
mission."""
import math

from svg import GREY, INK, PAPER, WHITE, YELLOW, circle, darker, emoji, lighter, polygon, rect, tag
from synth import tune

# In the order of their kinds, from bronze to jade.
CHESTS = ["#C9834A", "#B8C4D6", "#FFC531", "#8FD6E8", "#5FD3C7", "#E0445A", "#3FB46B", "#9FE3FF", "#2E9E82"]
# The fourteen games first, then buildings, friends, cash, stars, experience, levels, any game, logins, tokens and
# alliances.
PICTURES = ["input-latin-letters", "racing-car", "speech-balloon", "brain", "index-pointing-up", "pencil",
            "books", "package", "framed-picture", "memo", "people-hugging", "robot", "speaking-head", "handshake",
            "building-construction", "handshake", "coin", "star", "sparkles", "crown", "video-game",
            "spiral-calendar", "admission-tickets", "shield"]


def draw(art):
    art.sprite("mission_chest", 128, 128, [closed_chest(colour) for colour in CHESTS])
    # An open chest comes in two pieces, so that what it held can rise from between its lid and its body.
    art.sprite("mission_chest_open", 128, 128, [open_chest(colour) for colour in CHESTS])
    art.sprite("mission_chest_lid", 128, 128, [open_lid(colour) for colour in CHESTS])
    art.frame_names("chest_light", ["glow", "sparkles"])
    art.sprite("mission_light", 256, 256, [glow(128), sparkles(128)])
    art.sprite("mission_picture", 128, 128, [emoji(name, 64, 64, 104) for name in PICTURES])
    art.sprite("missions_empty", 160, 160, emoji("sleeping-face", 80, 80, 150))
    art.sound("chest_open", tune("C5 E5 G5 C6 E6", 0.07, "marimba", 0.25, ring=6))


def body(colour):
    return (rect(14, 62, 100, 54, INK, 14, opacity=0.2) + rect(12, 56, 104, 56, darker(colour), 14)
            + rect(12, 56, 104, 24, colour, 12) + rect(12, 86, 104, 6, darker(colour, 0.3)))


def lock(colour):
    return rect(54, 70, 20, 26, YELLOW if colour != "#FFC531" else PAPER, 5) + circle(64, 82, 4, INK)


def closed_chest(colour):
    lid = rect(12, 22, 104, 42, colour, 22) + rect(22, 28, 84, 8, lighter(colour, 0.5), 4)
    return body(colour) + lid + rect(12, 52, 104, 10, darker(colour, 0.25)) + lock(colour)


def open_lid(colour):
    # Thrown back on its hinge, so that it meets the body's top edge.
    return (polygon([(14, 54), (114, 54), (102, 18), (26, 18)], darker(colour, 0.1))
            + polygon([(22, 54), (106, 54), (96, 26), (32, 26)], darker(colour, 0.35))
            + rect(28, 20, 72, 5, WHITE, 2.5, opacity=0.4))


def open_chest(colour):
    inside = rect(18, 50, 92, 16, darker(colour, 0.45), 6)
    return body(colour) + inside + lock(colour)


def glow(radius):
    stops = (tag("stop", offset=0, stop_color="#FFF6C8") + tag("stop", offset=0.45, stop_color="#FFE58A",
                                                               stop_opacity=0.7)
             + tag("stop", offset=1, stop_color="#FFE58A", stop_opacity=0))
    shade = tag("radialGradient", stops, id="chestglow", gradientUnits="userSpaceOnUse", cx=radius, cy=radius,
                r=radius)
    return shade + circle(radius, radius, radius, "url(#chestglow)")


def sparkle(x, y, size, fill):
    """A four-pointed twinkle, as light catches on gold."""
    thin = size * 0.22
    points = []
    for step in range(8):
        angle = step * math.tau / 8 - math.pi / 2
        reach = size if step % 2 == 0 else thin
        points.append((x + reach * math.cos(angle), y + reach * math.sin(angle)))
    return polygon(points, fill)


def sparkles(radius):
    places = [(-78, -62, 20), (70, -80, 15), (92, 14, 22), (-96, 30, 14), (-40, -104, 11), (36, 92, 13),
              (-70, 88, 17), (104, -30, 10)]
    return "".join(sparkle(radius + dx, radius + dy, size, WHITE if index % 3 else YELLOW)
                   for index, (dx, dy, size) in enumerate(places))
