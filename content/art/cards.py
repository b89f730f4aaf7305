"""The board of the two picture-card games, memory sequence and tap-and-say: its scene, the cards and their parts, the
learner's panel, the score boxes, the clock, the do-not-touch sign, the tap banner and their sounds."""
from svg import (BLUE, GREEN, GREY, INK, PAPER, PINK, PURPLE, RED, SAND, WHITE, YELLOW, circle, cloud, darker, ellipse, emoji,
                 glyph, gradient, group, lighter, panel, path, polygon, rect, slab, star, stroke)
from synth import Note, tune

ORANGE = "#FF8A3D"
MEADOW = "#7FCB5B"


def draw(art):
    art.sprite("cards_scene", 1280, 720, scene(), origin=(0, 0))
    # The frosted table that the cards lie on, drawn apart from the scene: the review raises its top with the cards.
    art.sprite("cards_table", 1100, 590, table(1100, 590), corner=48)
    # The picture box of a card, 194 wide, 224 high in memory sequence; tap-and-say squeezes it to 200.
    art.frame_names("card_face", ["sequence", "tap_and_say"])
    art.sprite("cards_face", 194, 224, [face(GREEN, emoji("paw-prints", 97, 112, 92)), face(PINK, question_mark())])
    art.sprite("cards_paper", 194, 224, rect(0, 0, 194, 224, WHITE, 20))
    art.sprite("cards_frame", 208, 230, frame(208, 230), corner=40)
    art.frame_names("word_button", ["plain", "right", "wrong"])
    art.sprite("cards_word_button", 176, 56, [slab(176, 56, colour, 20, 5, 3) for colour in (PAPER, GREEN, RED)], corner=24)
    art.frame_names("pick_arrow", ["learner", "opponent"])
    art.sprite("cards_arrow", 40, 40, [arrow(BLUE, False), arrow(ORANGE, True)])
    art.sprite("cards_wave", 24, 150, stroke("M4 8Q20 75 4 142", WHITE, 7))
    art.sprite("cards_speak_panel", 192, 60, slab(192, 60, BLUE, 22, 5, 3), corner=24)
    art.sprite("cards_stop_sign", 300, 300, stop_sign())
    art.sprite("cards_tap_banner", 360, 96, slab(360, 96, PURPLE, 30) + emoji("backhand-index-pointing-down", 46, 42, 56),
               corner=40)
    art.frame_names("score_box", ["empty", "won", "lost"])
    art.sprite("cards_score_box", 42, 42, [rect(1, 1, 40, 40, SAND, 10), score_box(GREEN, "check"), score_box(RED, "cross")])
    art.sprite("cards_clock_panel", 190, 64, slab(190, 64, PAPER, 26, 5, 4) + emoji("alarm-clock", 36, 28, 40), corner=30)
    art.sprite("cards_player_panel", 270, 104, panel(270, 104), corner=36)
    art.sprite("cards_trophy", 44, 44, [emoji("trophy", 22, 22, 40), emoji("2nd-place-medal", 22, 22, 40)])
    art.frame_names("play_mode", ["solo", "duel"])
    art.sprite("cards_play_mode", 260, 240, [mode_card(BLUE, emoji("child", 130, 88, 112)),
                                             mode_card(ORANGE, emoji("child", 92, 92, 96) + emoji("person", 170, 88, 104))])
    art.sound("cards_reveal", [Note(0, 900, 0.12, "noise", 0.16, slide=0.5), Note(0.05, "E6", 0.2, "bell", 0.12)])
    art.sound("cards_glow", tune("C6 G6", 0.07, gain=0.14, ring=4))
    art.sound("cards_fail", tune("E4 C4", 0.2, "marimba", 0.4, ring=3))


def scene():
    hills = (ellipse(200, 760, 700, 250, lighter(MEADOW, 0.25)) + ellipse(1100, 780, 720, 260, MEADOW))
    trees = "".join(emoji(name, x, y, size) for name, x, y, size in (
        ("deciduous-tree", 40, 560, 110), ("evergreen-tree", 1240, 540, 120), ("tulip", 92, 660, 56),
        ("sunflower", 1190, 650, 80)))
    return gradient(0, 0, 1280, 720, "#79CCFF", "#E6F7FF") + cloud(70, 250, 0.7) + cloud(1210, 330, 0.6) + hills + trees


def table(width, height):
    return (rect(0, 0, width, height, darker(WHITE, 0.06), 40, opacity=0.55)
            + rect(14, 14, width - 28, height - 28, WHITE, 32, opacity=0.35))


def face(colour, sign):
    dots = "".join(star(x, y, 9, lighter(colour, 0.55)) for x in (30, 164) for y in (30, 194))
    return (rect(0, 0, 194, 224, colour, 20) + rect(10, 10, 174, 204, "none", 14, stroke=lighter(colour), stroke_width=3)
            + dots + circle(97, 112, 62, lighter(colour, 0.7)) + sign)


def question_mark():
    return glyph("question", 97, 112, 96, INK)


def frame(width, height):
    ring = rect(4, 4, width - 8, height - 8, "none", 22, stroke=WHITE, stroke_width=8)
    return rect(0, 0, width, height, "none", 26, stroke=darker(SAND, 0.08), stroke_width=4) + ring


def arrow(colour, points_left):
    points = [(6, 8), (34, 20), (6, 32), (13, 20)]
    if points_left:
        points = [(40 - x, y) for x, y in points]
    return polygon(points, colour, stroke=darker(colour), stroke_width=2)


def stop_sign():
    return (circle(150, 156, 132, INK, opacity=0.2) + circle(150, 150, 132, darker(RED)) + circle(150, 146, 132, RED)
            + circle(150, 146, 112, WHITE) + emoji("raised-hand", 150, 146, 150))


def score_box(colour, sign):
    return rect(1, 3, 40, 39, darker(colour), 10) + rect(1, 1, 40, 38, colour, 10) + glyph(sign, 21, 20, 30)


def mode_card(colour, people):
    # The picture's window ends well above the foot, where the button's name stands on the card's own colour.
    return slab(260, 240, colour, 34) + rect(16, 14, 228, 156, lighter(colour, 0.65), 26) + people
