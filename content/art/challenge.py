"""The weekly challenge's banners and symbols, and the friend challenge's pictures."""
from svg import BLUE, GREEN, PURPLE, RED, TEAL, WHITE, circle, darker, emoji, lighter, rect

# The kinds of points a weekly challenge counts, each with its colour and picture.
KINDS = {
    "stars": (PURPLE, "glowing-star"),
    "friends": (GREEN, "people-hugging"),
    "scores": (BLUE, "trophy"),
    "ticket": (RED, "admission-tickets"),
    "superticket": (TEAL, "ticket"),
}


def draw(art):
    art.frame_names("challenge_kind", list(KINDS))
    art.sprite("challenge_banner", 560, 150, [banner(colour, picture) for colour, picture in KINDS.values()])
    art.sprite("challenge_symbol", 96, 96, [emoji(picture, 48, 48, 88) for _, picture in KINDS.values()])
    art.sprite("challenge_link", 128, 128, emoji("link", 64, 64, 112))
    art.sprite("challenge_social", 128, 128, emoji("speech-balloon", 64, 64, 112))
    art.sprite("challenge_photos", 128, 128, emoji("camera-with-flash", 64, 64, 112))
    art.sprite("challenge_swords", 160, 160, circle(80, 84, 74, darker(RED)) + circle(80, 78, 74, lighter(RED, 0.2))
               + emoji("crossed-swords", 80, 78, 112))
    art.sprite("challenge_swords_icon", 96, 96, emoji("crossed-swords", 48, 48, 80))
    art.sprite("challenge_clock", 96, 96, emoji("alarm-clock", 48, 48, 88))
    art.sprite("challenge_time_up", 160, 160, emoji("hourglass-done", 80, 80, 140))
    art.frame_names("online_mark", ["offline", "online"])
    art.sprite("challenge_online", 36, 36, [circle(18, 18, 15, WHITE) + circle(18, 18, 11, colour)
                                            for colour in ("#B4B2C6", GREEN)])


def banner(colour, picture):
    """A wide band in the kind's colour, with three of its pictures, the middle one larger."""
    band = rect(0, 18, 560, 120, darker(colour), 40) + rect(0, 10, 560, 120, lighter(colour, 0.25), 40)
    band += rect(24, 20, 512, 20, WHITE, 10, opacity=0.3)
    return band + emoji(picture, 150, 72, 84) + emoji(picture, 410, 72, 84) + emoji(picture, 280, 70, 124)
