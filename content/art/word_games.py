"""The scenes, tiles, cards and sounds of the letter jumble, the spelling game, the pair finder and the robot's launch."""
import math

from svg import (BLUE, GRASS, GREEN, GREY, INK, PAPER, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, cloud, darker,
                 ellipse, emoji, glyph, gradient, group, lighter, path, polygon, rect, slab, star, stroke)
from synth import Note, tune

WOOD = "#D99A5B"
PARTY = (RED, YELLOW, GREEN, BLUE, PURPLE, PINK)


def draw(art):
    for name, scene in (("mg1", garden), ("mg6", classroom), ("mg9", factory), ("mg12", launch_site)):
        art.sprite(f"{name}_scene", 1280, 720, scene(), origin=(0, 0))
    art.sprite("mg_clock", 140, 140, clock())
    art.sprite("mg_no_picture", 256, 256, emoji("framed-picture", 128, 128, 200))

    art.frame_names("tile_face", ["plain", "held", "corrected", "placed"])
    art.sprite("mg1_tile", 84, 104, [tile(face) for face in (WHITE, "#FFE27A", "#FFC58F", lighter(GREEN, 0.45))])
    art.sprite("mg1_rack", 160, 140, slab(160, 140, WOOD, 26, 9, 6) + rect(9, 9, 142, 108, darker(WOOD, 0.1), 19), corner=40)

    art.sprite("mg6_well_done", 280, 280, emoji("partying-face", 140, 140, 270))

    art.sprite("mg9_back", 176, 220, [card_back(BLUE, emoji("framed-picture", 88, 102, 72)),
                                      card_back(PURPLE, emoji("input-latin-letters", 88, 102, 72))])
    art.sprite("mg9_face", 176, 220, [card_face(BLUE), card_face(PURPLE)])
    art.sprite("mg9_glow", 208, 248, [rect(0, 0, 208, 248, colour, 36, opacity=0.45) + rect(7, 7, 194, 234, colour, 30)
                                      for colour in (YELLOW, GREEN, PINK, RED)])

    art.sprite("mg12_flame", 70, 130, [flame(length) for length in (96, 124, 110)], origin=(35, 4))
    art.frame_names("bomb", ["whole", "exploded"])
    art.sprite("mg12_bomb", 128, 128, [emoji(name, 64, 64, 124) for name in ("bomb", "collision")])
    art.sprite("mg12_sad", 128, 128, emoji("sad-but-relieved-face", 64, 64, 124))
    art.sprite("mg12_skip", 96, 96, glyph("play", 32, 48, 76) + glyph("play", 64, 48, 76))
    draw_sounds(art)


def draw_sounds(art):
    art.sound("mg_ding", [Note(0, "C5", 0.35, "bell", 0.25)])
    art.sound("mg_chime", tune("A5 E6", 0.09, gain=0.18, ring=6))
    art.sound("mg_time_up", tune("G4 E4 C4", 0.18, "marimba", 0.4, ring=3))
    art.sound("mg1_swap", [Note(0, 480, 0.07, "marimba", 0.35, slide=1.25)])
    art.sound("mg9_flip", [Note(0, 1500, 0.11, "noise", 0.25, slide=2.5)])
    art.sound("mg9_count", [Note(0, "A5", 0.25, "bell", 0.25)])
    art.sound("mg9_clank", [Note(0, 150, 0.25, "marimba", 0.5, slide=0.7), Note(0, 1320, 0.3, "bell", 0.12)])
    art.sound("mg12_engine", [Note(0, 160, 2, "noise", 0.4, slide=7)])


def bunting(left, right, sag):
    def at(share):
        return left + (right - left) * share, 2 + sag * math.sin(math.pi * share)

    flags = round((right - left) / 58)
    return "".join(polygon([at(i / flags), at((i + 0.9) / flags), (at((i + 0.45) / flags)[0], at((i + 0.45) / flags)[1] + 42)],
                           PARTY[i % len(PARTY)]) for i in range(flags))


def garden():
    fence = rect(0, 500, 1280, 14, PAPER) + "".join(rect(x, 466, 30, 110, WHITE, 14) for x in range(8, 1280, 52))
    plants = (("sunflower", 60, 600, 120), ("tulip", 140, 665, 76), ("lady-beetle", 48, 690, 40), ("tulip", 1225, 600, 90),
              ("snail", 1165, 672, 70), ("butterfly", 1205, 215, 64))
    return (gradient(0, 0, 1280, 720, "#6EC3FF", "#DDF4FF") + cloud(70, 400, 0.7) + cloud(1215, 300, 0.8)
            + ellipse(260, 620, 620, 190, lighter(GRASS, 0.3)) + ellipse(1120, 630, 560, 190, lighter(GRASS, 0.15)) + fence
            + rect(0, 556, 1280, 164, GRASS) + bunting(-20, 430, 18) + bunting(850, 1300, 18)
            + "".join(emoji(*plant) for plant in plants))


