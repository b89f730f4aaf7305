"""The pictures on the town's buttons, the heads-up display's countdowns, and the stick and slider."""
from svg import GREY, INK, PAPER, TEAL, WHITE, YELLOW, circle, darker, emoji, glyph, group, path, rect

BUTTON_PICTURES = {
    "broom": "broom", "sponge": "sponge", "palette": "artist-palette", "crayon": "crayon", "fruit": "pineapple",
    "bin": "wastebasket", "friends": "handshake", "shield": "shield",
}
# In the order of the buff bar: happiness, people, rewards, cash, taxes, experience, stars.
BUFFS = ["smiling-face-with-smiling-eyes", "busts-in-silhouette", "wrapped-gift", "coin", "classical-building",
         "sparkles", "star"]
MISSIONS = ["bullseye", "building-construction", "video-game", "handshake"]
CHESTS = ["#C9834A", GREY, YELLOW, TEAL]


def draw(art):
    def pictures(names):
        return [emoji(name, 64, 64, 128) for name in names]

    for name, picture in BUTTON_PICTURES.items():
        art.sprite(f"ctx_{name}", 128, 128, pictures([picture]))
    art.sprite("ctx_upgrade", 128, 128, white_shape("M64 16L108 66H82V110H46V66H20Z"))
    art.sprite("ctx_move", 128, 128, round_the_centre(white_shape("M0 -56L18 -35H4V0H-4V-35H-18Z"), 64))

    art.sprite("hud_buff", 128, 128, pictures(BUFFS))
    art.sprite("hud_mission", 128, 128, pictures(MISSIONS))
    art.sprite("hud_calendar", 128, 128, pictures(["spiral-calendar"]))
    art.sprite("hud_chest", 64, 64, [chest(colour) for colour in CHESTS])
    art.sprite("hud_stick_base", 108, 108, circle(54, 54, 52, PAPER) + round_the_centre(glyph("up", 0, -38, 22, INK), 54))
    art.sprite("hud_zoom", 36, 36, [circle(18, 18, 17, PAPER) + glyph(sign, 18, 18, 26, INK) for sign in ("plus", "minus")])


def white_shape(outline):
    return path(outline, WHITE, stroke=WHITE, stroke_width=9, stroke_linejoin="round")


def round_the_centre(shape, centre):
    return "".join(group(shape, centre, centre, angle=angle) for angle in range(0, 360, 90))


def chest(colour):
    return (rect(4, 10, 56, 46, darker(colour), 9) + rect(4, 10, 56, 22, colour, 9)
            + rect(26, 24, 12, 16, PAPER, 4))
