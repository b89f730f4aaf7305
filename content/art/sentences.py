"""The scenes, balloons, markers and sounds of the grammar game, the picture belt and the three-gap sentences."""
from svg import (BLUE, GREEN, INK, PAPER, PINK, PURPLE, RED, SAND, TEAL, WHITE, YELLOW, circle, darker, ellipse, emoji,
                 gradient, group, label, lighter, polygon, rect, slab, star)
from synth import Note, tune

WOOD = "#D99A5B"


def draw(art):
    art.sprite("mg7_scene", 1280, 720, library(), origin=(0, 0))
    art.sprite("mg8_scene", 1280, 720, warehouse(), origin=(0, 0))
    art.sprite("mg10_scene", 1280, 720, study(), origin=(0, 0))
    art.frame_names("balloon", ["asks", "tells"])
    art.sprite("mg7_balloon", 200, 140, [balloon(lighter(BLUE, 0.8), BLUE), balloon(WHITE, YELLOW)], corner=56)
    art.sprite("mg7_marker", 96, 96, [emoji("backhand-index-pointing-right", 48, 48, 88),
                                      emoji("backhand-index-pointing-left", 48, 48, 88)])
    art.sprite("mg7_time_up", 220, 220, emoji("alarm-clock", 110, 110, 210))
    art.sprite("mg7_double", 220, 220, double_badge())
    art.sprite("mg_board", 200, 200, board(), corner=64)
    art.frame_names("try_mark", ["empty", "wrong", "right"])
    art.sprite("mg10_try", 48, 48, [circle(24, 24, 19, "none", stroke=SAND, stroke_width=6),
                                    circle(24, 24, 21, RED) + circle(24, 24, 21, "none", stroke=WHITE, stroke_width=4),
                                    circle(24, 24, 21, GREEN) + circle(24, 24, 21, "none", stroke=WHITE, stroke_width=4)])
    draw_sounds(art)


def draw_sounds(art):
    art.sound("mg7_start", tune("C5 E5 G5 C6", 0.09, "pluck", 0.25, ring=4))
    art.sound("mg7_count", [Note(0, "E5", 0.3, "bell", 0.25)])
    art.sound("mg7_question", [Note(0, "G5", 0.12, "marimba", 0.3), Note(0.1, "C6", 0.25, "marimba", 0.3)])
    art.sound("mg7_bonus", tune("C5 G5 C6 E6 G6", 0.07, "bell", 0.2, ring=6) + [Note(0.35, 2000, 0.4, "noise", 0.15, 0.4)])
    art.sound("mg10_pick_wrong", tune("D4 A3", 0.12, "marimba", 0.4))


def balloon(face, rim):
    """A speech balloon whose tail points down at the left corner, where the nine-slice keeps it whole."""
    tail = polygon([(26, 104), (54, 104), (20, 134)], rim)
    return (rect(3, 8, 194, 108, INK, 30, opacity=0.15) + tail + rect(0, 0, 200, 110, rim, 30)
            + polygon([(30, 100), (50, 100), (25, 124)], face) + rect(6, 6, 188, 98, face, 25))


def board():
    return (rect(0, 10, 200, 188, INK, 56, opacity=0.18) + rect(0, 6, 200, 188, darker(TEAL), 56)
            + rect(0, 0, 200, 188, TEAL, 56) + rect(14, 14, 172, 160, lighter(TEAL, 0.88), 44))


def double_badge():
    burst = "".join(star(110, 110, 104 - 8 * (i % 2), colour) for i, colour in enumerate((YELLOW, lighter(YELLOW, 0.5))))
    return burst + circle(110, 112, 62, darker(RED)) + circle(110, 106, 62, RED) + label("x2", 110, 130, 66, WHITE, darker(RED))


def shelf(x, y, width, picks):
    books = ""
    left = x + 8
    for index, (height, colour) in enumerate(picks):
        books += rect(left, y - height, 22, height, colour, 4) + rect(left + 4, y - height + 8, 14, 5, WHITE, 2, opacity=0.5)
        left += 26 if index % 4 != 3 else 40
    return books + rect(x, y, width, 14, WOOD, 5) + rect(x, y + 10, width, 6, darker(WOOD), 3)


# In a duel the column of emotes stands at the left edge, from 450 to 690 down, and a hand points at the answer buttons
# from their outer ends: the things in the rooms keep clear of both. Below the duel's clock at the right edge the
# floor stays free for the words under it.


