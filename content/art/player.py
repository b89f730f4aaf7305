"""The tax ribbon and report, and the level-up celebration."""
from svg import PAPER, YELLOW, circle, darker, emoji, lighter, polygon, star
from synth import tune

TAX_ICONS = {"town": "cityscape", "services": "hospital", "residential": "house", "businesses": "convenience-store",
             "recreation": "ferris-wheel", "level": "sports-medal", "world": "globe-showing-europe-africa"}


def draw(art):
    art.sprite("tax_bubble", 200, 250, tax_bubble(), origin=(100, 170))
    for name, picture in TAX_ICONS.items():
        art.sprite(f"tax_icon_{name}", 96, 96, emoji(picture, 48, 48, 96))
    art.sprite("level_up_star", 400, 400, star(200, 216, 172, darker(YELLOW)) + star(200, 200, 172, YELLOW)
               + star(200, 200, 128, lighter(YELLOW, 0.35)))

    art.sound("cash_earned", tune("E6 B6", 0.07, gain=0.18, ring=5))
    art.sound("cash_spent", tune("B5 E5", 0.07, gain=0.18, ring=4))
    art.sound("tax_report", tune("G5 C6 E6", 0.07, "pluck", 0.22, ring=5))


def tax_bubble():
    def balloon(colour, drop):
        tail = [(68, 160 + drop), (132, 160 + drop), (100, 214 + drop)]
        return circle(100, 96 + drop, 92, colour) + polygon(tail, colour)

    return (balloon(darker(YELLOW), 10) + balloon(YELLOW, 0) + circle(100, 96, 78, PAPER)
            + emoji("money-bag", 100, 92, 120))
