"""A small isometric drawing board: solids lit from the left, their shadows, and flat drawings on walls and floors.

u runs down to the right and v down to the left, in cells from the middle of the footprint; z runs up.
Things are drawn in the order they are added, so build from the back to the front.
"""
import math
import re

from svg import INK, channels, circle, emoji, hex_colour, polygon, stroke, tag

UNIT = 64  # Pixels across for one step in u: twice the town's own scale, so that close views stay sharp.
LIGHT = (-0.5, 0.55, 0.62)
SHADE = (0.8, 0.78, 0.86)  # What is left of white in full shade.


class Paint(str):
    """A colour that the learner can paint over."""


def tone(colour, light=1.0):
    """The colour in that much light. Paint carries its grey along, for the mask."""
    def lit(base):
        values = channels(base)
        peak, depth = max(values) or 1, 1 + (1 - light) * (1.6 if min(values) > 0.6 else 0.35)  # Shade deepens the hue.
        return hex_colour(min(1, peak * (value / peak) ** depth * (dark + (1 - dark) * light)) for value, dark in zip(values, SHADE))

    return f"[{lit(colour)[1:]}|{lit('#FFFFFF')[1:]}]" if isinstance(colour, Paint) else lit(colour)


def project(u, v, z=0):
    return (u - v) * UNIT, (u + v) * UNIT / 2 - z * UNIT


def normal_of(points):
    pairs = list(zip(points, points[1:] + points[:1]))
    normal = [sum((a[k - 2] - b[k - 2]) * (a[k - 1] + b[k - 1]) for a, b in pairs) for k in range(3)]
    length = math.hypot(*normal) or 1
    return [part / length for part in normal]


def hull(points):
    def half(ordered):
        chain = []
        for x, y in ordered:
            while len(chain) > 1 and ((chain[-1][0] - chain[-2][0]) * (y - chain[-2][1])
                                      <= (chain[-1][1] - chain[-2][1]) * (x - chain[-2][0])):
                chain.pop()
            chain.append((x, y))
        return chain[:-1]

    return half(sorted(points)) + half(sorted(points, reverse=True))


class Wall:
    """An upright plane to draw on, in cells: x from its left end, y upwards."""

    def __init__(self, scene, foot, width, height, lit):
        self.scene, self.foot, self.width, self.height, self.lit = scene, foot, width, height, lit
        self.light = 0.89 if lit else 0.1

    def tone(self, colour, change=0):
        return tone(colour, self.light + change)

    def point(self, x, y, out=0):
        u, v, z = self.foot
        return (u + x, v + out, z + y) if self.lit else (u + out, v - x, z + y)

    def add(self, body):
        x, y = project(*self.foot)
        slope = UNIT / 2 if self.lit else -UNIT / 2
        self.scene.add(tag("g", body, transform=f"matrix({UNIT} {slope} 0 {-UNIT} {x:.2f} {y:.2f})"))

    def picture(self, name, x, y, size):
        self.add(tag("g", emoji(name, x, -y, size), transform="scale(1 -1)"))


class Block:
    """A box that stands in a scene, with its two visible walls."""

    def __init__(self, scene, area, bottom, top):
        self.area, self.bottom, self.top = area, bottom, top
        u0, v0, u1, v1 = area
        self.middle = ((u0 + u1) / 2, (v0 + v1) / 2)
        self.left = Wall(scene, (u0, v1, bottom), u1 - u0, top - bottom, True)
        self.right = Wall(scene, (u1, v1, bottom), v1 - v0, top - bottom, False)
        self.walls = (self.left, self.right)

    def grown(self, by):
        u0, v0, u1, v1 = self.area
        return u0 - by, v0 - by, u1 + by, v1 + by


