"""The front door: the view of the town behind the welcome screens, and the marks on profiles."""
from svg import (BLUE, GRASS, GREEN, INK, PAPER, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, cloud, darker, ellipse,
                 emoji, gradient, group, label, lighter, polygon, rect, slab)


def draw(art):
    art.sprite("welcome_backdrop", 1280, 720, town_view(), origin=(0, 0))
    art.sprite("welcome_speech_box", 160, 120, slab(160, 120, PAPER, 30), corner=44)
    art.sprite("welcome_partner_logo", 400, 400, badge(PURPLE, "owl"))
    art.sprite("welcome_studio_stamp", 200, 200, group(badge(TEAL, "seedling"), scale=0.5))
    art.sprite("welcome_upload", 128, 128, emoji("outbox-tray", 64, 64, 120))
    art.sprite("welcome_group", 128, 128, emoji("school", 64, 64, 120))
    art.sprite("welcome_one_by_one", 128, 128, emoji("identification-card", 64, 64, 104))
    art.sprite("welcome_email", 64, 64, emoji("envelope", 32, 32, 56))
    art.sprite("welcome_phone", 64, 64, emoji("mobile-phone", 32, 32, 56))
    # The services' own letters, on the round buttons that only a device with the service shows.
    art.sprite("welcome_facebook", 64, 64, label("f", 34, 52, 56))
    art.sprite("welcome_google", 64, 64, label("G", 32, 50, 48))

    marks = {"email": mark(YELLOW, emoji("envelope", 24, 24, 30)), "facebook": mark(BLUE, label("f", 24, 36, 34)),
             "google": mark(RED, label("G", 24, 34, 28)), "phone": mark(GREEN, emoji("mobile-phone", 24, 24, 30))}
    art.frame_names("account_mark", marks)
    art.sprite("welcome_account_mark", 48, 48, marks.values())

    art.out.picture("login_back.png", 1280, 720, town_view())


def mark(colour, symbol):
    return circle(24, 24, 24, WHITE) + circle(24, 24, 21, colour) + symbol


def badge(colour, picture):
    return circle(200, 200, 196, colour) + circle(200, 200, 168, lighter(colour, 0.85)) + emoji(picture, 200, 200, 240)


def cottage(x, ground, width, height, wall, roof):
    windows = "".join(rect(left, top, 18, 22, "#BFE6FF", 4, stroke=WHITE, stroke_width=3)
                      for left in range(14, width - 26, 32) for top in range(14 - height, -62, 38))
    body = (rect(0, -height, width, height + 30, wall, 4) + rect(width - 12, -height, 12, height + 30, INK, opacity=0.08)
            + polygon([(-8, -height), (width / 2, -height - width * 0.4), (width + 8, -height)], roof, stroke=roof,
                      stroke_width=8, stroke_linejoin="round")
            + windows + rect(width / 2 - 13, -40, 26, 70, darker(roof), 12))
    return group(body, x, ground)


def tree(x, ground, size=1, leaves=GREEN):
    crown = circle(0, -58, 32, darker(leaves, 0.08)) + circle(-5, -62, 26, leaves)
    return group(rect(-5, -34, 10, 40, "#9A6A45", 4) + crown, x, ground, size)


def town_view():
    sky = (gradient(0, 0, 1280, 720, "#58B8FF", "#D8F2FF") + circle(560, 96, 84, "#FFF3B8", opacity=0.45)
           + circle(560, 96, 56, "#FFE27A") + cloud(210, 96, 0.9) + cloud(760, 230, 0.7) + cloud(1130, 90))
    far = ellipse(220, 640, 560, 210, lighter(GRASS, 0.3)) + ellipse(1100, 660, 600, 250, lighter(GRASS, 0.15))
    street = [(24, 110, 150, "#FFE3B8", RED), (150, 78, 110, "#FFF3A8", TEAL), (440, 110, 190, "#E4D6FF", PURPLE),
              (566, 78, 120, "#FFD9E6", PINK), (700, 110, 150, "#FFF3A8", BLUE), (850, 142, 226, PAPER, RED),
              (1020, 78, 112, "#D4F0FF", PURPLE), (1140, 110, 186, "#FFE3B8", TEAL)]
    houses = "".join(cottage(x, 545, *rest) for x, *rest in street)
    trees = "".join(tree(x, 548, size) for x, size in [(270, 1.2), (400, 1), (672, 0.9), (830, 0.8), (1118, 1)])
    road = rect(0, 578, 1280, 54, "#7C8199") + "".join(rect(x, 602, 44, 6, WHITE, 3) for x in range(20, 1280, 96))
    ground = rect(0, 545, 1280, 175, GRASS) + rect(0, 570, 1280, 70, "#EFE6D2") + road
    flowers = "".join(emoji(name, x, y, 34) for name, x, y in
                      [("tulip", 90, 676), ("sunflower", 330, 690), ("tulip", 560, 672), ("sunflower", 1236, 680)])
    return sky + far + houses + trees + ground + flowers
