"""What the minigames share: the marks, cards and medals of their results, the robot, and the selection's backdrop."""
from svg import (BLUE, GREEN, GREY, INK, PAPER, PURPLE, RED, SAND, TEAL, WHITE, YELLOW, circle, darker, emoji, glyph, lighter,
                 rect, star, stroke)


def draw(art):
    art.frame_names("mark", ["right", "wrong", "empty"])
    art.sprite("mg_mark", 56, 56, [mark(GREEN, "check"), mark(RED, "cross"), circle(28, 28, 24, SAND)])
    art.frame_names("card_slot", ["empty", "won"])
    art.sprite("mg_card", 68, 92, [rect(3, 3, 62, 86, SAND, 12) + star(34, 47, 15, lighter(SAND)), card_back()])
    art.frame_names("thumb", ["up", "try_again"])
    art.sprite("mg_thumb", 76, 76, [emoji(name, 38, 38, 76) for name in ("thumbs-up", "flexed-biceps")])
    art.sprite("mg_medal", 96, 96, emoji("sports-medal", 48, 48, 96))
    art.sprite("mg_picture_frame", 272, 172, rect(4, 4, 264, 164, "none", 24, stroke=PAPER, stroke_width=10)
               + "".join(rect(x, y, 9, 9, PAPER) for x in (7, 256) for y in (7, 156)))
    art.frame_names("board_trophy", ["none", "bronze", "silver", "gold"])
    art.sprite("board_trophy", 44, 44, [circle(22, 22, 14, SAND) + star(22, 22, 9, WHITE)]
               + [emoji(name, 22, 22, 40) for name in ("3rd-place-medal", "2nd-place-medal", "trophy")])
    art.sprite("mg_videos", 256, 156, rect(0, 0, 256, 156, lighter(RED, 0.55)) + emoji("television", 128, 76, 120))
    art.sprite("video_thumbnail", 275, 154, [video_thumbnail(colour, picture) for colour, picture in (
        (BLUE, "clapper-board"), (GREEN, "television"), (YELLOW, "movie-camera"), (PURPLE, "film-projector"),
        (RED, "popcorn"), (TEAL, "video-camera"))])
    art.sprite("mg_robot", 280, 400, robot_parts())
    art.sprite("mg_robot_glow", 280, 400, "".join(circle(x, 92, 24, YELLOW, opacity=0.4) + circle(x, 92, 13, "#FFF3A6")
                                                  for x in (113, 167)))


def mark(colour, sign):
    return circle(28, 30, 25, darker(colour)) + circle(28, 27, 25, colour) + glyph(sign, 28, 27, 36)


def video_thumbnail(colour, picture):
    """A picture on the colour, with the play button in its corner."""
    return (rect(0, 6, 275, 148, darker(colour), 22) + rect(0, 0, 275, 148, lighter(colour, 0.35), 22)
            + emoji(picture, 110, 74, 104) + circle(214, 100, 30, darker(colour)) + circle(214, 96, 30, WHITE)
            + glyph("play", 217, 96, 40, colour))


def card_back():
    return (rect(2, 4, 64, 86, darker(PURPLE), 12) + rect(2, 1, 64, 86, PURPLE, 12)
            + rect(8, 7, 52, 74, "none", 8, stroke=lighter(PURPLE), stroke_width=2.5) + star(34, 45, 17, YELLOW))


def robot_parts():
    """In the order it is built, two parts a round: legs, hips and chest, arms, head and aerial."""
    def leg(x):
        return rect(x - 13, 280, 26, 84, GREY, 8) + rect(x - 30, 352, 60, 36, darker(BLUE), 16)

    def arm(shoulder, hand):
        return (stroke(f"M{shoulder} 172Q{hand} 180 {hand} 250", GREY, 22) + circle(shoulder, 172, 20, darker(BLUE))
                + circle(hand, 260, 21, YELLOW))

    hips = rect(88, 256, 104, 44, darker(TEAL), 16)
    chest = (rect(76, 148, 128, 120, BLUE, 26) + rect(100, 172, 80, 54, WHITE, 14) + emoji("red-heart", 140, 199, 40)
             + "".join(circle(x, 246, 7, colour) for x, colour in ((116, RED), (140, YELLOW), (164, GREEN))))
    head = (rect(126, 132, 28, 20, GREY) + rect(78, 52, 124, 88, BLUE, 28) + rect(90, 66, 100, 60, INK, 20)
            + circle(113, 92, 10, GREY) + circle(167, 92, 10, GREY) + stroke("M128 110Q140 119 152 110", WHITE, 4))
    aerial = (rect(136, 24, 8, 29, GREY) + circle(140, 20, 13, RED) + rect(64, 80, 15, 32, YELLOW, 6)
              + rect(201, 80, 15, 32, YELLOW, 6))
    return [leg(112), leg(168), hips, chest, arm(72, 34), arm(208, 246), head, aerial]
