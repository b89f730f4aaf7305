"""The prologue's package: the professor, and the pictures of how an empty island became a town."""
import random

import _town_land as land
from _iso import Scene, project
from _town_catalogue import DRAWINGS
from guides import POSES, Guide, figure
from svg import (BLUE, GRASS, GREEN, INK, PAPER, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, circle, cloud, ellipse, emoji,
                 gradient, group, label, path, rect, slab, stroke, tag)

FOLDER = "extracted/prologue/"
WIDTH, HEIGHT = 932, 540
FILM_WIDTH, FILM_FRAMES = 960, 14

# What stands where on the island: drawing, size, u, v. The town grows in this order.
TOWN = [("town_hall", 4, -2.5, -2.5), ("house", 2, 2, -1.5), ("bakery", 2, -1.5, 2), ("house", 2, 4.3, -1.5),
        ("fruit_shop", 2, -1.5, 4.3), ("playground", 3, 2.4, 2.4), ("windmill", 3, 2.6, -4.2), ("house", 2, -4.2, 2)]
TREES = [("palm", 5, 5), ("palm", -4.6, 5), ("oak", -5.2, -4.8), ("cherry", 5, 1.6), ("apple", 1.6, 5), ("pine", 5.2, -4.6),
         ("pine", -5.3, -1.2), ("oak", -3.4, 4.4)]
MEADOW = [("oak", -2, -3), ("cherry", -3.5, 0), ("apple", 2.5, -3), ("tulips", 1, 1), ("sunflowers", -1, 3), ("daisies", 3, -0.5)]
NEIGHBOURS = [("rabbit", 0, 3.4), ("dog", 3, 0), ("cat", 0, 0.6), ("duck", 0.1, 5.3)]


def draw(art):
    professor = Guide("#F3C9A5", "#F4F4FA", BLUE, "#7A5A48", INK, False, tufts, spectacles)
    for index, pose in enumerate(POSES.values()):
        art.out.picture(f"{FOLDER}professor/professor_{index}.png", 460, 652, group(figure(professor, *pose), 21, 70, 1.1))
    for index, picture in enumerate([discovery(), secret(), building_day(0), building_day(FILM_FRAMES - 1)]):
        art.out.picture(f"{FOLDER}illustration/illustration_{index}.png", WIDTH, HEIGHT, framed(picture))
    for frame in range(FILM_FRAMES):
        art.out.picture(f"{FOLDER}animation/animation_{frame}.png", FILM_WIDTH, HEIGHT, building_day(frame, 480, 250))
    art.sprite("prologue_key", WIDTH, HEIGHT, framed(key_of_the_town()))


def tufts(hair):
    return "".join(circle(side * x, y, radius, hair, stroke="#C9CBE0", stroke_width=3)
                   for side in (-1, 1) for x, y, radius in ((76, 96, 30), (98, 128, 28)))


def spectacles(hair):
    lenses = "".join(circle(side * 36 + 4, 159, 28, WHITE, fill_opacity=0.2, stroke=INK, stroke_width=5)
                     + stroke(f"M{side * 20 + 4} 120q{side * 16} -10 {side * 34} 0", hair, 9)
                     + path(f"M4 186q{side * 26} -10 {side * 44} 14q{side * -26} 8 {side * -44} -6Z", hair)
                     + path(f"M0 266l{side * 32} -16v32Z", RED, stroke=RED, stroke_width=6, stroke_linejoin="round")
                     for side in (-1, 1))
    hat = (path("M-66 84C-66-2 66-2 66 84Z", "#E9C27A") + rect(-67, 62, 134, 18, TEAL) + ellipse(0, 86, 104, 15, "#D9A85A"))
    return lenses + stroke("M-4 156h16", INK, 5) + circle(0, 266, 9, YELLOW) + hat


def framed(picture):
    """Cut to fit inside the paper panel that the game draws behind it."""
    return tag("clipPath", rect(30, 14, 872, 500, WHITE, 20), id="frame") + tag("g", picture, clip_path="url(#frame)")


def sea():
    dice = random.Random(3)
    waves = "".join(stroke(f"M{dice.randint(0, 960)} {dice.randint(140, 540)}q8 7 16 0q8 7 16 0", WHITE, 3, opacity=0.45)
                    for _ in range(44))
    return (gradient(0, 0, 960, 125, "#6EC3FF", "#D8F2FF") + circle(150, 72, 50, "#FFF3B8", opacity=0.5)
            + circle(150, 72, 33, "#FFE27A") + cloud(300, 52, 0.5) + cloud(690, 62, 0.6)
            + gradient(0, 120, 960, 420, "#63CDF3", "#3FB0EA") + waves)


