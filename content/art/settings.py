"""The settings window's pictures: the parental lock, shut and open."""
from svg import BLUE, GREEN, RED, circle, darker, emoji, lighter


def draw(art):
    art.sprite("settings_locked", 200, 200, lock(RED, "locked"))
    art.sprite("settings_unlocked", 200, 200, lock(GREEN, "unlocked"))
    art.sprite("settings_contact", 260, 260, badge(BLUE, "love-letter", 130))
    art.sprite("settings_bulb", 120, 120, emoji("light-bulb", 60, 60, 104))
    art.sprite("observer_logo", 160, 160, badge(BLUE, "telescope"))
    art.sprite("observer_none", 200, 200, badge(GREEN, "school"))
    art.sprite("observer_parent", 64, 64, emoji("woman", 32, 32, 60))
    art.sprite("observer_teacher", 64, 64, emoji("woman-teacher", 32, 32, 60))
    art.sprite("observer_monitoring", 56, 56, emoji("check-mark-button", 28, 28, 50))
    art.sprite("observer_pending", 56, 56, emoji("hourglass-not-done", 28, 28, 50))
    art.sprite("observer_magnifier", 140, 140, emoji("magnifying-glass-tilted-left", 70, 70, 120))


def lock(colour, name):
    return circle(100, 104, 92, darker(lighter(colour, 0.55), 0.05)) + circle(100, 98, 92, lighter(colour, 0.7)) + emoji(name, 100, 98, 130)


def badge(colour, name, half=None):
    """A round plate of the colour with an emoji on it, as the lock pictures are."""
    half = half or (80 if name == "telescope" else 100)
    return circle(half, half + 4, half - 8, darker(lighter(colour, 0.55), 0.05)) + circle(half, half - 2, half - 8, lighter(colour, 0.7)) + emoji(name, half, half - 2, half * 1.3)
