"""The profile window and its score card."""
from svg import emoji

SKILLS = ["input-latin-letters", "puzzle-piece", "headphone", "microphone", "open-book", "pencil"]


def draw(art):
    art.sprite("skill_icon", 96, 96, [emoji(name, 48, 48, 96) for name in SKILLS])
    for name, picture in {"edit": "pencil", "alliance": "shield", "mayor": "top-hat"}.items():
        art.sprite(f"profile_{name}", 128, 128, emoji(picture, 64, 64, 128))
