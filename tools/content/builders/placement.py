"""The package MG0: the tasks of the placement game, and the pictures of its board."""
from svg import (BLUE, GREEN, INK, PINK, PURPLE, WHITE, YELLOW, circle, cloud, darker, ellipse, emoji, glyph, gradient,
                 group, label, lighter, rect, round_button, stroke, tag)
from tables import table

FOLDER = "extracted/MG0/"
DOCUMENT = FOLDER + "DB_MG0.xml"
GAP, COMMA = "&amp;val&amp;", "&amp;c&amp;"


def build(out):
    for number, row in enumerate(table("placement/listening.tsv"), 1):
        out.xml(DOCUMENT, f"root.Game_1.R{number}.String", ",".join(distinct(row, row.list("values"), 4)))
    for stage, (name, record) in enumerate(
            [("categories", category), ("gaps", gap), ("sentences", sentence), ("passages", passage)], 2):
        rows = table(f"placement/{name}.tsv")
        out.xml(DOCUMENT, f"root.C.N{stage}", len(rows))
        for number, row in enumerate(rows, 1):
            out.xml(DOCUMENT, f"root.Game_{stage}.R{number}", record(row), row.place)

    out.picture(FOLDER + "bg_mg0_candyland.png", 982, 630, candyland(982, 630))
    out.picture(FOLDER + "bg_mg0_candypath.png", 940, 56, candy_path(940))
    out.picture(FOLDER + "gui_mg0_step1_box.png", 340, 190, listening_step())
    out.picture(FOLDER + "gui_mg0_step2_box.png", 340, 190, tapping_step())


def distinct(row, values, least, most=99):
    if len(set(values)) != len(values) or not least <= len(values) <= most:
        row.fail(f"needs {least} to {most} different values, not {values}")
    return values


def category(row):
    words = distinct(row, row.list("words"), 3, 3)
    distinct(row, words + row.list("others"), 7)
    return {"Type": row.number("type"), "Cat": row["category"], "String": ",".join(words),
            "Values": ",".join(row.list("others"))}


def gap(row):
    if row["sentence"].count("___") != 1:
        row.fail('the sentence needs one gap, written "___"')
    text = row["sentence"].replace("___", GAP).replace(",", COMMA).replace('"', "&quot;")
    choices = distinct(row, [row["answer"]] + row.list("others"), 2, 8)
    return {"String": text, "Answer": row["answer"], "Values": ",".join(choices)}


def sentence(row):
    words = row["sentence"].split()
    if not 2 <= len(words) <= 7:
        row.fail("the board has room for 2 to 7 words")
    return {"String": ",".join(word.replace(",", COMMA) for word in words), "Answer": " ".join(words)}


def passage(row):
    options = [text.replace("&", "&amp;") for text in distinct(row, [row["answer"]] + row.list("others", ";"), 4, 4)]
    return {"Passage": f'{row["passage"]}#{row["question"]}', "Answer": options[0]} | dict(zip("ABCD", sorted(options)))


def lollipop(x, y, scale, colour):
    swirl = stroke("M0 0a7 7 0 0 1 14 0a14 14 0 0 1-28 0a21 21 0 0 1 42 0a28 28 0 0 1-28 28", WHITE, 6, opacity=0.8)
    return group(rect(-4, 30, 8, 130, WHITE, 4) + circle(0, 0, 40, colour) + swirl, x, y, scale)


def candyland(width, height):
    sky = gradient(0, 0, width, height, "#BFE4FF", "#FFE3F1") + cloud(170, 150, 0.8) + cloud(800, 170, 0.65)
    trees = (lollipop(52, 205, 0.95, lighter(PURPLE)) + lollipop(128, 262, 0.6, lighter(YELLOW))
             + lollipop(930, 215, 0.9, PINK) + lollipop(858, 272, 0.55, lighter(GREEN)))
    hills = (ellipse(200, 440, 420, 150, "#FBD0E6") + ellipse(820, 450, 400, 150, "#E3D4FA")
             + ellipse(width / 2, 640, 760, 260, "#C9F0D8"))
    sprinkles = "".join(group(rect(-8, -3, 16, 6, [PINK, YELLOW, BLUE, WHITE][i % 4], 3), 30 + i * 137 % 930,
                              450 + i * 53 % 165, angle=i * 47, opacity=0.6) for i in range(34))
    frame = tag("clipPath", rect(0, 0, width, height, WHITE, 22), id="frame")
    return frame + tag("g", sky + trees + hills + sprinkles, clip_path="url(#frame)")


def candy_path(width):
    stripes = "".join(stroke(f"M{x} 44l26-48", WHITE, 20, opacity=0.85) for x in range(10, width, 62))
    top = tag("clipPath", rect(0, 0, width, 38, WHITE, 19), id="top")
    return (top + rect(0, 16, width, 38, INK, 19, opacity=0.12) + rect(0, 10, width, 38, darker(PINK, 0.1), 19)
            + rect(0, 0, width, 38, PINK, 19) + tag("g", stripes, clip_path="url(#top)"))


def listening_step():
    return (rect(0, 0, 340, 190, lighter(BLUE, 0.8), 22) + group(round_button(120, GREEN), 44, 38)
            + glyph("speaker", 104, 92, 72) + emoji("ear", 244, 95, 110))


def tapping_step():
    def sign(x, text, edge):
        return rect(x - 42, 34, 84, 72, WHITE, 18, stroke=edge, stroke_width=5) + label(text, x, 88, 50, INK)

    return (rect(0, 0, 340, 190, lighter(YELLOW, 0.8), 22) + sign(68, "1", PINK) + sign(170, "2", GREEN)
            + sign(272, "3", PINK) + emoji("backhand-index-pointing-up", 184, 140, 88))