def library():
    wall = gradient(0, 0, 1280, 720, "#CFEFEA", "#F4FBF8")
    stripes = "".join(rect(x, 0, 48, 610, WHITE, opacity=0.25) for x in range(0, 1280, 96))
    colours = [RED, BLUE, YELLOW, GREEN, PURPLE, PINK, TEAL]
    picks = [(52 + (i * 17) % 30, colours[i % len(colours)]) for i in range(7)]
    # The players' cards stand over the shelves from 22 to 244 across and from 92 to 392 down, and from 1036 to 1258
    # across: a shelf that reached past them peeked out at their edges, the lower ones below the cards. The mode
    # choice's panel and the search's board stand between 210 and 1070, and the shelves keep clear of them too. Alone,
    # the learner's clock stands at the right from 186 down, with its time below it: one shelf there, above it.
    shelves = (shelf(34, 220, 176, picks[:6]) + shelf(34, 360, 176, picks[::-1][:6])
               + shelf(1070, 175, 176, (picks[2:] + picks[:2])[:6]))
    floor = rect(0, 600, 1280, 120, WOOD) + rect(0, 590, 1280, 16, PAPER) + "".join(
        rect(0, y, 1280, 3, darker(WOOD, 0.08)) for y in (640, 684))
    return (wall + stripes + floor + shelves + emoji("globe-showing-europe-africa", 140, 540, 84)
            + emoji("potted-plant", 1180, 540, 110) + emoji("books", 150, 655, 80) + emoji("pencil", 232, 668, 60))


def study():
    wall = gradient(0, 0, 1280, 720, "#FDE8D8", "#FFF8EA")
    # Below the players' cards' tops (92 down) and within their width, so that neither peeks out round a card, and
    # clear of the mode choice's panel and the search's board between 210 and 1070.
    window = (rect(1074, 100, 170, 210, WHITE, 18) + gradient(1088, 114, 142, 182, "#8FD3FF", "#D9F2FF")
              + rect(1155, 114, 8, 182, WHITE) + rect(1088, 200, 142, 8, WHITE) + ellipse(1159, 320, 96, 14, WOOD))
    board_left = rect(36, 100, 170, 150, darker(GREEN, 0.2), 14) + rect(46, 110, 150, 130, "#3C7A52", 10) + "".join(
        rect(66, y, width, 6, WHITE, 3, opacity=0.6) for y, width in ((136, 110), (160, 80), (184, 120)))
    floor = rect(0, 610, 1280, 110, "#C98A58") + rect(0, 600, 1280, 14, PAPER)
    return (wall + window + board_left + floor + emoji("memo", 156, 520, 92) + emoji("magnifying-glass-tilted-left", 1170, 520, 110)
            + emoji("books", 1200, 650, 80) + group(emoji("red-question-mark", 0, 0, 64), 80, 330, angle=-12))


def crate(x, y, size, colour):
    return (rect(x, y + 6, size, size, INK, 10, opacity=0.15) + rect(x, y, size, size, colour, 10)
            + rect(x + size * 0.42, y, size * 0.16, size, lighter(colour, 0.35)) + rect(x + 8, y + 8, size - 16, 6, WHITE, 3, opacity=0.35))


def warehouse():
    # The lamps hang either side of the clock, where neither the rounds, the opponent's rounds nor the close button
    # stand in front of them.
    lamp_xs = (490, 790)
    wall = gradient(0, 0, 1280, 720, "#D8EEFF", "#F2F8FF")
    beams = "".join(rect(x, 0, 26, 600, lighter(BLUE, 0.55)) for x in (250, 1004))
    lamps = "".join(rect(x - 2, 0, 4, 40, INK) + ellipse(x, 48, 34, 16, YELLOW) + ellipse(x, 44, 34, 12, lighter(YELLOW, 0.5))
                    for x in lamp_xs)
    floor = rect(0, 600, 1280, 120, "#9AA3C7") + rect(0, 592, 1280, 14, PAPER) + "".join(
        polygon([(x, 720), (x + 40, 606), (x + 70, 606), (x + 30, 720)], YELLOW, opacity=0.55) for x in range(-20, 1280, 140))
    # Below the players' cards (down to 392) and the search's board (210 to 1070 across, down to 508), so that no crate
    # stands half hidden behind either; the upper ones sit on those below.
    stacks = (crate(96, 470, 110, WOOD) + crate(214, 512, 68, darker(WOOD, 0.08)) + crate(114, 400, 70, lighter(WOOD, 0.2))
              + crate(1070, 480, 100, WOOD) + crate(1170, 440, 90, darker(WOOD, 0.08)) + crate(1094, 404, 76, lighter(WOOD, 0.2)))
    return wall + beams + lamps + floor + stacks + emoji("package", 1200, 580, 70) + emoji("teddy-bear", 146, 585, 60)