def classroom():
    wall = rect(0, 0, 1280, 720, "#BDE9E0") + "".join(rect(x, 0, 40, 600, WHITE, opacity=0.22) for x in range(0, 1280, 80))
    floor = rect(0, 590, 1280, 130, WOOD) + rect(0, 578, 1280, 18, PAPER) + "".join(
        rect(0, y, 1280, 3, darker(WOOD, 0.08)) for y in (636, 678))
    shelves = "".join(rect(x, y, 130, 12, WOOD, 5) + emoji(name, x + 65, y - 38, 80) for name, x, y in (
        ("globe-showing-europe-africa", -8, 230), ("artist-palette", -8, 400), ("abacus", 1158, 270), ("teddy-bear", 1158, 430)))
    return (wall + floor + shelves + bunting(-20, 640, 12) + bunting(640, 1300, 12) + emoji("potted-plant", 60, 590, 120)
            + emoji("books", 1220, 620, 100))


def cog(x, y, radius, colour, hole):
    teeth = "".join(group(rect(-radius * 0.17, -radius * 1.22, radius * 0.34, radius * 2.44, colour, 5), x, y, angle=angle)
                    for angle in range(10, 190, 45))
    return teeth + circle(x, y, radius, colour) + circle(x, y, radius * 0.4, hole)


def factory():
    wall = "#CDE6FA"
    cogs = "".join(cog(x, y, radius, darker(wall, 0.05), wall) for x, y, radius in (
        (70, 130, 80), (205, 215, 50), (760, 520, 85), (640, 590, 44), (460, 110, 46), (150, 560, 52)))
    pipe = stroke("M-20 26H850Q880 26 880 -10", TEAL, 22) + "".join(rect(x, 11, 16, 30, darker(TEAL), 5) for x in (120, 420, 720))
    belt = rect(0, 660, 1280, 60, "#8E94B8") + rect(-30, 654, 900, 44, INK, 22) + "".join(
        circle(x, 676, 14, GREY) + circle(x, 676, 5, INK) for x in range(28, 870, 58))
    console = group(slab(92, 450, PAPER, 28), 875, 128)
    bay = (rect(980, 110, 290, 520, darker(PURPLE, 0.12), 34) + rect(992, 122, 266, 500, "#4A4785", 26)
           + polygon([(1095, 122), (1155, 122), (1250, 610), (1000, 610)], WHITE, opacity=0.12) + rect(1085, 112, 80, 22, YELLOW, 11)
           + rect(972, 606, 306, 54, YELLOW, 12)
           + "".join(polygon([(x, 648), (x + 22, 618), (x + 44, 618), (x + 22, 648)], INK) for x in range(988, 1230, 46)))
    return rect(0, 0, 1280, 720, wall) + cogs + pipe + belt + console + bay


def launch_site():
    stars = "".join(star(i * 197 % 1280, 20 + i * 113 % 430, 3 + i % 4 * 1.6, "#FFF3A6", opacity=0.8) for i in range(34))
    tower = (stroke("M70 600V270H130V600" + "".join(f"M70 {y}L130 {y + 55}H70" for y in range(270, 600, 55)), RED, 8)
             + rect(56, 256, 110, 16, darker(RED), 8))
    ground = ellipse(250, 740, 620, 170, darker(TEAL, 0.06)) + ellipse(1080, 760, 640, 170, TEAL)
    pad = ellipse(320, 604, 170, 34, darker(GREY)) + ellipse(320, 592, 170, 32, lighter(GREY)) + ellipse(
        320, 592, 125, 20, "none", stroke=YELLOW, stroke_width=6)
    return (gradient(0, 0, 1280, 720, "#4B48A8", "#F7A8C4") + stars + emoji("ringed-planet", 1205, 490, 96)
            + emoji("crescent-moon", 80, 70, 70) + tower + ground + pad)


def clock():
    return circle(70, 74, 64, darker(BLUE)) + circle(70, 68, 64, BLUE) + circle(70, 68, 53, WHITE)


def tile(face):
    edge = "#D9CBA8" if face == WHITE else darker(face)
    return rect(0, 10, 84, 94, INK, 16, opacity=0.2) + rect(0, 7, 84, 93, edge, 16) + rect(0, 0, 84, 92, face, 16)


def card_back(colour, sign):
    studs = "".join(star(x, y, 8, lighter(colour, 0.6)) for x in (32, 144) for y in (32, 176))
    return (slab(176, 220, colour, 22) + rect(11, 11, 154, 186, "none", 14, stroke=lighter(colour), stroke_width=3) + studs
            + circle(88, 102, 56, lighter(colour, 0.75)) + sign)


def card_face(colour):
    return slab(176, 220, colour, 22) + rect(6, 6, 164, 196, WHITE, 17)


def flame(length):
    def tongue(half, reach, colour):
        return path(f"M{35 - half} 4Q{35 - half * 1.5} {reach * 0.5} 35 {reach}Q{35 + half * 1.5} {reach * 0.5} {35 + half} 4Z", colour)

    return tongue(25, length, RED) + tongue(18, length * 0.78, YELLOW) + tongue(10, length * 0.5, "#FFF3A6")
