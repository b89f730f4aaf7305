"""The island and what lies flat on it or grows there, with the building sites and the pranks."""
import math
import random

from _iso import Paint, Scene, project, tone
from _town_parts import *
from svg import BLUE, GRASS, GREEN, PURPLE, TEAL, gradient, group, star, tag

ASPHALT, KERB, MEADOW, SEA = "#8389A3", "#F3E9D2", "#7FC862", "#58C6F0"
SIDES = {"T": (-1, 0), "B": (1, 0), "L": (0, 1), "R": (0, -1)}


def road(s, sides):
    """A piece that joins its neighbours on the given sides. Arms reach a hair into the next cell, so no seam shows."""
    ends = [SIDES[side] for side in sides]

    def course(reach):
        points = [f"{u * reach} {v * reach}" for u, v in ends]
        if len(ends) == 2:
            (u0, v0), (u1, v1) = ends
            turn = "L" if u0 == -u1 and v0 == -v1 else f"A0.5 0.5 0 0 {int(u0 * v1 - v0 * u1 < 0)} "
            return f"M{points[0]}L{u0 * 0.5} {v0 * 0.5}{turn}{u1 * 0.5} {v1 * 0.5}L{points[1]}"
        return "".join(f"M0 0L{point}" for point in points)

    for colour, width, reach in ((KERB, 0.98, 0.515), (tone(Paint(ASPHALT)), 0.76, 0.535)):
        s.floor(path(course(reach), "none", stroke=colour, stroke_width=width) + circle(0, 0, width / 2, colour) * (len(ends) == 1))
    if len(ends) > 2:
        for u, v in ends:
            s.floor("".join(stroke(f"M{u * 0.38 + v * k} {v * 0.38 + u * k}l{u * 0.09} {v * 0.09}", WHITE, 0.06) for k in (-0.24, -0.08, 0.08, 0.24)))
    else:
        dashes = "0 0.125 0.25 0.125" if len(ends) == 1 or sides in ("TB", "LR") else "0 0.1 0.19 0.1"
        s.floor(path(course(0.5), "none", stroke=WHITE, stroke_width=0.055, stroke_dasharray=dashes))
    s.extent += [(-70, -36), (70, 36)]


def paving(s, _):
    patch(s, (-0.51, -0.51, 0.51, 0.51), "#E2D4B4", 0)
    for u in (-0.48, 0.02):
        for v in (-0.48, 0.02):
            patch(s, (u, v, u + 0.46, v + 0.46), PAVING, 0.05)
    patch(s, (-0.14, -0.14, 0.14, 0.14), Paint(PEACH), 0.14)


def flower_bed(colour, head):
    def draw(s, _):
        patch(s, (-0.4, -0.4, 0.4, 0.4), BARK, 0.2, stroke=PAVING, stroke_width=0.07)
        for u in (-0.23, 0, 0.23):
            for v in (-0.23, 0, 0.23):
                height = 15 + 4 * ((round(u * 9) + 2 * round(v * 9)) % 3) + 8 * (head is sunflower)
                stem = stroke(f"M0 0V{-height}M0 -2l-5 -6M0 -2l5 -6", LEAF, 2.5)
                s.upright((u, v, 0), stem + group(head(Paint(colour)), 0, -height), 10, height + 14)

    return draw


def petals(colour, count, reach, size, heart):
    ring = [(reach * math.cos(k * math.tau / count), reach * math.sin(k * math.tau / count)) for k in range(count)]
    return "".join(circle(f"{x:.1f}", f"{y:.1f}", size, tone(colour)) for x, y in ring) + circle(0, 0, reach * 0.7, heart)


def tulip(colour):
    return path("M-5.5 -7L-2.5 -4L0 -8L2.5 -4L5.5 -7Q7 4 0 4T-5.5 -7Z", tone(colour))


def sunflower(colour):
    return petals(colour, 9, 5.5, 2.6, "#7A4E2D")


def daisy(colour):
    return petals(colour, 6, 4, 2.7, YELLOW)


def rose(colour):
    return circle(0, 0, 6, tone(colour)) + stroke("M0 0a1.5 1.5 0 1 1 2 -2a3.6 3.6 0 1 1 -5 0", tone(colour, 0), 1.2)


def lavender(colour):
    return "".join(ellipse(0, y, 4 + y / 5, 2.6, tone(colour, 1 - k % 2 * 0.4)) for k, y in enumerate((2, -2, -6, -9)))


def plot(s, _):
    edge = s.half - 0.08
    patch(s, (-edge, -edge, edge, edge), MEADOW, 0.3)
    edge -= 0.12
    patch(s, (-edge, -edge, edge, edge), MEADOW, 0.25, stroke="#D9F3B8", stroke_width=0.05, stroke_dasharray="0.25 0.2")


