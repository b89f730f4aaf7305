"""The town square of the talks with the townspeople: the eleven townspeople and their portraits, the balloons,
reply chips and word tiles, and the sounds of a talk."""
from svg import (BLUE, GREEN, GREY, INK, PAPER, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, cloud, darker, ellipse,
                 emoji, glyph, gradient, lighter, path, polygon, rect, slab, star, stroke)
from synth import Note, tune

# Look n wears TOWNSPEOPLE[n]: the emoji of the bust, then shirt, trousers and shoes. The names are in data/core.keys.
TOWNSPEOPLE = [
    ("cook-medium", WHITE, "#5B6079", "#3D3A5C"),
    ("farmer-light", "#6FB24A", "#3C6FB0", "#7A4B2A"),
    ("teacher-dark", PURPLE, "#4A4785", "#2B2A4C"),
    ("artist-medium-light", "#F58FC0", "#3FA7F5", "#2B2A4C"),
    ("scientist-medium-dark", WHITE, "#2FBFAD", "#2B2A4C"),
    ("firefighter-light", RED, "#E0B33A", "#2B2A4C"),
    ("mechanic-medium", BLUE, "#2B5C8A", "#3D3A5C"),
    ("health-worker-dark", TEAL, TEAL, WHITE),
    ("pilot-medium-light", "#2B3F73", "#2B3F73", "#2B2A4C"),
    ("singer-medium-dark", YELLOW, PURPLE, "#2B2A4C"),
    ("old-woman-light", "#D98CCF", "#8E94B8", "#7A4B2A"),
]
FIGURE_W, FIGURE_H = 360, 720
# The first sheet holds looks 0 to 8; the second look 10 and then look 9.
SECOND_SHEET = [10, 9]


def draw(art):
    art.sprite("mg11_square", 1280, 720, [square(False), square(True)], origin=(640, 360))
    art.sprite("mg11_people", FIGURE_W, FIGURE_H, [figure(*TOWNSPEOPLE[look]) for look in range(9)])
    art.sprite("mg11_people_2", FIGURE_W, FIGURE_H, [figure(*TOWNSPEOPLE[look]) for look in SECOND_SHEET])
    art.sprite("mg11_shadow", 220, 60, ellipse(110, 30, 104, 24, INK, opacity=0.22))
    art.sprite("mg11_portrait", 200, 200, [emoji(person[0], 100, 100, 176) for person in TOWNSPEOPLE])
    art.frame_names("friend_frame", ["missed", "made"])
    art.sprite("mg11_frame", 320, 320, [medallion(GREY, lighter(GREY, 0.5)), medallion(YELLOW, "#FFF3C4")])
    art.frame_names("outcome", ["befriended", "not_befriended"])
    art.sprite("mg11_outcome", 128, 128, [emoji(name, 64, 64, 124) for name in ("smiling-face-with-hearts", "pensive-face")])
    art.sprite("mg11_frame_border", 200, 200, rect(5, 5, 190, 190, "none", 34, stroke=WHITE, stroke_width=10)
               + rect(12, 12, 176, 176, "none", 28, stroke=lighter(BLUE, 0.3), stroke_width=4), corner=44)
    art.sprite("mg11_smile", 64, 64, emoji("slightly-smiling-face", 32, 32, 60))
    art.sprite("mg11_partner_panel", 200, 150, partner_panel(), corner=60)
    # A plain face, with no frame line inside: four replies 45 px apart fill a reply panel 200 px high.
    art.sprite("mg11_reply_panel", 200, 160, slab(200, 160, "#4A4785", 34, 7, 5), corner=50)
    art.sprite("mg11_option", 1050, 34, slab(1050, 34, lighter(BLUE, 0.1), 15, 4, 3))
    art.frame_names("tile_look", ["normal", "misplaced", "slot"])
    art.sprite("mg11_tile", 108, 50, [slab(108, 50, BLUE, 14, 5, 3), slab(108, 50, RED, 14, 5, 3),
                                      rect(2, 2, 104, 44, WHITE, 13, opacity=0.16) + rect(
                                          2, 2, 104, 44, "none", 13, stroke=WHITE, stroke_width=3,
                                          stroke_dasharray="9 7", opacity=0.7)], corner=18)
    art.sprite("mg11_speak", 400, 195, speak_button())
    art.sprite("mg11_pronounce", 64, 64, circle(32, 34, 29, darker(RED)) + circle(32, 31, 29, RED)
               + glyph("speaker", 32, 31, 38))
    art.sprite("mg11_dot", 40, 40, circle(20, 21, 17, darker(RED)) + circle(20, 19, 17, RED)
               + ellipse(15, 13, 6, 4, WHITE, opacity=0.4))
    draw_sounds(art)


