"""The pieces that every duel game shares: the four emotes with their pop-up, the searching spinner, the loading heads
of the grammar game and the star of the double-points burst."""
import math

from svg import BLUE, GREEN, PAPER, PURPLE, RED, WHITE, YELLOW, circle, darker, emoji, lighter, star

EMOTES = ["grinning-face-with-big-eyes", "thumbs-up", "clapping-hands", "face-with-open-mouth"]
HEADS = [("bear", BLUE), ("fox", RED), ("frog", GREEN), ("cat-face", YELLOW), ("panda", PURPLE)]


def draw(art):
    art.sprite("duel_emote", 56, 56, [emote_button(name) for name in EMOTES])
    art.sprite("duel_emote_pop", 96, 96, [emoji(name, 48, 48, 92) for name in EMOTES])
    art.sprite("duel_spinner", 64, 64, [spinner_frame(step) for step in range(8)])
    art.sprite("duel_loading_head", 72, 72, [head(name, colour) for name, colour in HEADS])
    art.sprite("duel_burst_star", 80, 80, star(40, 43, 34, darker(YELLOW)) + star(40, 40, 34, YELLOW)
               + circle(32, 30, 6, WHITE, opacity=0.7))
    art.frame_names("duel_burst", ["double_points", "time_up"])
    art.sprite("duel_burst_picture", 120, 120, [emoji("glowing-star", 60, 60, 116), emoji("alarm-clock", 60, 60, 116)])


def emote_button(name):
    return circle(28, 30, 26, darker(PAPER, 0.12)) + circle(28, 28, 26, PAPER) + emoji(name, 28, 28, 40)


def spinner_frame(step):
    """Eight blue dots round a pale disc with a lip, the strongest one a step further on in each frame: it stands out
    on paper, on a card's empty avatar and on the sky alike."""
    dots = circle(32, 34, 30, darker(lighter(BLUE, 0.78), 0.1)) + circle(32, 32, 30, lighter(BLUE, 0.82))
    for index in range(8):
        angle = (index + step) * math.tau / 8
        fade = index / 8
        dots += circle(32 + 19 * math.cos(angle), 32 + 19 * math.sin(angle), 3 + 3 * fade, darker(BLUE, 0.08),
                       opacity=0.3 + 0.7 * fade)
    return dots


def head(name, colour):
    return circle(36, 38, 32, darker(colour)) + circle(36, 36, 32, lighter(colour, 0.5)) + emoji(name, 36, 36, 48)
