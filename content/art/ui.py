"""Tick boxes, the spinner and the small effects of the interface toolkit."""
import math

from svg import (BLUE, GREEN, GREY, INK, PAPER, PURPLE, RED, SAND, TEAL, WHITE, YELLOW, circle, darker, emoji, glyph,
                 group, lighter, path, rect)

RANKS = (("bust-in-silhouette", GREY), ("star", BLUE), ("crown", YELLOW))  # member, admin, creator
BADGES = {"lion": RED, "dolphin": BLUE, "owl": PURPLE, "turtle": GREEN, "honeybee": YELLOW, "rocket": TEAL}


def draw(art):
    draw_boxes(art)
    art.sprite("alliance_badge", 128, 144, [badge(*look) for look in BADGES.items()])
    art.sprite("alliance_rank", 64, 64, [rank(*look) for look in RANKS])
    art.sprite("ui_spinner", 96, 96, [spinner(head) for head in range(8)])
    art.sprite("hand_tap", 140, 160, [hand(pressing) for pressing in (False, True)], origin=(56, 32))
    art.sprite("dust_puff", 260, 195, [group(dust(frame / 6), scale=0.65) for frame in range(7)], origin=(130, 117))


def draw_boxes(art):
    """Frame 0 is off and frame 1 is on."""
    def box(radius, fill, edge):
        return rect(4, 4, 48, 48, fill, radius, stroke=edge, stroke_width=4)

    def switch(knob_x, fill):
        return (rect(2, 4, 96, 48, fill, 24, stroke=darker(fill, 0.1), stroke_width=3)
                + circle(knob_x, 30, 19, INK, opacity=0.2) + circle(knob_x, 28, 19, WHITE))

    for name, radius in (("ui_checkbox", 12), ("ui_radio", 24)):
        ticked = box(radius, GREEN, darker(GREEN)) + glyph("check", 28, 28, 42)
        art.sprite(name, 56, 56, [box(radius, WHITE, GREY), ticked])
    art.sprite("ui_switch", 100, 56, [switch(26, GREY), switch(74, GREEN)])


def badge(picture, colour):
    shield = "M64 6L120 22V68C120 102 94 122 64 132C34 122 8 102 8 68V22Z"
    return (group(path(shield, INK, opacity=0.18), 0, 9)
            + path(shield, lighter(colour, 0.65), stroke=colour, stroke_width=9, stroke_linejoin="round")
            + emoji(picture, 64, 66, 72))


def rank(picture, colour):
    return circle(32, 32, 30, lighter(colour, 0.7)) + circle(32, 32, 30, "none", stroke=colour, stroke_width=4) \
        + emoji(picture, 32, 32, 40)


def spinner(head):
    def dot(index):
        age, angle = (head - index) % 8, index * math.tau / 8
        return circle(48 + 35 * math.sin(angle), 48 - 35 * math.cos(angle), 11 - age * 0.7, BLUE, opacity=1 - age / 9)

    return "".join(dot(index) for index in range(8))


def hand(pressing):
    ripple = "".join(circle(56, 32, 24, "none", stroke=colour, stroke_width=width, opacity=opacity)
                     for colour, width, opacity in ((INK, 10, 0.25), (WHITE, 6, 1)))
    if pressing:
        return ripple + emoji("backhand-index-pointing-up", 66, 80, 112)
    return emoji("backhand-index-pointing-up", 72, 96, 120)


def dust(progress):
    def puff(index, colour, drop):
        angle, reach = index * math.tau / 9, 40 + 100 * progress
        radius = (34 + 8 * (index % 3)) * (1.15 - abs(progress - 0.35))
        return circle(200 + reach * math.cos(angle), 180 + reach * 0.45 * math.sin(angle) - 40 * progress + drop,
                      radius, colour)

    cloud = "".join(puff(index, colour, drop) for colour, drop in ((SAND, 7), (PAPER, 0)) for index in range(9))
    return f'<g opacity="{1 - 0.85 * progress ** 2:.2f}">{cloud}</g>'