def wilderness(size, seed):
    """Woods and rocks round a "for sale" board."""
    s, dice, things = Scene(size), random.Random(seed), [(0, 0)]
    reach = size / 2 - 0.6
    for _ in range(size * size * 3):
        u, v = dice.uniform(-reach, reach), dice.uniform(-reach, reach)
        hides_board = 0 < u + v < 3 and abs(u - v) < 1.1
        if not hides_board and all(math.hypot(u - a, v - b) > 0.75 + 0.085 * size for a, b in things):
            things.append((u, v))
    for u, v in sorted(things, key=sum):
        kind, scale = dice.random(), dice.uniform(0.85, 1.2)
        if (u, v) == (0, 0):
            board = rect(-4, -30, 8, 32, BARK, 3) + rect(-30, -66, 60, 44, CREAM, 9, stroke=WOOD, stroke_width=5) + emoji("coin", 0, -44, 32)
            round_shadow(s, 0, 0, 0.15)
            s.upright((0, 0, 0), board, 34, 70)
        elif kind < 0.22:
            pine(s, u, v, scale)
        elif kind < 0.6:
            tree(s, u, v, scale, dice.choice([LEAF, LEAF, "#6BCB57", "#6BCB57", "#8BD05A", "#F2B33D"]))
        elif kind < 0.68:
            s.lathe(u, v, [(0.28, 0), (0.24, 0.17), (0.1, 0.29)], "#C5C4D6", 6)
            s.lathe(u + 0.1, v + 0.3, [(0.14, 0), (0.07, 0.13)], "#C5C4D6", 5)
        elif kind < 0.9:
            bush(s, u, v, dice.choice([WHITE, PINK, YELLOW]), 16)
        else:
            s.figure(dice.choice(["mushroom", "wood", "rabbit"]), (u, v, 0), 32)
    return s


def building_site(size, tier):
    s = Scene(size)
    lot(s, "#E3BE8A")
    edge, reach = s.half - 0.15, s.half * 0.55
    if size == 1:
        s.lathe(-0.05, -0.05, [(0.26, 0), (0.14, 0.18), (0, 0.24)], EARTH, 8)
        s.lathe(0.22, 0.22, [(0.1, 0), (0.07, 0.1), (0.045, 0.2), (0.01, 0.32)], [ORANGE, WHITE], bands=True)
        return s
    height = 0.5 + 0.4 * tier + 0.08 * size
    mast = (-edge + 0.1, edge - 0.5, height + 1.15)
    for wall in s.box((mast[0] - 0.09, mast[1] - 0.09, mast[0] + 0.09, mast[1] + 0.09), mast[2], YELLOW).walls:
        wall.add(stroke("M0.03 0.03" + "l0.12 0.12l-0.12 0.12" * int(mast[2] / 0.25), wall.tone(BARK), 0.02))
    block = s.box((-reach, -reach, reach, reach), height, BRICK)
    patch(s, block.grown(-0.1), "#A8614F", 0, height)
    for wall in block.walls:
        wall.add(stroke("".join(f"M0 {k * 0.14:.2f}H{wall.width:.2f}" for k in range(1, int(height / 0.14) + 1)), wall.tone(PEACH), 0.012))
        for y in (0.42 * (k + 1) for k in range(int(height / 0.42))):
            s.line([wall.point(-0.05, y, 0.14), wall.point(wall.width + 0.05, y, 0.14)], WOOD, 5)
        for k in range(size + 1):
            s.line([wall.point(wall.width * k / size, y, 0.16) for y in (0, height + 0.2)], SLATE, 2.5)
    tip = (reach * 0.3, -reach * 0.3, mast[2])
    s.line([mast, tip], YELLOW, 7)
    s.line([(*mast[:2], mast[2] + 0.3), mast, tip, (*mast[:2], mast[2] + 0.3)], YELLOW, 2.5, 0.4)
    s.line([tip, (*tip[:2], height + 0.55)], SLATE, 1.5)
    s.box((tip[0] - 0.25, tip[1] - 0.06, tip[0] + 0.25, tip[1] + 0.06), 0.1, RED, height + 0.45)
    s.figure("construction", (edge - 0.15, edge - 0.1, 0), 26 + 4 * min(size, 4))
    return s


def pineapple(size, tier):
    s, radius = Scene(size), size * (0.27 + 0.025 * tier)
    lot(s, BEACH)
    turns = [-1 + k * 0.3 for k in range(9)]
    profile = [(radius * math.cos(turn), radius * 1.45 * (math.sin(turn) - math.sin(-1))) for turn in turns]
    for level in range(8):
        skin = [Paint(YELLOW), Paint("#FFA31F")]
        s.lathe(0, 0, profile[level:level + 2], skin[::1 if level % 2 else -1], 16)
    round_shadow(s, 0, 0, radius * 0.8)
    leaves = "".join(path("M0 4Q-13 -22 0 -52Q13 -22 0 4Z", tone(LEAF, light), transform=f"rotate({angle})")
                     for angle, light in ((-62, 0.7), (62, 0.2), (-32, 1), (32, 0.4), (0, 0.8)))
    s.upright((0, 0, profile[-1][1]), group(leaves, scale=round(radius * 1.5, 2)), radius * 75, radius * 80)
    face = "".join(circle(x, -8, 9, WHITE) + circle(x + 1, -7, 4.5, INK) for x in (-15, 15)) + stroke("M-13 9Q0 22 13 9", INK, 4)
    s.upright((radius * 0.7, radius * 0.7, radius * 1.4), group(face, scale=round(radius * 1.5, 2)), 1, 1)
    return s


