"""Signs of a slow connection, and the pictures of the tips against it."""
from svg import BLUE, GREEN, RED, WHITE, YELLOW, circle, darker, emoji, group, lighter, stroke


def draw(art):
    art.sprite("connection_problem", 128, 128, problem())
    art.sprite("connection_poor", 340, 200, circle(110, 100, 96, lighter(YELLOW, 0.75))
               + group(signal([RED, WHITE, WHITE], RED), 110, 92, 1.15) + emoji("snail", 252, 116, 160))
    art.sprite("connection_wifi", 260, 260, circle(130, 130, 124, WHITE) + group(signal([BLUE] * 3, BLUE), 130, 124, 1.5))
    art.sprite("connection_move", 260, 260, circle(130, 130, 124, WHITE) + group(signal([GREEN] * 3, GREEN), 84, 96, 0.8)
               + emoji("person-walking", 168, 142, 160))


def signal(arc_colours, dot_colour):
    """Three arcs over a dot, about 120 wide and centred on (0, 0). The innermost colour comes first."""
    def arc(radius, colour):
        reach = radius * 0.707
        return stroke(f"M{-reach} {40 - reach}A{radius} {radius} 0 0 1 {reach} {40 - reach}", colour, 14)

    return circle(0, 38, 10, dot_colour) + "".join(arc(radius, colour) for radius, colour in zip((29, 53, 77), arc_colours))


def problem():
    return (circle(64, 67, 60, darker(RED)) + circle(64, 61, 60, RED)
            + group(signal([WHITE, lighter(RED, 0.45), lighter(RED, 0.45)], WHITE), 64, 60, 0.75))
