"""Homes, shops and public buildings. Each function draws one on a scene, at tier 0, 1 or 2."""
from _iso import Paint, tone
from _town_parts import *
from svg import BLUE, GREEN, PURPLE, TEAL


def town_hall(s, tier):
    roof = Paint(BLUE)
    lot(s, PAVING)
    for area in ((-1.8, 1.05, -0.85, 1.8), (0.85, 1.05, 1.8, 1.8)):
        patch(s, area, LAWN, 0.15)
    patch(s, (-0.28, 0.9, 0.28, 1.93), RED, 0)
    wing = 1.45 + 0.15 * tier

    def side(u0, u1):
        block = storeys(s, (u0, -1.3, u1, 0.4), 1 + (tier + 1) // 2, CREAM, entrance=False, arched=True)
        top = hip(s, block, 0.34, roof, inset=0.36)
        if tier == 2:
            s.dome(*block.middle, top, 0.24, YELLOW)

    side(-wing, -0.8)
    hall = storeys(s, (-0.8, -1.45, 0.8, 0.65), 2 + tier // 2, CREAM, bay=0.53, arched=True)
    top = hip(s, hall, 0.36, roof, inset=0.48)
    tower = s.box((-0.34, -0.64, 0.34, 0.04), 0.62 + 0.22 * tier, CREAM, top)
    for wall in tower.walls:
        clock(wall, wall.height - 0.3, 0.2)
    if tier == 0:
        top = hip(s, tower, 0.6, roof)
    else:
        top = flat(s, tower, WHITE)
        s.dome(0, -0.3, top, 0.33, YELLOW if tier == 2 else roof)
        top += 0.38
    flag(s, 0, -0.3, top)
    side(0.8, wing)
    portico(s, -0.62, 0.62, 0.65, 0.85, roof)
    for u in (-1.33, 1.33):
        fountain(s, u, 1.42, 0.33) if tier else bushes(s, [(u - 0.25, 1.4), (u + 0.25, 1.4)])
    lamp(s, -0.55, 1.72)
    lamp(s, 0.55, 1.72)


def house(s, tier):
    roof = Paint(RED)
    lot(s)
    patch(s, (-0.24, 0.3, 0.08, 0.93), PAVING, 0.02)
    home = storeys(s, (-0.75, -0.7, 0.6, 0.38), 1 + min(tier, 1), CREAM, flowers=True)
    gable(s, home, 0.55, roof, CREAM)
    chimney(s, -0.45, 0.02, home.top + 0.38)
    if tier == 2:
        flag(s, 0.58, 0.38, turret(s, 0.58, 0.38, 0.27, 1.6, PEACH, RED), YELLOW, 20)
    if tier:
        awning(Wall(s, (-0.32, 0.38, 0), 0.5, 0, True), 0.68, roof)
    bushes(s, [(-0.62, 0.62)] + [(0.42, 0.62)] * (tier < 2))
    fence(s, [(-0.85, 0.85), (-0.32, 0.85)])
    fence(s, [(0.85, -0.85), (0.85, 0.85), (0.16, 0.85)])


def flats(s, tier):
    roof = Paint(TEAL)
    lot(s)
    patch(s, (-0.6, 0.6, -0.1, 1.43), PAVING, 0.02)
    main = storeys(s, (-1.2, -1.15, 0.45, 0.7), 3 + tier, LEMON, bay=0.55, width=0.28)
    for floor in range(1, 3 + tier):
        for u in (-1.15, -0.05):
            s.box((u, 0.7, u + 0.45, 0.86), 0.16, roof, floor * STOREY + 0.08)
    top = flat(s, main, roof)
    s.box((-0.95, -0.9, -0.4, -0.4), 0.3, CREAM, top)
    if tier == 2:
        s.line([(0, 0.2, top), (0, 0.2, top + 0.3)], WHITE)
        s.lathe(0, 0.2, [(0.3, top + 0.3), (0, top + 0.48)], [RED, WHITE], 10)
    flat(s, storeys(s, (0.45, -0.95, 1.2, 0.45), 1 + tier, PEACH, entrance=False), roof)
    bushes(s, [(-1.1, 1.15), (0.25, 1.15)])
    tree(s, 1.05, 1.05, 0.7)


def bakery(s, tier):
    roof = Paint(ORANGE)
    lot(s, PAVING)
    block = shop(s, (-0.75, -0.75, 0.55, 0.45), 1 + tier, PEACH, roof, flowers=True)
    gable(s, block, 0.6, roof, PEACH, True)
    chimney(s, 0.25, -0.5, block.top + 0.25, 0.5)
    sign(s, (-0.1, 0.3, block.top + 0.62), "croissant")
    bush(s, -0.7, 0.78, YELLOW)


def fruit_shop(s, tier):
    roof = Paint(GREEN)
    lot(s, PAVING)
    block = shop(s, (-0.75, -0.78, 0.6, 0.3), 1 + tier, MINT, roof)
    s.figure("red-apple", (*block.middle, flat(s, block, roof) - 0.1), 66 + 8 * tier)
    for u, fruit in ((-0.6, RED), (-0.2, YELLOW), (0.2, PURPLE), (0.6, ORANGE))[:2 + tier]:
        s.box((u - 0.16, 0.58, u + 0.16, 0.84), 0.14, WOOD)
        for du, dv in ((-0.07, 0.65), (0.07, 0.65), (-0.07, 0.77), (0.07, 0.77)):
            s.ball((u + du, dv, 0.18), 5.5, fruit)


def ice_cream_shop(s, tier):
    roof = Paint(PINK)
    lot(s, ROSE)
    z = 0
    for radius in (0.62, 0.5, 0.38)[:tier + 1]:
        s.lathe(-0.12, -0.12, [(radius, z), (radius, z + 0.22), (radius, z + 0.56), (radius, z + 0.7)], [CREAM, GLASS], bands=True)
        s.lathe(-0.12, -0.12, [(radius + 0.16, z + 0.56), (radius + 0.16, z + 0.63), (radius * 0.5, z + 0.85)], [roof, WHITE], 20)
        z += 0.76
    s.figure("soft-ice-cream", (-0.12, -0.12, z), 78)
    parasol(s, 0.1, 0.72, TEAL)
    parasol(s, 0.72, 0.15, YELLOW)


def bookshop(s, tier):
    roof = Paint(PURPLE)
    lot(s, PAVING)
    block = shop(s, (-0.72, -0.72, 0.55, 0.5), 1 + tier, LILAC, roof, arched=True)
    s.figure("books", (*block.middle, hip(s, block, 0.42, roof, inset=0.3) - 0.15), 62)
    lamp(s, -0.7, 0.82)


def pizzeria(s, tier):
    roof = Paint(RED)
    lot(s, PAVING)
    patch(s, (-1.3, 0.5, 1.3, 1.3), PEACH)
    block = shop(s, (-1.2, -1.2, 0.6, 0.2), 1 + tier, CREAM, GREEN, flowers=True)
    sign(s, (*block.middle, hip(s, block, 0.5, roof) - 0.05), "pizza", 56)
    s.cylinder(1.05, -0.6, 0.3, 0.2, STONE)
    s.dome(1.05, -0.6, 0.2, 0.3, BRICK)
    chimney(s, 1.05, -0.6, 0.5, 0.2)
    for u in (-0.9, 0.9, 0)[:2 + (tier > 0)]:
        parasol(s, u, 0.95, roof)


def toy_shop(s, tier):
    roof = Paint(YELLOW)
    lot(s, SKY)
    block = shop(s, (-1.15, -1.15, 0.95, 0.8), 1 + tier, ROSE, BLUE)
    top = flat(s, block, roof)
    cubes = [(-0.95, -0.95, 0, RED), (-0.95, -0.3, 0, GREEN), (-0.3, -0.95, 0, BLUE), (-0.9, -0.65, 1, PURPLE), (-0.9, -0.65, 2, ORANGE)]
    for u, v, level, colour in cubes[:3 + tier]:
        for wall in s.box((u, v, u + 0.5, v + 0.5), 0.5, colour, top + level * 0.5).walls:
            wall.picture("star", 0.25, 0.25, 0.34)
    s.figure("teddy-bear", (0.35, 0.25, top), 84)
    s.figure("balloon", (-1.1, 1.25, 0), 50)


def farm(s, tier):
    roof = Paint(SLATE)
    lot(s)
    patch(s, (-1.75, 0.55, 0.3, 1.75), EARTH)
    for v, height in ((-1.3, 1.3 + 0.3 * tier), (-0.45, 1.1))[:1 + (tier > 0)]:
        s.lathe(-1.35, v, [(0.36, height * k / 5) for k in range(6)], [STONE, WHITE], bands=True)
        s.dome(-1.35, v, height, 0.38, roof)
    barn = s.box((-0.75, -1.6, 0.75, 0), 0.85 + 0.2 * tier, RED)
    barn.left.add(stroke("M0.42 0.02V0.66H1.08V0.02L0.42 0.66M0.42 0.02L1.08 0.66", WHITE, 0.05))
    for x in (0.35, 0.8, 1.25):
        window(barn.right, x, 0.3)
    gable(s, barn, 0.7, roof, RED, True)
    if tier == 2:
        gable(s, storeys(s, (0.95, -1.5, 1.7, -0.5), 1, CREAM), 0.35, roof, CREAM, True)
    for v, crop in ((0.85, "ear-of-corn"), (1.2, "leafy-green"), (1.55, "carrot")):
        s.floor(stroke(f"M-1.6 {v}H0.15", BARK, 0.1))
        for k in range(3 + tier):
            s.figure(crop, (-1.5 + k * 0.38, v, 0), 26)
    for name, u, v in (("cow", 1.2, 0.45), ("ewe", 0.9, 1.3), ("pig", 1.5, 1.2))[:tier + 1]:
        s.figure(name, (u, v, 0), 48)
    fence(s, [(1.8, -0.2), (1.8, 1.8), (0.5, 1.8)], WOOD)


def bank(s, tier):
    roof = Paint(TEAL)
    lot(s, PAVING)
    block = storeys(s, (-1.15, -1.15, 1.1, 0.65), 2 + tier, STONE, height=0.32, width=0.18)
    top = flat(s, block, roof)
    s.taper((-0.6, -0.8, 0.55, 0.3), (-0.4, -0.6, 0.35, 0.1), top, top + 0.22, WHITE)
    s.figure("coin", (0, -0.22, top + 0.2), 72)
    portico(s, -0.85, 0.8, 0.65, 0.9, roof, 6)
    bushes(s, [(-1.2, 1.15), (1.2, 1.15)], None)


def hospital(s, tier):
    roof = Paint(BLUE)
    lot(s, PAVING)
    tower = storeys(s, (-1.2, -1.2, 1.15, -0.1), 2 + tier, WHITE, entrance=False, width=0.3)
    top = flat(s, tower, roof)
    sign(s, (0, -0.65, top), "stethoscope", 54)
    flat(s, storeys(s, (-1.2, -0.1, 0.3, 0.95), 1 + tier // 2, SKY, bay=0.5), roof)
    s.figure("ambulance", (0.95, 0.85, 0), 62)


def hotel(s, tier):
    roof = Paint(PURPLE)
    lot(s, PAVING)
    patch(s, (-0.3, 0.6, 0.2, 1.43), RED, 0)
    block = storeys(s, (-1.1, -1.1, 1, 0.6), 3 + tier, ROSE, arched=True)
    top = hip(s, block, 0.45, roof, inset=0.3)
    sign(s, (*block.middle, top), "bellhop-bell", 50)
    turret(s, 1, 0.6, 0.25, block.top + 0.15, CREAM, PURPLE)
    awning(Wall(s, (-0.45, 0.6, 0), 0.8, 0, True), 0.74, roof, 0.4)
    palm(s, -1.1, 1.1, 0.75)


def factory(s, tier):
    roof = Paint(BLUE)
    lot(s, STONE)
    for u in (-1.3, -0.4, 0.5)[:tier + 1]:
        s.lathe(u, -1.5, [(0.24 - 0.012 * k, (2.1 + 0.3 * tier) * k / 6) for k in range(7)], [WHITE, RED], bands=True)
        s.figure("cloud", (u + 0.1, -1.6, 2.15 + 0.3 * tier), 40)
    block = storeys(s, (-1.65, -1.1, 1.35, 0.9), 1 + (tier + 1) // 2, BRICK, bay=0.6, width=0.36)
    for u in (-1.65, -0.65, 0.35):
        z = block.top
        s.face([(u, -1.1, z), (u + 1, -1.1, z + 0.45), (u + 1, 0.9, z + 0.45), (u, 0.9, z)], roof)
        s.face([(u, 0.9, z), (u + 1, 0.9, z + 0.45), (u + 1, 0.9, z)], BRICK, both_sides=True)
        s.face([(u + 1, -1.1, z), (u + 1, 0.9, z), (u + 1, 0.9, z + 0.45), (u + 1, -1.1, z + 0.45)], GLASS)
        s.line([(u, 0.9, z), (u + 1, 0.9, z + 0.45), (u + 1, -1.1, z + 0.45)], WHITE, 4)
    sign(s, (0.85, 0, block.top + 0.3), "chocolate-bar", 54)
    for k in range(2 + tier):
        s.box((-1.6 + k * 0.42, 1.25, -1.28 + k * 0.42, 1.57), 0.3, WOOD)
    s.figure("delivery-truck", (1.2, 1.55, 0), 66)


def school(s, tier):
    roof = Paint(GREEN)
    lot(s)
    patch(s, (-1.3, 0.3, 1.3, 1.3), PAVING)
    block = storeys(s, (-1.25, -1.15, 1.25, 0), 1 + tier, BRICK, entrance=False)
    gable(s, block, 0.5, roof, BRICK)
    tower = s.box((-0.36, -0.2, 0.36, 0.35), block.top + 0.75, CREAM)
    door(tower.left, width=0.34, height=0.5)
    clock(tower.left, tower.top - 0.32, 0.2)
    s.figure("bell", (0, 0.07, hip(s, tower, 0.45, roof) - 0.08), 32)
    flag(s, -1.1, 0.9, 0, BLUE, 62)
    s.figure("bus", (0.9, 1.05, 0), 58)


def library(s, tier):
    roof = Paint(ORANGE)
    lot(s)
    block = storeys(s, (-1.15, -1.15, 1.1, 0.65), 1 + (tier + 1) // 2, CREAM, arched=True, height=0.34)
    top = flat(s, block, WHITE)
    radius = 0.5 + 0.09 * tier
    s.lathe(0, -0.25, [(radius, top), (radius, top + 0.15 + 0.16 * tier)], [CREAM, GLASS])
    s.dome(0, -0.25, top + 0.15 + 0.16 * tier, radius + 0.04, roof)
    sign(s, (0, -0.25, top + 0.15 + 0.16 * tier + radius * 1.2), "open-book", 44)
    portico(s, -0.6, 0.55, 0.65, 0.62, roof)
    bushes(s, [(-1.1, 1.1), (1.1, 1.1)])


def cinema(s, tier):
    roof = Paint(RED)
    lot(s, PAVING)
    block = s.box((-1.15, -1.15, 1.05, 0.7), 1.25 + 0.4 * tier, "#6E63C9")
    for index, poster in enumerate(("rocket", "t-rex", "unicorn")):
        block.right.add(rect(0.14 + index * 0.55, 0.25, 0.46, 0.62, LEMON, 0.04))
        block.right.picture(poster, 0.37 + index * 0.55, 0.56, 0.4)
    for x in (0.6, 1.1, 1.6):
        door(block.left, x, 0.34, 0.5, GLASS)
    for wall in block.walls:
        for row in range(tier + 1):
            for k in range(4):
                wall.picture("star", wall.width * (k + 0.5) / 4, 1.08 + 0.4 * row, 0.22)
    canopy = s.box((-1, 0.7, 0.9, 1.05), 0.22, roof, 0.62)
    canopy.left.add("".join(circle(0.1 + k * 0.17, 0.11, 0.045, LEMON) for k in range(11)))
    s.figure("popcorn", (*block.middle, flat(s, block, roof) - 0.1), 88)


def fire_station(s, tier):
    roof = Paint(RED)
    lot(s, STONE)
    hip(s, storeys(s, (-1.25, -1.1, -0.6, -0.3), 3 + tier, CREAM, entrance=False), 0.45, roof)
    block = s.box((-0.6, -1.15, 1.2, 0.3), 0.85, BRICK)
    for x in (0.48, 1.32):
        door(block.left, x, 0.58, 0.68, RED)
    block = storeys(s, block.area, tier, BRICK, 0.85, False) if tier else block
    sign(s, (*block.middle, flat(s, block, roof)), "fire-extinguisher")
    s.figure("fire-engine", (0.2, 1.05, 0), 66)


def police_station(s, tier):
    roof = Paint("#4A6FE0")
    lot(s, STONE)
    block = storeys(s, (-1.15, -1.15, 1.1, 0.3), 1 + tier, SKY)
    s.figure("police-car-light", (*block.middle, hip(s, block, 0.25, roof, inset=0.45) - 0.1), 60)
    awning(block.left, 0.7, roof)
    s.figure("police-car", (0.6, 1.1, 0), 60)
    flag(s, -1.1, 1, 0, BLUE, 56)


def post_office(s, tier):
    roof = Paint(YELLOW)
    lot(s, PAVING)
    block = storeys(s, (-0.75, -0.72, 0.6, 0.4), 1 + tier, SKY)
    sign(s, (*block.middle, hip(s, block, 0.45, roof) - 0.05), "envelope")
    s.figure("postbox", (0.55, 0.78, 0), 38)


def railway_station(s, tier):
    roof = Paint(TEAL)
    lot(s, PAVING)
    s.floor("".join(rect(-1.35 + k * 0.22, 0.7, 0.09, 0.6, BARK) for k in range(13)) + stroke("M-1.4 0.83H1.4M-1.4 1.17H1.4", SLATE, 0.05))
    block = storeys(s, (-1.2, -1.2, 1.2, -0.05), 1 + tier, PEACH, arched=True)
    gable(s, block, 0.5, roof, PEACH)
    tower = s.box((-0.25, -0.75, 0.25, -0.3), 0.6, CREAM, block.top + 0.35)
    clock(tower.left, 0.35)
    hip(s, tower, 0.35, roof)
    awning(block.left, 0.72, roof, 0.35)
    s.figure("locomotive", (0.3, 1.1, 0), 72)


def museum(s, tier):
    roof = Paint(SLATE)
    lot(s)
    block = storeys(s, (-1.2, -1.2, 1.1, 0.3), 1 + tier, PEACH, arched=True)
    top = flat(s, block, roof)
    s.taper((-0.6, -0.95, 0.5, 0.05), (-0.05, -0.45, -0.05, -0.45), top, top + 0.7, GLASS)
    portico(s, -1, 0.2, 0.3, 0.62, roof)
    s.box((0.6, 0.65, 1.25, 1.25), 0.12, STONE)
    s.figure("sauropod", (0.95, 1, 0.12), 78)


def pet_shop(s, tier):
    roof = Paint(BLUE)
    lot(s)
    block = shop(s, (-0.75, -0.75, 0.5, 0.35), 1 + tier, LEMON, roof)
    gable(s, block, 0.45, roof, LEMON)
    sign(s, (*block.middle, block.top + 0.48), "paw-prints")
    s.figure("dog", (0.6, 0.78, 0), 38)