def graffiti(pattern):
    """A sheet of doodles, 256 square, that tiles."""
    dice = random.Random(pattern)
    doodles = [lambda c: star(0, 0, 15, c),
               lambda c: path("M0 15C-30 -6 -9 -23 0 -7C9 -23 30 -6 0 15Z", c),
               lambda c: stroke("M-18 8l9 -16l9 16l9 -16l9 16", c, 6),
               lambda c: circle(0, 0, 16, c) + stroke("M-6 -5v1M6 -5v1M-8 4Q0 13 8 4", INK, 3),
               lambda c: stroke("M0 0a4 4 0 0 1 8 0a9 9 0 0 1 -18 0a14 14 0 0 1 28 0", c, 5),
               lambda c: circle(0, 0, 11, c) + circle(13, -10, 5, c) + circle(-14, 8, 4, c) + stroke("M3 5v16", c, 5)]
    return "".join(group(doodles[pattern](dice.choice([PINK, YELLOW, GREEN, BLUE, PURPLE, WHITE])), x, y, 0.85, dice.randint(-30, 30))
                   for y in range(16, 256, 32) for x in range(16, 256, 32))


def footprint(size):
    s = Scene(size)
    edge = s.half + (0.06 if size > 1 else -0.06)  # It shows round a building's lawn, and lets a row of roads join.
    patch(s, (-edge, -edge, edge, edge), WHITE, 0.12, fill_opacity=0.55, stroke=WHITE, stroke_width=0.14)
    s.extent += [project(u * (edge + 0.1), v * (edge + 0.1)) for u in (-1, 1) for v in (-1, 1)]
    return s


def arrows(size):
    s = Scene(size)
    tip = polygon([(s.half + 0.2, -0.3), (s.half + 0.62, 0), (s.half + 0.2, 0.3)], WHITE, stroke=WHITE, stroke_width=0.1, stroke_linejoin="round")
    s.floor("".join(group(tip, angle=turn) for turn in (0, 90, 180, 270)))
    s.extent += [project(u * (s.half + 0.8), v * (s.half + 0.8)) for u, v in SIDES.values()]
    return s


def island():
    """The ground of the whole town world, 2560 x 1440: a chequered lawn with a beach, in a sea with islets."""
    dice = random.Random(7)

    def flat_shape(body, drop=0):
        return tag("g", body, transform=f"matrix(32 16 -32 16 1280 {720 + drop})")

    def shore(margin, colour, drop, **more):
        return flat_shape(rect(-20 - margin, -20 - margin, 40 + 2 * margin, 40 + 2 * margin, colour, margin * 1.6, **more), drop)

    def islet(x, y, scale):
        s = Scene(2)
        s.floor(circle(0.1, 0.1, 2.1, "#8FDDF6") + circle(0, 0, 1.6, BEACH) + circle(-0.15, -0.15, 1.1, GRASS))
        palm(s, -0.5, -0.1, 1.5)
        palm(s, 0.3, -0.5, 1.1)
        bush(s, 0.2, 0.5, PINK, 16)
        return group(s.picture(), x, y, scale)

    body = gradient(0, 0, 2560, 1440, "#63CDF3", SEA)
    body += "".join(stroke(f"M{dice.randint(0, 2560)} {dice.randint(0, 1440)}q8 7 16 0q8 7 16 0", WHITE, 3, opacity=0.4) for _ in range(260))
    body += shore(3.2, "#78D5F5", 14) + shore(2.1, "#A5E6F8", 14) + shore(1.55, WHITE, 14, opacity=0.85) + shore(1.3, BEACH, 13)
    body += shore(0.35, EARTH, 11) + shore(0.35, "#7DBE58", 4) + shore(0.35, GRASS, 0)
    body += flat_shape("".join(rect(i, j, 1, 1, "#A2DC77") for i in range(-20, 20) for j in range(-20, 20) if (i + j) % 2))
    for k in range(330):
        x, y = project(dice.uniform(-19.5, 19.5) / 2, dice.uniform(-19.5, 19.5) / 2)
        tuft = stroke("M-4 -3l2 4M0 -5v6M4 -3l-2 4", "#84C65E", 1.6) if k % 4 else petals(dice.choice([WHITE, LEMON]), 5, 1.8, 1.3, YELLOW)
        body += group(tuft, round(1280 + x), round(720 + y))
    body += islet(330, 210, 0.7) + islet(2270, 1230, 0.8) + islet(2330, 190, 0.5) + islet(200, 1260, 0.5)
    for name, x, y, size in (("sailboat", 640, 200, 72), ("spouting-whale", 1980, 260, 84), ("sailboat", 1900, 1270, 64), ("dolphin", 560, 1220, 60)):
        body += ellipse(x, y + size * 0.42, size * 0.62, size * 0.14, "#A5E6F8") + emoji(name, x, y, size)
    return body
