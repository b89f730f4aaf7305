"""The faces a learner can choose from. An account stores the frame number, so never reorder them."""
from svg import BLUE, GREEN, PINK, PURPLE, TEAL, YELLOW, circle, emoji, lighter

AVATARS = [
    ("fox", BLUE), ("panda", GREEN), ("cat-face", PURPLE), ("dog-face", TEAL), ("rabbit-face", PINK),
    ("lion", BLUE), ("tiger-face", GREEN), ("koala", YELLOW), ("monkey-face", TEAL), ("frog", PINK),
    ("bear", YELLOW), ("unicorn", BLUE), ("owl", PURPLE), ("penguin", TEAL), ("pig-face", GREEN),
    ("hamster", PURPLE), ("dragon-face", YELLOW), ("octopus", BLUE), ("robot", PINK),
]


def draw(art):
    art.sprite("avatar", 192, 192, [circle(96, 96, 96, lighter(colour, 0.3)) + circle(96, 96, 89, lighter(colour, 0.65))
                                    + emoji(face, 96, 96, 132) for face, colour in AVATARS])
    art.sprite("avatar_head", 192, 192, [emoji(face, 96, 96, 192) for face, _ in AVATARS])