class Scene:
    def __init__(self, size):
        self.half = size / 2
        self.ground, self.shadows, self.solids = [], [], []
        self.extent = [project(u * self.half, v * self.half) for u in (-1, 1) for v in (-1, 1)]

    def add(self, body, *extent):
        self.solids.append(body)
        self.extent += extent

    def floor(self, body, z=None):
        """A flat drawing in (u, v): on the ground under all shadows, or at height z among the solids."""
        drawing = tag("g", body, transform=f"matrix({UNIT} {UNIT / 2} {-UNIT} {UNIT / 2} 0 {-(z or 0) * UNIT:.2f})")
        (self.ground if z is None else self.solids).append(drawing)

    def shadow(self, outline, height):
        reach = min(0.5, height * 0.36)
        points = [project(u + far, v - far * 0.35) for u, v in outline for far in (0, reach)]
        self.shadows.append(polygon(hull(points), INK))
        self.extent += points

    def face(self, points, colour, change=0, both_sides=False):
        """A flat polygon, shaded by where it looks. Corners go anticlockwise, seen from outside with u and v as x and y."""
        normal = normal_of(list(points))
        if sum(normal) <= 0:
            if not both_sides:
                return
            normal = [-part for part in normal]
        light = min(1.05, 0.45 + 0.8 * sum(n * l for n, l in zip(normal, LIGHT)))
        fill, corners = tone(colour, light + change), [project(*point) for point in points]
        self.add(polygon(corners, fill, stroke=fill, stroke_width=0.8, stroke_linejoin="round"), *corners)

    def taper(self, low, high, bottom, top, colour):
        """The solid between two level rectangles (u0, v0, u1, v1)."""
        a, b = ([(u0, v0, z), (u1, v0, z), (u1, v1, z), (u0, v1, z)] for (u0, v0, u1, v1), z in ((low, bottom), (high, top)))
        for k in (0, 3, 1, 2):
            self.face([a[k], a[(k + 1) % 4], b[(k + 1) % 4], b[k]], colour)
        self.face(b, colour)
        if bottom < 0.2 < top:
            self.shadow([corner[:2] for corner in a], top)

    def box(self, area, height, colour, z=0):
        self.taper(area, area, z, z + height, colour)
        return Block(self, area, z, z + height)

    def lathe(self, u, v, profile, colours, sides=24, bands=False):
        """A round solid from (radius, z) pairs going up. Several colours make stripes, or with `bands` rings."""
        colours = [colours] if isinstance(colours, str) else colours
        rings = [[(u + radius * math.cos(k * math.tau / sides), v + radius * math.sin(k * math.tau / sides), z)
                  for k in range(sides)] for radius, z in profile]
        for level, (a, b) in enumerate(zip(rings, rings[1:])):
            for k in range(sides):
                self.face([a[k - 1], a[k], b[k], b[k - 1]], colours[(level if bands else k) % len(colours)])
        if profile[-1][0] > 0:
            self.face(rings[-1], colours[0])
        if profile[0][1] < 0.2 < profile[-1][1]:
            self.shadow([point[:2] for point in rings[0]], profile[-1][1])

    def cylinder(self, u, v, radius, height, colour, z=0):
        self.lathe(u, v, [(radius, z), (radius, z + height)], colour)

    def dome(self, u, v, z, radius, colour):
        turns = [step * math.pi / 12 for step in range(7)]
        self.lathe(u, v, [(radius * math.cos(turn), z + radius * 1.2 * math.sin(turn)) for turn in turns], colour)

    def line(self, points, colour, width=3, light=1.0):
        corners = [project(*point) for point in points]
        self.add(stroke("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in corners), tone(colour, light), width), *corners)

    def upright(self, point, body, reach, height):
        """A drawing in pixels that faces the viewer, with its (0, 0) on the point."""
        x, y = project(*point)
        self.add(tag("g", body, transform=f"translate({x:.1f} {y:.1f})"), (x - reach, y - height), (x + reach, y))

    def ball(self, point, radius, colour):
        body = circle(0, 0, radius, tone(colour, 0.4)) + circle(-radius * 0.14, -radius * 0.16, radius * 0.8, tone(colour))
        self.upright(point, body, radius, radius)

    def figure(self, name, point, size):
        """An emoji standing on the point."""
        self.upright(point, emoji(name, 0, -size * 0.45, size), size / 2, size)

    def picture(self):
        return re.sub(r"\[(\w{6})\|\w{6}\]", r"#\1", self.body())

    def mask(self):
        """What shows of the paintable parts, in the greys of their shading."""
        greys = re.sub(r"\[\w{6}\|(\w{6})\]", r"#\1", self.body())
        cut = re.sub(r"\[\w{6}\|\w{6}\]", "white", re.sub(r'"#[0-9A-Fa-f]{3,6}"', '"black"', self.body(shadows=False)))
        stencil = tag("mask", cut, id="paint", maskUnits="userSpaceOnUse", x=-600, y=-900, width=1200, height=1300)
        return stencil + tag("g", greys, mask="url(#paint)")

    def body(self, shadows=True):
        shade = tag("g", "".join(self.shadows), opacity=0.16) if shadows else ""
        return "".join(self.ground) + shade + "".join(self.solids)
