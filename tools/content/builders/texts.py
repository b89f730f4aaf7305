"""Language files: content/texts/<language>/*.tsv holds a key and its text on each line; "#" breaks a line."""
from tables import CONTENT, table


def read_language(folder):
    rows = {}
    for source in sorted(folder.glob("*.tsv")):
        for row in table(source, columns=["key", "text"]):
            if rows.setdefault(row["key"], row) is not row:
                row.fail(f'"{row["key"]}" already has a text at {rows[row["key"]].place}')
    return rows


def build(out):
    for folder in sorted((CONTENT / "texts").iterdir()):
        for key, row in read_language(folder).items():
            out.xml(f"extracted/locs/{folder.name}_1.xml", f"root.{key}", row["text"].replace("#", "&&&"), row.place)
