"""The three guides, each in every pose. They face right; mirror the ones who stand on the right."""
from collections import namedtuple

from svg import (BLUE, GREEN, INK, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, darker, ellipse, group, lighter,
                 path, rect, star, stroke)

WIDTH, HEIGHT = 380, 520

# Elbow and hand of the left arm and of the right arm, and whether the mouth is open.
POSES = {
    "standing": (((-78, 322), (-74, 372)), ((78, 322), (74, 372)), False),
    "pointing": (((-96, 318), (-58, 352)), ((104, 292), (152, 256)), True),
    "waving": (((-78, 322), (-74, 372)), ((112, 270), (138, 206)), True),
    "cheering": (((-112, 258), (-144, 196)), ((112, 258), (144, 196)), True),
}

Guide = namedtuple("Guide", "skin hair shirt legs shoes skirt behind in_front")


def zavu_bunches(hair):
    return "".join(circle(side * 92, 74, 44, hair) + circle(side * 70, 88, 17, YELLOW) for side in (-1, 1))


def zavu_fringe(hair):
    return path("M-94 150C-108 30 108 30 94 150C72 132 30 118 6 88C-20 120-70 130-94 150Z", hair)


def dove_long_hair(hair):
    return rect(-108, 50, 216, 226, hair, 92)


def dove_fringe(hair):
    flower = "".join(group(circle(0, -13, 11, WHITE), 62, 84, angle=72 * petal) for petal in range(5))
    return (path("M-96 160C-110 26 110 26 96 160C84 130 62 112 44 96C10 126-60 122-96 160Z", hair)
            + flower + circle(62, 84, 9, YELLOW))


def zar_cap(hair):
    return (path("M-93 152C-100 90 100 90 93 152L74 124H-74Z", hair) + path("M-92 114C-92 14 92 14 92 114Z", RED)
            + rect(-96, 100, 226, 22, darker(RED), 11) + star(0, 72, 17, WHITE))


GUIDES = {
    "zavu": Guide("#C98A5E", "#3B2A3F", PURPLE, TEAL, RED, True, zavu_bunches, zavu_fringe),
    "dove": Guide("#FAD0AE", "#D9742F", TEAL, PINK, PURPLE, True, dove_long_hair, dove_fringe),
    "zar": Guide("#9A6543", "#2B2233", YELLOW, BLUE, GREEN, False, lambda hair: "", zar_cap),
}


def draw(art):
    art.frame_names("guide_pose", POSES)
    for name, guide in GUIDES.items():
        art.sprite(f"guide_{name}", WIDTH, HEIGHT, [figure(guide, *pose) for pose in POSES.values()])
    art.sprite("guide_bubble", 120, 120, rect(2, 2, 116, 116, WHITE, 30, stroke=INK, stroke_width=4), corner=34)
    art.sprite("guide_bubble_tail", 52, 48, path("M52 6H46Q26 24 4 34Q26 42 46 38H52Z", WHITE)
               + stroke("M46 6Q26 24 4 34Q26 42 46 38", INK, 4), origin=(44, 22))


def figure(guide, left_arm, right_arm, speaking):
    parts = (ellipse(0, 500, 100, 14, INK, opacity=0.15) + guide.behind(guide.hair) + legs(guide)
             + arm(guide, -1, *left_arm) + arm(guide, 1, *right_arm) + body(guide) + face(guide, speaking)
             + guide.in_front(guide.hair))
    return group(parts, WIDTH / 2, 0)


def legs(guide):
    return "".join(stroke(f"M{side * 28} 380V474", guide.legs, 36 if guide.skirt else 46)
                   + rect(side * 34 - 31, 468, 62, 32, guide.shoes, 16) + rect(side * 34 - 31, 491, 62, 10, WHITE, 5)
                   for side in (-1, 1))


def arm(guide, side, elbow, hand):
    upper = f"M{side * 46} 270L{elbow[0]} {elbow[1]}"
    return (stroke(f"{upper}L{hand[0]} {hand[1]}", guide.skin, 27) + circle(*hand, 20, guide.skin)
            + stroke(upper, darker(guide.shirt, 0.06), 36))


def body(guide):
    hem, flare = (410, 84) if guide.skirt else (384, 60)
    shirt = path(f"M-46 254H46L{flare - 8} {hem}H{8 - flare}Z", guide.shirt, stroke=guide.shirt, stroke_width=20,
                 stroke_linejoin="round")
    return (shirt + stroke(f"M{6 - flare} {hem - 8}H{flare - 6}", lighter(guide.shirt), 9)
            + ellipse(0, 244, 27, 24, darker(guide.skin, 0.07)) + star(0, 318, 22, WHITE))


def face(guide, speaking):
    def side_of_face(side):
        return (circle(side * 90, 166, 17, guide.skin) + ellipse(side * 36 + 4, 160, 12, 16, INK)
                + circle(side * 36 + 8, 153, 5, WHITE) + ellipse(side * 60 + 2, 190, 15, 10, RED, opacity=0.35))

    mouth = (path("M-20 194H28C28 228-20 228-20 194Z", "#7A2E3F") + ellipse(4, 213, 11, 6, PINK) if speaking
             else stroke("M-18 197Q4 218 26 197", "#7A2E3F", 6))
    return (ellipse(0, 154, 90, 88, guide.skin) + side_of_face(-1) + side_of_face(1) + mouth
            + stroke("M-1 178Q5 184 11 178", darker(guide.skin), 4))
