"""Joins the rows of town/objects.tsv to their drawings."""
import functools
import math

import _town_buildings
import _town_land as land
import _town_leisure
from _iso import UNIT, Paint, Scene
from _town_parts import LEAF, palm, pine, tree
from svg import PINK, PURPLE, RED, WHITE
from tables import table

DRAWINGS = vars(_town_buildings) | vars(_town_leisure) | {
    "plot": land.plot,
    "paving": land.paving,
    "tulips": land.flower_bed(RED, land.tulip),
    "sunflowers": land.flower_bed("#FFD23F", land.sunflower),
    "daisies": land.flower_bed(WHITE, land.daisy),
    "roses": land.flower_bed(PINK, land.rose),
    "lavender": land.flower_bed(PURPLE, land.lavender),
    "oak": lambda s, _: tree(s, 0, 0, 1.2, Paint(LEAF)),
    "pine": lambda s, _: pine(s, 0, 0, 1.25, Paint("#2FA877")),
    "cherry": lambda s, _: tree(s, 0, 0, 1.1, Paint("#FFA9D0"), WHITE),
    "palm": lambda s, _: palm(s, 0, 0, 1.25, Paint(LEAF)),
    "apple": lambda s, _: tree(s, 0, 0, 1.1, Paint("#72CC55"), RED),
}


class Picture:
    """Scenes of one footprint as the frames of an image whose origin is the centre of the root cell."""

    def __init__(self, scenes):
        self.scenes = scenes
        size = round(scenes[0].half * 2)
        points = [point for scene in scenes for point in scene.extent]
        reach = math.ceil(max(abs(x) for x, _ in points) / 2) * 2 + 6
        above, below = (math.ceil(max(sign * y for _, y in points) / 2) * 2 + 6 for sign in (-1, 1))
        self.width, self.height, self.middle = 2 * reach, above + below, (reach, above)
        self.origin = (reach, above + (0 if size % 2 else -UNIT // 2 if size == 2 else UNIT // 2))
        self.headroom = [round(above + min(y for _, y in scene.extent)) - 6 for scene in scenes]


@functools.cache
def objects():
    """Each row with its picture: one frame for every three levels."""
    found = []
    for row in table("town/objects.tsv"):
        scenes = [Scene(row.number("size")) for _ in range(math.ceil(row.number("levels") / 3))]
        name, _, sides = row["art"].partition(" ")
        if name != "road" and name not in DRAWINGS:
            row.fail(f'there is no drawing "{name}"')
        for tier, scene in enumerate(scenes):
            land.road(scene, sides) if name == "road" else DRAWINGS[name](scene, tier)
        found.append((row, Picture(scenes)))
    return found
