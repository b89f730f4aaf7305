"""The town's images, which the game finds by name in spr::town_images, and its sounds."""
import _town_land as land
from _town_catalogue import Picture, objects
from svg import WHITE, emoji, group, stroke
from synth import Note, tune
from tables import table

SIZES = (1, 2, 3, 4)
SHARES_PAVING_MASK = range(40, 53)


def draw(art):
    names, headroom = [], []

    def image(name, picture, mask=False):
        frames = [group(scene.mask() if mask else scene.picture(), *picture.middle) for scene in picture.scenes]
        art.sprite(f"town_{name}", picture.width, picture.height, frames, picture.origin)
        names.append(f"town_{name}")
        headroom.append("{" + ", ".join(str(max(0, rows)) for rows in picture.headroom) + "}")

    for row, picture in objects():
        image(row["id"], picture)
        if row["kind"] != "plot" and row.number("id") not in SHARES_PAVING_MASK:
            image(f"{row['id']}_m", picture, mask=True)
    for size in SIZES:
        image(f"{size}_state", Picture([land.building_site(size, tier) for tier in range(3)]))
        fruit = Picture([land.pineapple(size, tier) for tier in range(3)])
        image(f"pineapple_{size}", fruit)
        image(f"pineapple_{size}_m", fruit, mask=True)
        image(f"tile_ghost_{size}", Picture([land.footprint(size)]))
        image(f"tile_arr_{size}", Picture([land.arrows(size)]))
    for name, size, looks in (("sm", 4, 3), ("lg", 8, 2)):
        for look in range(looks):
            image(f"kipple_{name}_{look}", Picture([land.wilderness(size, look)]))
    art.declare("spr", "town_images", f"SpriteAsset town_images[]{{{', '.join(names)}}}")
    art.declare("spr", "town_headroom", f"int town_headroom[][3]{{{', '.join(headroom)}}}")

    art.sprite("city_back", 2560, 1440, land.island(), origin=(0, 0))
    art.sprite("town_graffiti", 256, 256, [land.graffiti(pattern) for pattern in range(6)], origin=(0, 0))
    art.sprite("town_emote_face", 80, 80, [emoji(row["face"], 40, 40, 80, row.place) for row in table("town/emotes.tsv")])
    for half, y in (("back", 22), ("front", 278)):
        corner = f"M22 150L278 {y}L534 150"
        art.sprite(f"ui_bld_select_blue_{half}", 556, 300, stroke(corner, WHITE, 30) + stroke(corner, "#1E86F0", 18))

    art.sound("town_job_done", tune("G4 C5 E5 G5 - C6", 0.08, "marimba", 0.35, ring=5))
    art.sound("town_road_removed", [Note(0, 500, 0.25, "noise", 0.35, slide=0.3), Note(0, 110, 0.2, "marimba", 0.4)])
    art.sound("town_plant_removed", [Note(0, 2200, 0.2, "noise", 0.2, slide=0.5), Note(0.05, 420, 0.12, "marimba", 0.3, slide=1.8)])
