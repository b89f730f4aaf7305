"""The icons of the build menu, the decoration menu and the paint panel."""
from svg import emoji

SECTIONS = ["house", "shopping-bags", "ferris-wheel", "classical-building", "deciduous-tree"]
ICONS = {"erase": "wastebasket", "place": "seedling", "palette": "artist-palette"}


def draw(art):
    art.sprite("tools_section", 96, 96, [emoji(name, 48, 48, 96) for name in SECTIONS])
    for name, picture in ICONS.items():
        art.sprite(f"tools_{name}", 96, 96, emoji(picture, 48, 48, 96))