def draw_sounds(art):
    art.sound("mg11_tap", [Note(0, "E5", 0.12, "marimba", 0.35), Note(0.06, "B5", 0.12, "marimba", 0.25)])
    art.sound("mg11_question", tune("C5 E5 G5", 0.08, "marimba", 0.3, ring=3))
    art.sound("mg11_reply", tune("G5 E5", 0.09, "marimba", 0.3, ring=3))
    art.sound("mg11_back", [Note(0, 520, 0.18, "marimba", 0.35, slide=0.6)])
    art.sound("mg11_friend", tune("C5 E5 G5 C6", 0.11, "bell", 0.25, ring=6))


def square(evening):
    sky = ("#F9B384", "#FFE7C2") if evening else ("#6EC3FF", "#DDF4FF")
    houses = ""
    for i, (x, colour, roof) in enumerate(((40, "#FFD58A", RED), (250, "#BDE9E0", BLUE), (880, "#F9C6DF", PURPLE),
                                            (1080, "#FFE7A8", GREEN))):
        height = 230 + 40 * (i % 2)
        top = 420 - height
        houses += (rect(x, top, 170, height, colour) + polygon([(x - 16, top + 4), (x + 85, top - 70), (x + 186, top + 4)], roof)
                   + "".join(rect(x + 22 + 72 * c, top + 40 + 80 * r, 52, 54, WHITE, 8) + rect(
                       x + 28 + 72 * c, top + 46 + 80 * r, 40, 42, "#9FD7FF" if not evening else "#FFE58F", 5)
                       for c in range(2) for r in range(2) if top + 40 + 80 * r + 54 < 400))
    stones = "".join(ellipse(60 + 130 * i + 60 * (row % 2), 470 + 60 * row, 58, 14, darker("#EFD9B5", 0.06))
                     for row in range(5) for i in range(10))
    fountain = (ellipse(640, 428, 170, 40, darker(GREY)) + ellipse(640, 420, 160, 36, "#7CC8F8") + rect(620, 330, 40, 90, GREY, 8)
                + ellipse(640, 330, 70, 16, lighter(GREY)) + path("M640 330Q600 270 590 320M640 330Q680 270 690 320",
                                                                  "none", stroke="#9FD7FF", stroke_width=8))
    trees = "".join(circle(x, 330, 52, GREEN) + rect(x - 9, 360, 18, 60, "#A0643A", 6) for x in (470, 810))
    lamps = "".join(rect(x - 4, 300, 8, 130, INK, 4) + circle(x, 298, 14, YELLOW) for x in (170, 1110))
    bunting = "".join(polygon([(x, 150), (x + 40, 150), (x + 20, 186)], (RED, YELLOW, GREEN, BLUE, PURPLE)[i % 5])
                      for i, x in enumerate(range(420, 860, 44)))
    return (gradient(0, 0, 1280, 720, *sky) + cloud(200, 90, 0.8) + cloud(1000, 70, 0.7) + houses
            + rect(0, 410, 1280, 310, "#EFD9B5") + stones + stroke("M420 150Q640 190 860 150", INK, 3) + bunting + trees
            + lamps + fountain + (star(1180, 60, 14, "#FFF3A6") + star(1230, 110, 9, "#FFF3A6") if evening else ""))


def figure(bust, shirt, trousers, shoes):
    middle = FIGURE_W / 2
    legs = "".join(rect(middle + side * 44 - 34, 470, 68, 200, trousers, 24) for side in (-1, 1))
    feet = "".join(ellipse(middle + side * 50, 680, 50, 24, shoes) for side in (-1, 1))
    arms = "".join(rect(middle + side * 122 - 32, 290, 64, 200, darker(shirt, 0.08), 30)
                   + circle(middle + side * 122, 495, 28, "#F4C29A") for side in (-1, 1))
    body = rect(middle - 102, 260, 204, 260, shirt, 60) + rect(middle - 102, 460, 204, 40, darker(shirt, 0.12), 10)
    return arms + legs + feet + body + emoji(bust, middle, 170, 330)


def medallion(colour, inner):
    return (circle(160, 166, 150, darker(colour)) + circle(160, 160, 150, colour) + circle(160, 160, 124, inner)
            + "".join(star(160 + 136 * dx, 160 + 136 * dy, 10, WHITE, opacity=0.8)
                      for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))))


def partner_panel():
    return (rect(0, 12, 200, 128, INK, 40, opacity=0.18) + polygon([(24, 40), (24, 100), (-2, 76)], WHITE)
            + rect(14, 6, 186, 128, "#F0C878", 40) + rect(14, 0, 186, 128, WHITE, 40))


def speak_button():
    """The game writes the words on the two pills, in the learner's language."""
    pill = "".join(rect(x, 62, 150, 70, colour, 35) for x, colour in ((0, GREEN), (250, GREEN)))
    ring = circle(200, 101, 92, darker(GREEN)) + circle(200, 97, 92, GREEN) + circle(200, 97, 74, WHITE)
    return pill + ring + glyph("microphone", 200, 97, 100, GREEN)
