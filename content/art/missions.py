"""The missions window: chests of every kind, closed and open, and a picture for each kind of mission."""
from svg import GREY, INK, PAPER, WHITE, YELLOW, circle, darker, emoji, lighter, polygon, rect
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
    art.sprite("mission_chest_open", 128, 128, [open_chest(colour) for colour in CHESTS])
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


def open_chest(colour):
    lid = polygon([(16, 40), (112, 40), (100, 6), (28, 6)], darker(colour, 0.1)) + rect(28, 10, 72, 6, WHITE,
                                                                                          3, opacity=0.4)
    inside = rect(18, 50, 92, 16, darker(colour, 0.45), 6)
    return lid + body(colour) + inside + lock(colour)
