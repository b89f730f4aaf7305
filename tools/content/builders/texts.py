"""Language files. content/texts/en/*.tsv holds a key and its English text on each line; "#" breaks a line.
content/texts/translations/*.tsv holds a key and a column for each other language; an empty cell stays English."""
import re
from pathlib import Path

from tables import CONTENT, ContentError, lines, table

# Texts only a developer sees, behind the DEBUG switches of Options.ini.
DEVELOPERS_ONLY = {"debug"}


def offered_languages():
    """The languages that the game offers (root.R1.lang_support), English first."""
    source = CONTENT / "data" / "core.keys"
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("root.R1.lang_support"):
            return [code.strip() for code in line.split("=", 1)[1].split(",") if code.strip()], f"{source}:{number}"
    raise ContentError("root.R1.lang_support is missing", str(source))


def rows_by_key(folder, columns=None):
    rows = {}
    for source in sorted((CONTENT / "texts" / folder).glob("*.tsv")):
        for row in table(source, columns):
            if rows.setdefault(row["key"], row) is not row:
                row.fail(f'"{row["key"]}" already has a text at {rows[row["key"]].place}')
    return rows


def text_key(prefix, name):
    """The key of a name of the content: "Sea Life" is "category_sea_life", as the game looks it up."""
    return prefix + "_".join(re.findall(r"[a-z0-9]+", name.lower()))


def require_category_names(english, folder=CONTENT / "words"):
    """The games show the category of their words over the board, and the topic game the topic's title over the
    guides' lines, in the learner's language: each heading of the tables of words ("[3-1 Sea Life 1800]") and each
    title of a topic needs a text, which the languages offered then need too."""
    for source in sorted(folder.glob("*.tsv")):
        for place, line in lines(source):
            if heading := re.fullmatch(r"\[\d+-\d+ (.+) \d+\]", line):
                name, key, table_of_texts = heading[1], text_key("category_", heading[1]), "word_categories"
            elif source.stem == "topics":
                name = line.split("\t")[0]
                key, table_of_texts = text_key("topic_", name), "topic_titles"
            else:
                continue
            if key not in english:
                raise ContentError(f'"{name}" has no name among the texts: add "{key}" to '
                                   f"texts/en/{table_of_texts}.tsv", place)


def build(out):
    def add(language, row, text):
        out.xml(f"extracted/locs/{language}_1.xml", f"root.{row['key']}", text.replace("#", "&&&"), row.place)

    english = rows_by_key("en", ["key", "text"])
    require_category_names(english)
    for row in english.values():
        add("en", row, row["text"])
    # Only the languages that the game offers are shipped, and each is whole: a learner who picks one never meets
    # English where her language belongs. The columns of the others wait in the tables until they are whole too.
    offered, place = offered_languages()
    translations = rows_by_key("translations")
    for key, row in translations.items():
        if key not in english:
            row.fail(f'"{key}" has no English text')
        for language, text in row.items():
            if language in offered[1:] and text:
                add(language, row, text)
    for row in english.values():
        if Path(row.place.split(":")[0]).stem in DEVELOPERS_ONLY:
            continue
        for language in offered[1:]:
            if not translations.get(row["key"], {}).get(language):
                row.fail(f'"{row["key"]}" has no text in "{language}", which {place} offers')
