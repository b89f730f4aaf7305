"""Parks, playing grounds and the seven landmarks."""
import math

from _iso import Paint, tone
from _town_parts import *
from svg import BLUE, GREEN, PURPLE, TEAL

RAINBOW = [RED, YELLOW, GREEN, BLUE, PURPLE, PINK]


def playground(s, tier):
    roof = Paint(RED)
    lot(s)
    patch(s, (-1.25, -1.25, 1.25, 1.25), BEACH, 0.45)
    deck = 0.5 + 0.15 * tier
    for u, colour in ((-0.75, roof), (0.45, Paint(BLUE)))[:1 + (tier > 0)]:
        if u > 0:
            s.box((-0.45, -0.9, 0.15, -0.6), 0.06, WOOD, deck)
        for du, dv in ((-0.26, -1), (0.26, -1), (-0.26, -0.5), (0.26, -0.5)):
            s.line([(u + du, dv, 0), (u + du, dv, deck + 0.55)], WOOD, 5, 0.6)
        s.box((u - 0.3, -1.05, u + 0.3, -0.45), 0.2, YELLOW, deck)
        hip(s, s.box((u - 0.28, -1.03, u + 0.28, -0.47), 0.01, WOOD, deck + 0.55), 0.4, colour)
    s.face([(-0.92, -0.45, deck), (-0.58, -0.45, deck), (-0.58, 0.5, 0.04), (-0.92, 0.5, 0.04)], TEAL)
    for u in (-0.92, -0.58):
        s.line([(u, -0.45, deck + 0.04), (u, 0.5, 0.08), (u, 0.65, 0.06)], TEAL, 4, 0.3)
    for u in (0.1, 1.1):
        s.line([(u, 0.15, 0), (u, 0.4, 0.8), (u, 0.65, 0)], PURPLE, 4.5)
    s.line([(0.1, 0.4, 0.8), (1.1, 0.4, 0.8)], PURPLE, 5)
    for u in (0.3, 0.7):
        s.line([(u, 0.4, 0.8), (u, 0.45, 0.2), (u + 0.2, 0.45, 0.2), (u + 0.2, 0.4, 0.8)], SLATE, 1.5)
        s.line([(u, 0.45, 0.2), (u + 0.2, 0.45, 0.2)], roof, 6)
    if tier == 2:
        s.lathe(-0.25, 1, [(0.28, 0), (0.28, 0.08), (0, 0.12)], RAINBOW, 12)
        s.figure("carousel-horse", (-0.25, 1, 0.1), 44)
    s.ball((0.8, 1.05, 0.08), 8, BLUE)


def park(s, tier):
    lot(s)
    s.floor(stroke("M-1.3 0.2Q-0.2 0.2 -0.1 -0.3T0.3 -1.3", PAVING, 0.26))
    pond(s, (0, 0, 1.2, 1.2))
    if tier:
        s.cylinder(-0.75, -0.7, 0.45, 0.1, WHITE)
        for k in range(6):
            u, v = -0.75 + 0.36 * math.cos(k * math.tau / 6), -0.7 + 0.36 * math.sin(k * math.tau / 6)
            s.line([(u, v, 0.1), (u, v, 0.8)], WHITE, 4, 0.7)
        s.lathe(-0.75, -0.7, [(0.56, 0.75), (0.2, 1.05), (0, 1.4)], Paint(TEAL), 8)
    else:
        tree(s, -0.8, -0.8, 1.05)
    tree(s, 0.9, -0.85, 0.85 + 0.15 * tier, Paint(PINK))
    bench(s, -0.55, 0.55)
    if tier == 2:
        fountain(s, 0.6, 0.6, 0.36)
        pine(s, -1.1, 0.7, 0.9)
    s.figure("swan" if tier else "duck", (0.95, 0.6, 0) if tier == 2 else (0.65, 0.65, 0), 34)
    bushes(s, [(-1.05, 1.1), (-0.7, 1.15), (-0.35, 1.15)][:tier + 1], YELLOW)


