"""Language files. content/texts/en/*.tsv holds a key and its English text on each line; "#" breaks a line.
content/texts/translations/*.tsv holds a key and a column for each other language; an empty cell stays English."""
from tables import CONTENT, table


def rows_by_key(folder, columns=None):
    rows = {}
    for source in sorted((CONTENT / "texts" / folder).glob("*.tsv")):
        for row in table(source, columns):
            if rows.setdefault(row["key"], row) is not row:
                row.fail(f'"{row["key"]}" already has a text at {rows[row["key"]].place}')
    return rows


def build(out):
    def add(language, row, text):
        out.xml(f"extracted/locs/{language}_1.xml", f"root.{row['key']}", text.replace("#", "&&&"), row.place)

    english = rows_by_key("en", ["key", "text"])
    for row in english.values():
        add("en", row, row["text"])
    for key, row in rows_by_key("translations").items():
        if key not in english:
            row.fail(f'"{key}" has no English text')
        for language, text in row.items():
            if language != "key" and text:
                add(language, row, text)
