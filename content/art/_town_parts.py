"""What the town's buildings are made of: lots, walls, windows, roofs, awnings, signs and garden things."""
import math

from _iso import Paint, Wall, tone
from svg import INK, PINK, RED, WHITE, YELLOW, circle, ellipse, emoji, lighter, path, polygon, rect, stroke

CREAM, PEACH, MINT, SKY, ROSE, LEMON, LILAC = "#FFF4DC", "#FFD9B0", "#D4F5DF", "#D5ECFF", "#FFE0E8", "#FFEFA8", "#E9DCFF"
BRICK, STONE, SLATE, WOOD, BARK, ORANGE = "#E9876A", "#E4E0EC", "#7B82A0", "#DDA566", "#9A6A48", "#FF9445"
LAWN, LEAF, PAVING, BEACH, EARTH, WATER, GLASS = "#B2E582", "#4FBE5F", "#F3E9D2", "#FBE3A4", "#C99866", "#62CFF5", "#8AD6FA"
STOREY = 0.6


def patch(s, area, colour, radius=0.08, z=None, **more):
    u0, v0, u1, v1 = area
    s.floor(rect(u0, v0, u1 - u0, v1 - v0, tone(colour), radius, **more), z)


def lot(s, colour=LAWN):
    """The plate of ground a building stands on."""
    edge = s.half - 0.07
    s.floor(rect(0.04 - edge, 0.04 - edge, 2 * edge, 2 * edge, tone(colour, 0.3), 0.16)
            + rect(-edge, -edge, 2 * edge, 2 * edge, colour, 0.16))


def pond(s, area, radius=0.4, rim=BEACH):
    patch(s, area, WATER, radius, stroke=rim, stroke_width=0.12)
    u0, v0, u1, v1 = area
    for across, down in ((0.25, 0.3), (0.55, 0.55), (0.3, 0.75)):
        s.floor(stroke(f"M{u0 + (u1 - u0) * across:.2f} {v0 + (v1 - v0) * down:.2f}h0.22", WHITE, 0.04, opacity=0.6))


def arch(x, y, width, height, fill):
    radius = width / 2
    return path(f"M{x - radius:.3f} {y:.3f}v{height - radius:.3f}a{radius} {radius} 0 0 0 {width} 0V{y:.3f}Z", fill)


def window(wall, x, y, width=0.22, height=0.28, arched=False, flowers=False):
    frame, glass = wall.tone(WHITE, 0.2), wall.tone(GLASS, 0.1)
    if arched:
        body = arch(x, y - 0.03, width + 0.06, height + 0.06, frame) + arch(x, y, width, height, glass)
    else:
        body = (rect(x - width / 2 - 0.03, y - 0.03, width + 0.06, height + 0.06, frame, 0.03)
                + rect(x - width / 2, y, width, height, glass, 0.015))
    body += stroke(f"M{x - width * 0.28:.3f} {y + height * 0.35:.3f}l{width * 0.3:.3f} {height * 0.35:.3f}",
                   wall.tone(lighter(GLASS, 0.7), 0.1), 0.035)
    if flowers:
        body += rect(x - width / 2 - 0.04, y - 0.08, width + 0.08, 0.08, wall.tone(LEAF), 0.03)
        body += "".join(circle(x + step * width * 0.42, y, 0.035, wall.tone(RED)) for step in (-1, 0, 1))
    wall.add(body)


def door(wall, x=None, width=0.26, height=0.44, colour=BARK):
    x = wall.width / 2 if x is None else x
    wall.add(arch(x, 0, width + 0.07, height + 0.035, wall.tone(WHITE, 0.2)) + arch(x, 0, width, height, wall.tone(colour))
             + circle(x + width * 0.25, height * 0.42, 0.022, YELLOW))


def storeys(s, area, floors, colour, z=0, entrance=True, bay=0.44, **style):
    """Walls with a plinth, a band between floors, rows of windows and a door in the middle of the lit side."""
    block = s.box(area, floors * STOREY + 0.08, colour, z)
    for wall in block.walls:
        bands = [(0, 0.08)] + [(floor * STOREY + 0.04, 0.035) for floor in range(1, floors)]
        wall.add("".join(rect(0, y, wall.width, height, wall.tone(colour, -0.35)) for y, height in bands))
        bays = max(1, round(wall.width / bay))
        for floor in range(floors):
            for index in range(bays):
                x = (index + 0.5) * wall.width / bays
                if entrance and wall.lit and floor == 0 and index == bays // 2:
                    door(wall, x)
                else:
                    window(wall, x, floor * STOREY + 0.22, **style)
    return block


