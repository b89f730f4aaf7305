"""What the learner sees of the game's listening."""
import math

from svg import BLUE, rect


def draw(art):
    def wave(frame):
        heights = [10 + 30 * abs(math.sin(bar * 0.9 + frame * 0.7)) * math.sin(math.pi * (bar + 1) / 14)
                   for bar in range(13)]
        return "".join(rect(4 + bar * 14, 24 - height / 2, 8, height, BLUE, 4) for bar, height in enumerate(heights))

    art.sprite("sound_wave", 184, 48, [wave(frame) for frame in range(10)])
