"""Reward cards, their icons, and the pictures on notification buttons."""
from svg import (INK, PAPER, PURPLE, WHITE, circle, darker, emoji, group, lighter, polygon, rect, star, stroke,
                 tag)
from synth import Note, tune
from tables import table

METALS = {"bronze": "#E8935A", "silver": "#A9BEDC", "gold": "#FFC531"}
WIDTH, HEIGHT = 300, 420

NOTICES = {
    "challenge": "crossed-swords", "account": "identification-card", "guest": "bust-in-silhouette", "name": "pencil",
    "funds": "money-bag", "daily": "wrapped-gift", "banned": "muted-speaker", "level": "crown", "test": "bullseye",
    "event": "party-popper", "link": "link", "lesson": "graduation-cap", "trophy": "trophy", "like": "red-heart",
    "visitor": "waving-hand", "follower": "footprints", "request": "love-letter", "rate": "smiling-face-with-hearts",
    "building": "house-with-garden", "friend_yes": "handshake", "friend_no": "envelope", "observer": "owl",
    "alliance": "shield",
}


def draw(art):
    art.sprite("reward_card_back", WIDTH, HEIGHT, [back(metal) for metal in METALS.values()])
    art.sprite("reward_card_face", WIDTH, HEIGHT, [face(metal) for metal in METALS.values()])
    blur = tag("filter", tag("feGaussianBlur", stdDeviation=13), id="blur")
    art.sprite("reward_card_glow", 400, 520, blur + rect(34, 34, 332, 452, "#FFF3B0", 44, filter="url(#blur)"))
    art.sprite("reward_table", 860, 570, playing_table(860, 570))
    art.sprite("reward_spark", 48, 48, star(24, 25, 20, WHITE))

    icons = table("rewards/icons.tsv")
    art.frame_names("reward_icon", [row["name"] for row in icons])
    art.sprite("reward_icons", 192, 192, [icon(row) for row in icons])
    art.frame_names("notice_icon", NOTICES)
    art.sprite("notice_icons", 96, 96, [emoji(name, 48, 48, 96) for name in NOTICES.values()])

    art.sound("card_slide", [Note(0, 1400, 0.13, "noise", 0.25, slide=2.5)])
    art.sound("card_turn", [Note(0, 500, 0.3, "noise", 0.2, slide=5)] + tune("C5 E5 G5 C6", 0.09, "marimba", 0.25))
    art.sound("card_xp", tune("G5 B5 D6 G6", 0.07, "pluck", 0.22, ring=5))
    art.sound("card_boost", [Note(0, 300, 0.3, "buzz", 0.16, slide=4), Note(0.26, "E6", 0.4, gain=0.22)])
    art.sound("card_special", tune("C5 G5 E6 D6 G6", 0.08, gain=0.22, ring=7))


def blank(metal):
    return (rect(0, 12, WIDTH, HEIGHT - 12, INK, 30, opacity=0.25) + rect(0, 7, WIDTH, HEIGHT - 13, darker(metal), 30)
            + rect(0, 0, WIDTH, HEIGHT - 13, metal, 30))


def back(metal):
    inside = tag("clipPath", rect(16, 16, 268, 375, WHITE, 18), id="inside")
    dots = "".join(star(30 + 60 * column + 30 * (row % 2), 30 + 50 * row, 8, WHITE, opacity=0.3)
                   for row in range(8) for column in range(-1, 5))
    shine = polygon([(0, 150), (170, 0), (250, 0), (0, 220)], WHITE, opacity=0.16)
    return (blank(metal) + rect(12, 12, 276, 383, lighter(metal, 0.7), 21) + inside
            + tag("g", rect(0, 0, WIDTH, HEIGHT, darker(metal, 0.07)) + dots + shine, clip_path="url(#inside)")
            + circle(150, 209, 88, darker(metal, 0.2)) + circle(150, 203, 88, lighter(metal, 0.75))
            + circle(150, 203, 76, metal) + star(150, 212, 52, darker(metal, 0.2)) + star(150, 206, 52, WHITE))


def face(metal):
    return (blank(metal) + rect(12, 68, 276, 327, PAPER, 21) + rect(22, 7, 256, 22, WHITE, 11, opacity=0.25)
            + circle(150, 153, 76, lighter(metal, 0.68)) + stroke("M40 357H260", lighter(metal, 0.5), 3))


def playing_table(width, height):
    stops = tag("stop", offset=0, stop_color=PURPLE) + tag("stop", offset=1, stop_color="#5B41B4")
    stars = "".join(star(40 + (i * 197) % (width - 80), 36 + (i * i * 61) % (height - 72), 4 + i % 4 * 2, WHITE,
                         opacity=0.18) for i in range(34))
    return tag("radialGradient", stops, id="felt", r=0.7) + rect(0, 0, width, height, "url(#felt)", 24) + stars


def small_card(metal, angle, x=96, scale=0.4):
    return group(group(back(metal), -WIDTH / 2, -HEIGHT / 2), x, 96, scale, angle)


def icon(row):
    name = row["emoji"]
    if name == "fan of cards":
        return "".join(small_card(metal, 16 * side, 96 + 32 * side, 0.32) for side, metal in enumerate(METALS.values(), -1))
    if name.endswith(" card"):
        return small_card(METALS[name.split()[0]], 8)
    return emoji(name, 96, 96, 192, row.place)