def shop(s, area, floors, colour, stripes, **style):
    """A shop window and a door under an awning, with rooms above."""
    block = s.box(area, 0.8, colour)
    front, side = block.walls
    window(front, (front.width - 0.42) / 2 + 0.03, 0.12, front.width - 0.66, 0.4)
    door(front, front.width - 0.25)
    window(side, side.width / 2, 0.12, side.width - 0.4, 0.4)
    top = storeys(s, area, floors - 1, colour, 0.8, False, **style) if floors > 1 else block
    for wall in block.walls:
        awning(wall, 0.76, stripes)
    return top


def awning(wall, y, colour, out=0.2):
    count = round(wall.width / 0.17) | 1
    step = wall.width / count
    hem = Wall(wall.scene, wall.point(0, y - 0.15, out), wall.width, 0, wall.lit)
    for index in range(count):
        x, cloth = index * step, WHITE if index % 2 else colour
        hem.add(circle(x + step / 2, 0, step / 2, hem.tone(cloth, -0.15)))
        wall.scene.face([wall.point(x, y), wall.point(x + step, y), wall.point(x + step, y - 0.15, out),
                         wall.point(x, y - 0.15, out)], cloth, both_sides=True)


def gable(s, block, rise, colour, wall_colour, facing_left=False, eave=0.1):
    """A tiled saddle roof. Its gable end is on the shaded wall, or with `facing_left` on the lit one."""
    end, depth = (block.left, block.right.width) if facing_left else (block.right, block.left.width)
    middle, base = end.width / 2, end.height
    drop = rise * eave / middle

    def at(side, part, out, lift=0.06):
        return end.point(middle + side * part * (middle + eave), base + rise + lift - part * (rise + drop), out)

    def slope(side, rows):
        for row in range(rows):
            near, far = row / rows, (row + 1) / rows
            s.face([at(side, near, eave), at(side, far, eave), at(side, far, -depth - eave), at(side, near, -depth - eave)],
                   colour, -0.12 * (row % 2), both_sides=True)

    seen = 1 if facing_left else -1
    slope(-seen, 1)
    end.add(polygon([(0, base - 0.01), (end.width, base - 0.01), (middle, base + rise)], end.tone(wall_colour)))
    if rise > 0.4:
        end.add(circle(middle, base + rise * 0.33, 0.11, end.tone(WHITE, 0.2)) + circle(middle, base + rise * 0.33, 0.075, end.tone(GLASS)))
    slope(seen, 5)
    s.line([at(-seen, 1, eave, 0.03), at(seen, 0, eave, 0.03), at(seen, 1, eave, 0.03), at(seen, 1, -depth - eave, 0.03)],
           colour, 4.5, -0.1)
    s.line([at(seen, 0, eave), at(seen, 0, -depth - eave)], colour, 4, 0.6)


def hip(s, block, rise, colour, eave=0.09, inset=None):
    """A roof that slopes on all sides, to a ridge or, with `inset`, to a flat top."""
    u0, v0, u1, v1 = block.grown(eave)
    inset = inset or min(u1 - u0, v1 - v0) / 2
    s.box((u0, v0, u1, v1), 0.05, WHITE, block.top)

    def ring(part):
        return u0 + inset * part, v0 + inset * part, u1 - inset * part, v1 - inset * part

    for row in range(3):
        z = block.top + 0.05 + rise * row / 3
        s.taper(ring(row / 3), ring((row + 1) / 3), z, z + rise / 3, colour)
    for part in (0, 1 / 3, 2 / 3):
        a0, b0, a1, b1 = ring(part)
        z = block.top + 0.05 + rise * part
        s.line([(a0, b1, z), (a1, b1, z)], colour, 1.5, 0.45)
        s.line([(a1, b1, z), (a1, b0, z)], colour, 1.5, -0.1)
    patch(s, ring(1), colour, 0, block.top + 0.05 + rise, stroke=tone(colour, 0.3), stroke_width=0.03)
    return block.top + 0.05 + rise


