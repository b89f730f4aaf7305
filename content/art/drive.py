"""The race of speak-to-drive: the learner's car and the traffic, the looping hills and road, the speedometer."""
import math

from svg import (BLUE, GRASS, GREY, INK, PAPER, RED, WHITE, YELLOW, circle, cloud, darker, ellipse, emoji, gradient, group,
                 lighter, path, polygon, rect, stroke, tag)
from synth import Note

TRAFFIC = ("automobile", "taxi", "sport-utility-vehicle", "pickup-truck", "delivery-truck", "minibus", "bus", "police-car",
           "ambulance", "fire-engine", "tractor", "articulated-lorry", "trolleybus", "auto-rickshaw", "motor-scooter",
           "motorcycle", "bicycle", "automobile", "taxi", "sport-utility-vehicle", "minibus", "delivery-truck", "bus")
CAR = (180, 96)
STRIP = 1920  # Two copies of a 960-px stretch, so that a window of it can wrap round.
ROAD = "#5B5F7A"


def draw(art):
    art.sprite("mg2_scene", 1280, 720, scene(), origin=(0, 0))
    art.sprite("mg2_hills", STRIP, 96, hills(), origin=(0, 0))
    art.sprite("mg2_road", STRIP, 140, road(), origin=(0, 0))
    art.sprite("mg2_car", *CAR, [racing_car()] + [traffic(name) for name in TRAFFIC], origin=(90, 60))
    art.sprite("mg2_wheel", 36, 36, wheel())
    art.sprite("mg2_speedometer", 200, 130, speedometer(), origin=(100, 104))
    art.sprite("mg2_needle", 150, 16, rect(18, 4, 76, 8, RED, 4) + circle(18, 8, 8, INK), origin=(18, 8))
    art.sprite("mg2_flag", 72, 72, emoji("chequered-flag", 36, 36, 64))
    art.sound("mg2_swerve", [Note(0, 300, 0.35, "noise", 0.3, slide=3)])
    art.sound("mg2_horn", [Note(0, "A4", 0.18, "buzz", 0.16), Note(0.22, "A4", 0.25, "buzz", 0.16)])


def scene():
    sun = circle(1130, 96, 46, YELLOW) + circle(1130, 96, 60, YELLOW, opacity=0.25)
    return (gradient(0, 0, 1280, 720, "#6EC3FF", "#DDF4FF") + sun + cloud(120, 120, 0.8) + cloud(880, 70, 0.6)
            + ellipse(300, 760, 720, 330, lighter(GRASS, 0.2)) + ellipse(1050, 770, 700, 330, GRASS))


def hills():
    stretch = ellipse(120, 110, 200, 80, lighter(GRASS, 0.35)) + ellipse(520, 118, 260, 90, lighter(GRASS, 0.2)) + ellipse(
        860, 112, 180, 76, lighter(GRASS, 0.35))
    things = (("deciduous-tree", 60, 52, 70), ("house", 250, 56, 64), ("evergreen-tree", 330, 50, 76), ("hut", 610, 58, 60),
              ("deciduous-tree", 700, 48, 80), ("evergreen-tree", 900, 54, 68))
    stretch += "".join(emoji(*thing) for thing in things)
    return stretch + group(stretch, STRIP / 2, 0)


def road():
    dashes = "".join(rect(x, 66, 56, 8, WHITE, 4) for x in range(10, STRIP, 120))
    kerb = "".join(rect(x, 0, 40, 10, RED if x // 40 % 2 else WHITE) for x in range(0, STRIP, 40))
    return (rect(0, 0, STRIP, 140, ROAD) + rect(0, 130, STRIP, 10, darker(ROAD, 0.2)) + kerb
            + group(kerb, 0, 122) + dashes)


def racing_car():
    """Facing right, without its wheels, which turn: their centres are 52 px left and 50 px right of the origin."""
    body = path("M14 62Q12 44 34 40L70 36Q86 18 112 18Q132 18 146 36L166 42Q176 46 176 62Z", RED)
    return (ellipse(90, 76, 84, 10, INK, opacity=0.2) + body + path("M78 37Q92 24 110 24Q126 24 136 37Z", lighter(BLUE, 0.5))
            + rect(20, 48, 150, 8, darker(RED), 4) + circle(165, 50, 5, YELLOW) + label_number()
            + circle(38, 60, 20, darker(RED, 0.3)) + circle(140, 60, 20, darker(RED, 0.3)))


def label_number():
    return circle(98, 50, 11, WHITE) + rect(96, 43, 4, 14, INK, 2)


def traffic(name):
    """An emoji vehicle, turned to drive to the right like the learner's car."""
    return tag("g", emoji(name, 90, 50, 104), transform=f"translate({CAR[0]} 0) scale(-1 1)")


def wheel():
    spokes = "".join(stroke(f"M18 18L{18 + 11 * math.cos(a)} {18 + 11 * math.sin(a)}", GREY, 3)
                     for a in (0, 2 * math.pi / 3, 4 * math.pi / 3))
    return circle(18, 18, 17, INK) + circle(18, 18, 10, lighter(GREY)) + spokes + circle(18, 18, 3, INK)


def speedometer():
    arc = "".join(stroke(f"M{100 - 80 * math.cos(a)} {104 - 80 * math.sin(a)}L{100 - 68 * math.cos(a)} {104 - 68 * math.sin(a)}",
                         INK, 4) for a in (i * math.pi / 10 for i in range(11)))
    bands = path("M20 104A80 80 0 0 1 180 104H164A64 64 0 0 0 36 104Z", lighter(BLUE, 0.5))
    return (path("M4 110A96 96 0 0 1 196 110Z", darker(PAPER, 0.1)) + path("M10 106A90 90 0 0 1 190 106Z", PAPER)
            + bands + arc)