def drawn(name, size=1):
    scene = Scene(size)
    DRAWINGS[name](scene, 0)
    return scene.picture()


def island(things, x=520, y=300, roads=False):
    """`things` are (u, v, drawing) and may come in any order."""
    def shore(margin, colour, drop):
        shape = rect(-6 - margin, -6 - margin, 12 + 2 * margin, 12 + 2 * margin, colour, 1.4 + margin)
        return tag("g", shape, transform=f"matrix(64 32 -64 32 0 {drop})")

    body = (shore(1.5, "#A5E6F8", 24) + shore(1.05, WHITE, 24) + shore(0.9, "#FBE7B2", 22) + shore(0.1, "#7DBE58", 12)
            + shore(0.1, GRASS, 0))
    pieces = [(0, 0, "TBLR")] + [piece for k in range(-5, 6) if k for piece in ((k, 0, "TB"), (0, k, "LR"))]
    for u, v, sides in pieces if roads else []:
        scene = Scene(1)
        land.road(scene, sides)
        body += group(scene.picture(), *project(u, v))
    trees = [(u, v, drawn(name)) for name, u, v in TREES]
    for u, v, drawing in sorted(things + trees, key=lambda thing: thing[0] + thing[1]):
        body += group(drawing, *project(u, v))
    return group(body, x, y, 0.48)


def discovery():
    meadow = [(u, v, drawn(name)) for name, u, v in MEADOW]
    return sea() + island(meadow) + emoji("sailboat", 810, 440, 120) + emoji("spouting-whale", 830, 170, 72)


def word_card(word, picture, x, y, angle, colour):
    card = slab(124, 136, PAPER, 18) + emoji(picture, 62, 48, 68) + label(word, 62, 111, 27, colour)
    return group(group(card, -62, -68), x, y, angle=angle)


def secret():
    house = [(0.6, 0.6, group(drawn("house", 2), scale=1.7))]
    trails = "".join(stroke(f"M{x} 170Q{x} 270 {520 + (x - 520) / 4} 280", WHITE, 6, stroke_dasharray="1 14") for x in (330, 740))
    cards = (word_card("tree", "deciduous-tree", 330, 130, -9, GREEN) + word_card("house", "house", 530, 102, 2, RED)
             + word_card("friend", "dog-face", 740, 130, 9, PURPLE))
    return sea() + island(house, y=335) + trails + cards + emoji("sparkles", 620, 250, 56) + emoji("sparkles", 420, 330, 44)


def key_of_the_town():
    boats = "".join(emoji(animal, x - 50, y + 6, 50) + emoji("sailboat", x, y, 130) for animal, x, y in
                    (("rabbit-face", 810, 230), ("dog-face", 770, 420), ("cat-face", 330, 420)))
    glow = "".join(circle(520, 240, radius, "#FFF3B8", opacity=0.4) for radius in (180, 150, 120))
    return sea() + boats + glow + emoji("key", 520, 240, 210) + emoji("sparkles", 640, 140, 64) + emoji("sparkles", 400, 310, 48)


def building_day(frame, x=520, y=300):
    """One building pops up in each frame, and then the neighbours come out to celebrate."""
    things = []
    for index, (name, size, u, v) in enumerate(TOWN):
        age = frame - index
        drawing = drawn(name, size) if age > 0 else land.building_site(size, 0).picture()
        things.append((u, v, group(drawing, scale=1.12) + emoji("sparkles", 70, -150, 110) if age == 1 else drawing))
    party = max(0, frame - len(TOWN))
    things += [(u, v, emoji(name, 0, -34 - 16 * ((frame + index) % 2), 88)) for index, (name, u, v) in enumerate(NEIGHBOURS[:party])]
    dice = random.Random(5)
    confetti = "".join(group(rect(-6, -3, 12, 6, dice.choice([RED, YELLOW, PURPLE, PINK, WHITE]), 2), dice.randint(0, 960),
                             dice.randint(-240, 160) + party * 40, angle=dice.randint(0, 180) + party * 50) for _ in range(90))
    return sea() + island(things, x, y, roads=True) + confetti * (party > 0)