def flat(s, block, colour):
    """A flat roof inside a parapet; returns the height of its floor."""
    top = s.box(block.grown(0.05), 0.11, colour, block.top).top
    u0, v0, u1, v1 = block.grown(-0.06)
    s.floor(rect(u0, v0, u1 - u0, v1 - v0, tone(colour, -0.15), 0.03)
            + rect(u0 + 0.06, v0 + 0.06, u1 - u0 - 0.06, v1 - v0 - 0.06, tone(colour, 0.62), 0.03), top)
    return top


def chimney(s, u, v, z, height=0.4):
    s.box((u - 0.08, v - 0.08, u + 0.08, v + 0.08), height, BRICK, z)
    s.box((u - 0.1, v - 0.1, u + 0.1, v + 0.1), 0.05, CREAM, z + height)


def portico(s, u0, u1, v, height, colour, count=4):
    """Steps, columns and a pediment in front of a lit wall at v."""
    s.box((u0 - 0.1, v, u1 + 0.1, v + 0.55), 0.05, STONE)
    s.box((u0 - 0.03, v, u1 + 0.03, v + 0.43), 0.05, WHITE, 0.05)
    for index in range(count):
        s.cylinder(u0 + 0.1 + (u1 - u0 - 0.2) * index / (count - 1), v + 0.3, 0.055, height - 0.1, WHITE, 0.1)
    beam = s.box((u0, v, u1, v + 0.38), 0.1, WHITE, height)
    gable(s, beam, 0.3, colour, WHITE, True, 0.05)


def clock(wall, y, radius=0.17):
    x = wall.width / 2
    wall.add(circle(x, y, radius + 0.035, wall.tone(YELLOW)) + circle(x, y, radius, wall.tone(WHITE, 0.2))
             + stroke(f"M{x} {y + radius * 0.65}V{y}h{radius * 0.5}", INK, 0.03))


def sign(s, point, picture, size=46):
    """A round badge on a short post."""
    y = -size * 0.62 - 8
    body = (rect(-2.5, -12, 5, 12, SLATE, 2) + circle(2, y + 2, size * 0.62, "#D9C9A6") + circle(0, y, size * 0.62, WHITE)
            + emoji(picture, 0, y, size * 0.9))
    s.upright(point, body, size * 0.7, size * 1.3 + 8)


def flag(s, u, v, z, colour=RED, height=30):
    cloth = path(f"M1 {-height}q6 -4 11 0t11 0v13q-5 4 -11 0t-11 0Z", tone(colour))
    s.upright((u, v, z), stroke(f"M0 0V{-height}", WHITE, 2.5) + cloth + circle(0, -height - 1, 2.6, YELLOW), 25, height + 5)


def fence(s, corners, colour=WHITE, height=0.2):
    for (u0, v0), (u1, v1) in zip(corners, corners[1:]):
        posts = max(1, round(math.hypot(u1 - u0, v1 - v0) / 0.17))
        s.line([(u0, v0, height * 0.6), (u1, v1, height * 0.6)], colour, 2.5, 0.6)
        for index in range(posts + 1):
            u, v = u0 + (u1 - u0) * index / posts, v0 + (v1 - v0) * index / posts
            s.line([(u, v, 0), (u, v, height)], colour, 3.5)


def round_shadow(s, u, v, radius):
    s.shadow([(u + radius * math.cos(k * math.tau / 16), v + radius * math.sin(k * math.tau / 16)) for k in range(16)], radius * 2)


def tree(s, u, v, scale=1.0, colour=LEAF, fruit=None):
    round_shadow(s, u, v, 0.26 * scale)
    puffs = [(-17, -44, 19), (17, -44, 19), (0, -64, 23), (0, -42, 20)]
    body = path("M-6 1Q-3 -12 -4 -34H4Q3 -12 6 1Q0 4 -6 1Z", BARK)
    body += "".join(circle(x, y, radius, tone(colour, 0.2)) for x, y, radius in puffs)
    body += "".join(circle(x - 3, y - 4, radius - 4, tone(colour, 0.8)) for x, y, radius in puffs)
    body += circle(-8, -71, 9, tone(colour, 1.3)) + circle(-23, -51, 5, tone(colour, 1.3))
    if fruit:
        body += "".join(circle(x, y, 4.2, fruit) for x, y in ((-20, -40), (-4, -52), (10, -70), (20, -46), (4, -34), (-13, -63)))
    s.upright((u, v, 0), f'<g transform="scale({scale:.2f})">{body}</g>', 38 * scale, 90 * scale)


