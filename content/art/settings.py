"""The settings window's pictures: the parental lock, shut and open."""
from svg import GREEN, RED, circle, darker, emoji, lighter


def draw(art):
    art.sprite("settings_locked", 200, 200, lock(RED, "locked"))
    art.sprite("settings_unlocked", 200, 200, lock(GREEN, "unlocked"))
    art.sprite("settings_bulb", 120, 120, emoji("light-bulb", 60, 60, 104))


def lock(colour, name):
    return circle(100, 104, 92, darker(lighter(colour, 0.55), 0.05)) + circle(100, 98, 92, lighter(colour, 0.7)) + emoji(name, 100, 98, 130)
