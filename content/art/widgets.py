"""Text boxes, scroll bars, the colour picker and the sound switch."""
import colorsys
import math

from svg import (BLUE, GREEN, GREY, INK, RED, WHITE, circle, darker, glyph, hex_colour, rect, round_button, stroke, tag)

RING_SIZE, RING_RADIUS, RING_WIDTH = 380, 162, 44


def draw(art):
    art.sprite("text_box_glow", 96, 64, rect(2, 2, 92, 60, "none", 18, stroke=BLUE, stroke_width=4), corner=22)
    art.sprite("text_box_find", 96, 96,
               circle(42, 42, 24, "none", stroke=WHITE, stroke_width=11) + stroke("M61 61L80 80", WHITE, 14))
    art.sprite("scroll_handle", 32, 64, rect(1, 4, 30, 59, darker(BLUE), 15) + rect(1, 1, 30, 57, BLUE, 15)
               + stroke("M11 22H21M11 30H21M11 38H21", WHITE, 3))
    art.sprite("hue_ring", RING_SIZE, RING_SIZE, hue_ring())
    art.sprite("tint_square", 180, 180, veil("pale", WHITE, x1=0, y1=0, x2=1, y2=0) + veil("dark", "#000", x1=0, y1=1, x2=0, y2=0))
    art.sprite("sound_switch", 72, 72, [round_button(72, GREY) + glyph("speaker", 36, 32, 46) + stroke("M18 50L54 14", RED, 6),
                                        round_button(72, GREEN) + glyph("speaker", 36, 32, 46)])


def hue_ring():
    """Red at the right, and on anticlockwise."""
    middle = RING_SIZE / 2

    def point(degrees):
        angle = math.radians(degrees)
        return f"{middle + RING_RADIUS * math.cos(angle):.2f} {middle - RING_RADIUS * math.sin(angle):.2f}"

    def arc(degrees):
        colour = hex_colour(colorsys.hsv_to_rgb(degrees / 360, 1, 1))
        return tag("path", d=f"M{point(degrees - 1)}L{point(degrees + 1.5)}", stroke=colour, stroke_width=RING_WIDTH)

    shadow = circle(middle, middle, RING_RADIUS, "none", stroke=INK, stroke_width=RING_WIDTH + 8, opacity=0.15)
    return shadow + "".join(arc(degrees) for degrees in range(360))


def veil(name, colour, **direction):
    stops = tag("stop", offset=0, stop_color=colour) + tag("stop", offset=1, stop_color=colour, stop_opacity=0)
    return tag("linearGradient", stops, id=name, **direction) + rect(0, 0, 180, 180, f"url(#{name})")