def pine(s, u, v, scale=1.0, colour="#2FA877"):
    round_shadow(s, u, v, 0.24 * scale)
    body = rect(-4, -16, 8, 18, BARK, 3)
    for reach, y in ((29, -16), (23, -38), (16, -59)):
        body += path(f"M{-reach} {y}L0 {y - 40}L{reach} {y}Q0 {y + 12} {-reach} {y}Z", tone(colour, 0.25))
        body += path(f"M{-reach} {y}L0 {y - 40}L4 {y + 6}Q{-reach / 2} {y + 6} {-reach} {y}Z", tone(colour))
    s.upright((u, v, 0), f'<g transform="scale({scale:.2f})">{body}</g>', 31 * scale, 102 * scale)


def palm(s, u, v, scale=1.0, colour=LEAF):
    round_shadow(s, u, v, 0.18 * scale)
    body = stroke("M0 0Q-4 -36 6 -68", WOOD, 8)
    for angle, light in ((-150, 0.4), (-35, 0.3), (-95, 0.7), (20, 0.5), (165, 1), (65, 0.7), (120, 1)):
        flip = -1 if abs(angle) > 90 else 1
        body += path("M0 0Q20 -17 38 6Q18 1 0 0Z", tone(colour, light), transform=f"translate(6 -70) rotate({angle}) scale(1 {flip})")
    body += circle(2, -66, 4.5, BARK) + circle(10, -65, 4.5, BARK)
    s.upright((u, v, 0), f'<g transform="scale({scale:.2f})">{body}</g>', 46 * scale, 110 * scale)


def bush(s, u, v, blossom=None, radius=11):
    round_shadow(s, u, v, radius / 90)
    s.ball((u, v, radius / 90), radius, LEAF)
    if blossom:
        s.upright((u, v, radius / 90), "".join(circle(x, y, 2.6, tone(blossom)) for x, y in ((-5, -2), (2, -6), (5, 2), (-1, 4))), 8, 8)


def bushes(s, places, blossom=PINK):
    for u, v in places:
        bush(s, u, v, blossom)


def parasol(s, u, v, colour):
    s.cylinder(u, v, 0.12, 0.03, WHITE, 0.14)
    s.line([(u, v, 0), (u, v, 0.45)], SLATE, 2.5)
    round_shadow(s, u, v, 0.18)
    s.lathe(u, v, [(0.27, 0.42), (0.15, 0.53), (0, 0.58)], [colour, WHITE], 10)


def bench(s, u, v):
    s.box((u - 0.2, v - 0.07, u + 0.2, v - 0.04), 0.22, WOOD)
    s.box((u - 0.2, v - 0.04, u + 0.2, v + 0.08), 0.1, WOOD)


def lamp(s, u, v):
    s.upright((u, v, 0), ellipse(0, 0, 4, 2, SLATE) + stroke("M0 0V-34", SLATE, 2.5) + circle(0, -38, 6, LEMON, stroke=SLATE, stroke_width=1.5), 8, 46)


def fountain(s, u, v, radius):
    s.cylinder(u, v, radius, 0.12, STONE)
    s.floor(circle(u, v, radius * 0.82, WATER), 0.12)
    s.lathe(u, v, [(radius * 0.14, 0.12), (radius * 0.12, 0.12 + radius * 0.5), (radius * 0.4, 0.12 + radius * 0.7)], WHITE)
    spray(s, (u, v, 0.12 + radius * 0.7), radius * 50)


def spray(s, point, reach):
    jets = "".join(f"M0 0Q{side * reach * 0.5} {-reach * 1.5} {side * reach} {reach * 0.5}" for side in (-1, -0.45, 0.45, 1))
    s.upright(point, stroke(jets, "#C9F1FF", 3), reach, reach)


def turret(s, u, v, radius, height, wall, roof, z=0):
    s.cylinder(u, v, radius, height, wall, z)
    s.upright((u + radius * 0.5, v + radius * 0.86, z + height - 0.4), rect(-4, -15, 8, 15, "#5F8FD0", 4), 4, 15)
    s.lathe(u, v, [(radius + 0.08, z + height), (radius * 0.5, z + height + radius * 1.1), (0, z + height + radius * 2.8)], Paint(roof))
    return z + height + radius * 2.8