def swimming_pool(s, tier):
    roof = Paint(ORANGE)
    lot(s, CREAM)
    pond(s, (-0.75, -0.4, 1.2, 1.2), 0.15, WHITE)
    flat(s, storeys(s, (-1.25, -1.3, 0.1 + 0.3 * tier, -0.7), 1 + tier // 2, SKY), roof)
    if tier:
        height = 0.6 + 0.35 * tier
        s.cylinder(1, -0.95, 0.14, height, WHITE)
        s.lathe(1, -0.95, [(0.3, height), (0, height + 0.35)], roof)
        chute = [(1 + 0.3 * math.sin(k / 2.2), -0.9 + k * 0.06, (height - 0.15) * (1 - k / 18)) for k in range(19)]
        s.line(chute, YELLOW, 14, 0.5)
        s.line(chute, LEMON, 7)
    for v in (0, 0.9)[:1 + (tier > 0)]:
        parasol(s, -1.1, v, roof)
    s.figure("ring-buoy", (0, 0.3, 0), 28)
    s.figure("duck", (0.6, 0.9, 0), 30)


def football_ground(s, tier):
    seats = Paint(BLUE)
    lot(s, PAVING)
    s.floor("".join(rect(-1.5 + k * 0.4, -0.6, 0.41, 2.3, "#6CCB5F" if k % 2 else "#7DD86C") for k in range(8))
            + stroke("M-1.4 -0.5H1.6V1.6H-1.4ZM0.1 -0.5V1.6M-1.4 0.1h0.45v0.9h-0.45M1.6 0.1h-0.45v0.9h0.45", WHITE, 0.04)
            + circle(0.1, 0.55, 0.32, "none", stroke=WHITE, stroke_width=0.04))
    rows = 2 + tier
    for u in (-1.75, 1.78):
        s.line([(u, -1.7, 0), (u, -1.7, 1.2 + 0.4 * tier)], SLATE, 4)
        s.upright((u, -1.7, 1.2 + 0.4 * tier), rect(-15, -16, 30, 18, LEMON, 4, stroke=SLATE, stroke_width=3), 18, 20)
    for row in range(rows, 0, -1):
        v = -0.7 - row * 0.25
        s.box((-1.5, v, 1.6, v + 0.25), row * 0.2, seats if row % 2 else WHITE)
        for k in range(9):
            s.ball((-1.3 + k * 0.34, v + 0.12, row * 0.2 + 0.07), 5, RAINBOW[(k * 5 + row) % 6])
    if tier == 2:
        awning(Wall(s, (-1.5, -1.7, 0), 3.1, 0, True), 1.45, seats, 0.5)
    for u in (-1.4, 1.6):
        s.line([(u, 0.25, 0), (u, 0.25, 0.36), (u, 0.85, 0.36), (u, 0.85, 0)], WHITE, 4)
    s.figure("soccer-ball", (0.2, 0.65, 0), 30)


def zoo(s, tier):
    roof = Paint(ORANGE)
    lot(s)
    patch(s, (-1.7, -1.7, 0.1, 0.4), BEACH, 0.4)
    pond(s, (0.5, -0.3, 1.6, 1))
    patch(s, (-0.4, 0.3, 0.2, 1.93), PAVING, 0.05)
    fence(s, [(-1.8, 1.75), (-1.8, -1.8), (1.8, -1.8)], WOOD, 0.28)
    palm(s, -1.35, -1.35, 1.1)
    s.cylinder(1.1, -1.2, 0.42, 0.45 + 0.2 * tier, CREAM)
    s.lathe(1.1, -1.2, [(0.58, 0.45 + 0.2 * tier), (0, 1.1 + 0.25 * tier)], roof, 12)
    animals = [("giraffe", -0.3, -0.9, 96, 0), ("elephant", -1.05, 0.1, 76, 1), ("flamingo", 1.25, 0.15, 50, 0),
               ("zebra", 0.1, 0, 54, 2), ("penguin", 0.9, 0.8, 36, 1), ("monkey", -1.2, 1.2, 42, 0), ("tiger", 1.1, 1.5, 52, 2)]
    for name, u, v, size, from_tier in animals:
        if tier >= from_tier:
            s.figure(name, (u, v, 0), size)
    fence(s, [(-1.8, 1.8), (-0.55, 1.8)], WOOD, 0.28)
    for u in (-0.5, 0.3):
        s.box((u - 0.07, 1.7, u + 0.07, 1.84), 0.62, WOOD)
    s.box((-0.65, 1.68, 0.45, 1.86), 0.2, roof, 0.62).left.picture("paw-prints", 0.55, 0.1, 0.2)
    fence(s, [(1.8, -1.8), (1.8, 1.8), (0.4, 1.8)], WOOD, 0.28)


def circus(s, tier):
    def tent(u, v, radius, cloth):
        wall, stripes = radius * 0.55, [cloth, WHITE]
        s.lathe(u, v, [(radius, 0), (radius * 0.95, wall)], stripes, 20)
        s.upright((u + radius * 0.45, v + radius * 0.89, 0), path(f"M{-radius * 15} -4L0 {-wall * 56}L{radius * 15} 5Z", "#4B3B78"), 20, 40)
        s.lathe(u, v, [(radius * 1.06, wall - 0.06), (radius * 1.06, wall + 0.04)], YELLOW, 20)
        s.lathe(u, v, [(radius * 1.06, wall + 0.04), (radius * 0.45, wall + radius * 0.45), (0, wall + radius * 1.2)], stripes, 20)
        flag(s, u, v, wall + radius * 1.2, YELLOW, 24)

    lot(s, BEACH)
    tent(-0.3, -0.3, 1.1 + 0.17 * tier, Paint(RED))
    for u, v, cloth in ((1.35, -0.9, BLUE), (-1.1, 1.35, PURPLE))[:tier]:
        tent(u, v, 0.48, cloth)
    s.figure("balloon", (1.45, 0.7, 0), 48)
    s.figure("seal", (1, 1.4, 0), 50)


def grand_fountain(s, _):
    lot(s, PAVING)
    bushes(s, [(-1.2, -1.2), (1.2, -1.2), (-1.2, 1.2)])
    z = 0
    for radius, height in ((1.2, 0.2), (0.72, 0.62), (0.4, 0.55)):
        stem = [(0.16, z), (0.12, z + height - 0.25), (radius * 0.8, z + height - 0.1)] if z else [(radius, 0)]
        s.lathe(0, 0, stem + [(radius, z + height - 0.08)], WHITE, 32)
        s.cylinder(0, 0, radius, 0.08, Paint(PEACH), z + height - 0.08)
        z += height
        s.floor(circle(0, 0, radius - 0.1, WATER) + circle(0, 0, radius * 0.55, "none", stroke="#C9F1FF", stroke_width=0.04), z)
    spray(s, (0, 0, z), 52)
    s.figure("dolphin", (0, 0, z), 60)
    bush(s, 1.2, 1.2, PINK)


def windmill(s, _):
    lot(s)
    s.lathe(-0.2, -0.2, [(0.8, 0), (0.76, 0.25), (0.5, 2)], [STONE, CREAM], 8, bands=True)
    s.dome(-0.2, -0.2, 2, 0.58, Paint(RED))
    door(Wall(s, (-0.2, 0.55, 0), 0.5, 0, True), width=0.3, height=0.55)
    sail = rect(0.25, 0.02, 1.15, 0.34, WHITE, 0.02, stroke=BARK, stroke_width=0.035) + stroke(
        "M0 0H1.45M0.25 0.19H1.4" + "".join(f"M{0.48 + k * 0.23:.2f} 0v0.36" for k in range(4)), BARK, 0.035)
    Wall(s, (-0.2, 0.55, 2.05), 0, 0, True).add("".join(f'<g transform="rotate({25 + k * 90})">{sail}</g>' for k in range(4)) + circle(0, 0, 0.11, YELLOW))
    s.extent += [(-150, -250), (60, -250)]
    for k in range(6):
        s.figure("tulip", (1.15, -1.1 + k * 0.42, 0), 28)
        s.figure("sunflower", (-1.1 + k * 0.38, 1.2, 0), 28)


def lighthouse(s, _):
    lot(s, BEACH)
    pond(s, (-1.25, -1.25, 1.25, 1.25), 0.7)
    s.lathe(-0.1, -0.1, [(0.95, 0), (0.8, 0.25)], "#B9B6CC", 9)
    s.lathe(-0.1, -0.1, [(0.55 - 0.04 * k, 0.25 + 0.5 * k) for k in range(6)], [Paint(RED), WHITE], bands=True)
    s.upright((0.17, 0.37, 0.25), rect(-9, -27, 18, 28, BARK, 8), 10, 30)
    s.cylinder(-0.1, -0.1, 0.5, 0.1, SLATE, 2.75)
    s.lathe(-0.1, -0.1, [(0.28, 2.85), (0.28, 3.3)], [LEMON, LEMON, YELLOW])
    s.lathe(-0.1, -0.1, [(0.4, 3.3), (0, 3.75)], Paint(RED))
    s.figure("sailboat", (1, 0.85, 0), 46)


def pyramid(s, _):
    lot(s, BEACH)
    palm(s, 1.6, -1.5, 0.9)
    for step in range(9):
        low, high = 1.55 * (1 - step / 9), 1.55 * (1 - (step + 1) / 9) + 0.04 * (step < 8)
        s.taper((-low - 0.1,) * 2 + (low - 0.1,) * 2, (-high - 0.1,) * 2 + (high - 0.1,) * 2, step * 0.3, step * 0.3 + 0.3,
                YELLOW if step > 6 else Paint("#F5CE7E"))
    door(s.box((-0.4, 1.2, 0.2, 1.6), 0.55, PEACH).left, colour="#6B4A3A")
    palm(s, -1.55, 1.65, 0.8)
    s.figure("camel", (1.25, 1.75, 0), 58)


def big_wheel(s, _):
    lot(s, PAVING)
    hub, radius = 2.05, 1.55

    def legs(v):
        s.line([(-0.85, v, 0.1), (0, v * 0.2, hub), (0.85, v, 0.1)], Paint(BLUE), 8, 0.6 + v)

    s.box((-1.2, -0.7, 1.2, 0.7), 0.1, STONE)
    legs(-0.5)
    rim = [(radius * math.cos(k * math.tau / 36), 0, hub + radius * math.sin(k * math.tau / 36)) for k in range(37)]
    for point in rim[:36:3]:
        s.line([(0, 0, hub), point], WHITE, 3)
    s.line(rim, Paint(BLUE), 7)
    s.line([(u * 0.55, 0, hub + (z - hub) * 0.55) for u, _, z in rim], YELLOW, 4)
    for index, point in enumerate(rim[:36:3]):
        s.upright(point, rect(-13, 0, 26, 27, RAINBOW[index % 6], 9) + rect(-9, 5, 18, 9, "#E3F6FF", 3), 15, 2)
    legs(0.5)
    s.ball((0, 0.1, hub), 12, YELLOW)
    hip(s, storeys(s, (1, 1.1, 1.6, 1.65), 1, CREAM), 0.35, RED)
    bushes(s, [(-1.5, 1.5), (-1, 1.55)])


def castle(s, _):
    def rampart(area):
        block = s.box(area, 0.8, STONE)
        u0, v0, u1, v1 = area
        for k in range(6):
            u, v = (u0 + 0.15 + k * 0.36, v0) if u1 - u0 > v1 - v0 else (u0, v0 + 0.15 + k * 0.36)
            s.box((u, v, u + 0.2, v + 0.2), 0.14, STONE, 0.8)
        return block

    def tower(u, v):
        flag(s, u, v, turret(s, u, v, 0.34, 1.3, WHITE, PURPLE), YELLOW, 18)

    lot(s)
    pond(s, (-1.8, -1.8, 1.8, 1.8), 0.5, LAWN)
    patch(s, (-1.45, -1.45, 1.45, 1.45), PAVING, 0.2)
    patch(s, (-0.3, 1.3, 0.3, 1.93), WOOD, 0)
    tower(-1.2, -1.2)
    rampart((-1.1, -1.3, 1.1, -1.1))
    rampart((-1.3, -1.1, -1.1, 1.1))
    keep = storeys(s, (-0.7, -0.7, 0.6, 0.6), 3, ROSE, arched=True)
    flag(s, -0.05, -0.05, turret(s, -0.05, -0.05, 0.4, 0.75, WHITE, PURPLE, flat(s, keep, WHITE)))
    tower(1.2, -1.2)
    tower(-1.2, 1.2)
    rampart((1.1, -0.95, 1.3, 1.1))
    door(rampart((-0.95, 1.1, 1.1, 1.3)).left, 0.95, 0.5, 0.62)
    tower(1.2, 1.2)


def rocket(s, _):
    trim = Paint(RED)
    lot(s, STONE)
    s.cylinder(0.1, 0.1, 1.15, 0.15, SLATE)
    s.floor(circle(0.1, 0.1, 0.95, "none", stroke=YELLOW, stroke_width=0.1, stroke_dasharray="0.25 0.17"), 0.15)
    for wall in s.box((0.2, -1.5, 0.7, -1), 3.2, ORANGE).walls:
        wall.add(stroke("M0.06 0.05" + "l0.38 0.26l-0.38 0.26" * 6, wall.tone(WHITE), 0.04))
    s.box((0.3, -1, 0.5, -0.2), 0.12, ORANGE, 2.4)

    def fin(du, dv):
        s.face([(0.1 + du * reach, 0.1 + dv * reach, z) for reach, z in ((0.4, 0.5), (0.95, 0.15), (0.85, 0.9), (0.48, 1.45))], trim, both_sides=True)

    fin(-1, 0)
    fin(0, -1)
    s.lathe(0.1, 0.1, [(0.36, 0.2), (0.25, 0.5)], YELLOW)
    s.lathe(0.1, 0.1, [(0.36, 0.5), (0.48, 1.1), (0.53, 1.8), (0.5, 2.5), (0.42, 3)], WHITE, 32)
    s.lathe(0.1, 0.1, [(0.42, 3), (0.27, 3.5), (0, 4)], trim, 32)
    for z in (1.85, 2.5):
        s.upright((0.42, 0.5, z), circle(0, 0, 14, SLATE) + circle(0, 0, 10, GLASS) + circle(-3, -3, 3, WHITE), 14, 14)
    fin(1, 0)
    fin(0, 1)
    s.figure("satellite-antenna", (-1.4, 1.45, 0), 54)
