"""The town's databases, store lists, palette, emotes and default layout, from the tables of content/town/."""
from _town_catalogue import objects
from _town_land import SIDES
from builders.texts import rows_by_key
from svg import channels
from tables import table

STATIC, OUTPUT, JOBS = "DB_Objects_Static.xml", "DB_Objects.xml", "DB_Jobs.xml"
CONFIG, META = "DB_Game_Config.xml", "game_meta.xml"
CATEGORY_BITS = {"Business": 1, "Recreation": 2, "Services": 4, "Residential": 8, "Greenery": 16, "Road": 32, "Land": 64}
ART_SCALE = 2
CARDS_PER_HOME = 3  # A home can be bought ready-made at its first three levels.


def build(out):
    kinds = {row["kind"]: row for row in table("town/kinds.tsv")}
    for row, picture in objects():
        if any(name not in kinds for name in row.list("kind", " ")):
            row.fail(f'there is no kind "{row["kind"]}"')
        describe(out, row, [kinds[name] for name in row.list("kind", " ")], picture)
    out.xml(CONFIG, "root.R1.Building_bit", CATEGORY_BITS)
    default_town(out, palette(out))
    emotes(out)


def describe(out, row, kinds, picture):
    kind, levels, thousands = kinds[0], row.number("levels"), row.number("price") / 1000
    x, y = (part // ART_SCALE for part in picture.origin)
    out.xml(STATIC, f"root.Objects.{row['id']}", {
        "name": f"object_{row['id']}", "desc": f"object_{row['id']}_desc", "size": row["size"], "flag": kind["flag"],
        "C_Type": sum(CATEGORY_BITS[each["category"]] for each in kinds), "xorig": x, "yorig": y, "frames": len(picture.scenes),
        "shape": "tall" if picture.height > picture.width else "square", "maxlimit": int(row["kind"] == "hall")})
    for level in range(levels + 1):
        columns = {"Add_C": "people", "OCash": "cash", "Add_H": "happiness", "C_Value": "value"}
        out.xml(OUTPUT, f"root.Objects.{row['id']}-{level}",
                {key: round(kind.number(column) * thousands * level) for key, column in columns.items()})
    if row["kind"] == "plot":
        out.xml(JOBS, f"root.{row['id']}-1", job(row, kind, 0) | {"Job_Level": 1})
    else:
        for step in range(levels):
            out.xml(JOBS, f"root.{row['id']}-{step}", job(row, kind, step))


def job(row, kind, step):
    """Each step costs more, takes longer and asks for two more player levels than the one before."""
    price = round(row.number("price") * (1 + 0.6 * step + 0.1 * step * step) / 10) * 10
    seconds = max(2, round(kind.number("seconds") * row.number("price") / 1000 * (1 + step) ** 1.5))
    has_card = row["kind"] == "residence" and step < CARDS_PER_HOME
    return {"Job_ID": row["id"], "Job_Level": step, "Job_Max_level": row["levels"],
            "Job_Name": f"job_{row['id']}_{step}" if has_card else f"object_{row['id']}",
            "Cost_Cash": price, "Cost_Special": price // 1000 if row["kind"] == "landmark" else 0, "Cost_Time": seconds,
            "FinishNow_Cost": 1 + seconds // 180, "Reward_XP": max(1, round(price ** 0.75 / 6)) if price >= 40 else 0,
            "Require_PlayerLevel": row.number("level") + 2 * step, "Require_Population": row.number("people"),
            "Require_Friends": 0, "Require_Building": 0, "Require_Research": 0}


def palette(out):
    colours = {row["name"]: [round(part * 255) for part in channels(row["colour"])] for row in table("town/palette.tsv")}
    out.xml(META, "root.data.Colors", {"count_default": len(colours), "count_user": 0})
    for number, (name, parts) in enumerate(colours.items(), 1):
        out.xml(META, f"root.data.Colors.C{number}", {"Name": name} | dict(zip(("Red", "Green", "Blue"), parts)))
    return colours


def emotes(out):
    speakers = [row["id"] for row, _ in objects() if row.number("id") < 30]
    out.xml(META, "root.data.emotes.valid", ",".join(speakers))
    english = rows_by_key("en", ["key", "text"])
    for frame, row in enumerate(table("town/emotes.tsv")):
        # The lines are keys of the language files, so that each learner reads them in her own language.
        texts = {f"text_{number}": key for number, key in enumerate(row.list("texts", "|"), 1)}
        for key in texts.values():
            if key not in english:
                row.fail(f'"{key}" is no key of texts/en')
        out.xml(META, f"root.data.emotes.emote_{frame + 1}", {"image_frame": frame, "count": len(texts)} | texts)


def cells_of(row):
    for place in row.list("places"):
        corners = [tuple(map(int, corner.split("-"))) for corner in place.split("..")]
        (i0, j0), (i1, j1) = corners[0], corners[-1]
        yield from ((i, j) for i in range(i0, i1 + 1) for j in range(j0, j1 + 1))


def default_town(out, colours):
    catalogue = {row["id"]: row for row, _ in objects()}
    pieces = {frozenset(row["art"][5:]): row["id"] for row in catalogue.values() if row["art"].startswith("road ")}
    town, paint, plots, taken = [], [], [], set()
    for row in table("town/default_town.tsv"):
        cells = dict.fromkeys(cells_of(row))
        for i, j in cells:
            joins = frozenset(side for side, (di, dj) in SIDES.items() if (i + di, j + dj) in cells)
            entry = catalogue[pieces[joins] if row["id"] == "road" else row["id"]]
            size = entry.number("size")
            back = 0 if size == 2 else size // 2
            covered = {(i - back + di, j - back + dj) for di in range(size) for dj in range(size)}
            if covered & taken:
                row.fail(f"{i}-{j} is taken")
            taken |= covered
            (plots if entry["kind"] == "plot" else town).append(f"{i}-{j}-{entry['id']}-1")
            if entry["kind"] != "plot":
                paint.append("-".join(map(str, [i, j, *colours.get(row["paint"], [255] * 3)])))
    out.xml(CONFIG, "root.R1", {"default_town": ",".join(town), "default_town_color": ",".join(paint),
                                "default_town_plots": ",".join(plots), "total_landplots_to_buy": len(plots)})
