"""Writes the question recycler's modules, and checks that a minigame can play every category of them."""
import functools
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

from tables import ContentError

FOLDER = "extracted/qr_all"
LEVELS = range(1, 7)
GAMES_OF_MODULE = {4: (4, 5, 6, 8, 9, 12), 11: (11, 13, 14)}  # Any other has only the game of its own number.


@dataclass
class Category:
    """`step` is "2-1". Each record maps field names to texts or to groups of them, and holds its "Record_KEY"."""
    step: str
    name: str
    place: str
    records: list = field(default_factory=list)

    @property
    def element(self):
        return "_".join("".join(c for c in word if c.isalnum()) for word in self.name.split())


def write_module(out, number, categories, least, learned_at=5):
    """Every category needs `least` questions. One is learned after `learned_at` right answers in a row."""
    document = f"{FOLDER}/QR_Module_{number}.xml"
    check_module(categories, least)
    levels = [int(category.step.split("-")[0]) for category in categories]
    out.xml(document, "root.Category_Data", {"Min_Level": min(levels), "Max_Level": max(levels)})
    for index, step in enumerate(dict.fromkeys(category.step for category in categories)):
        names = [category.element for category in categories if category.step == step]
        out.xml(document, f"root.Category_Data.{step}.Categories", ",".join(names))
        for game in GAMES_OF_MODULE.get(number, [number]):
            out.xml(document, f"root.Special_Learning_Conditions.MG{game}.C{index}",
                    {"Category_Name": step, "Level_Learned": learned_at, "Persistent_Data": 0})
    for category in categories:
        meta_file = f"M{number}_{category.step}_{category.element}.xml"
        out.xml(document, f"root.Category_Data.{category.step}.{category.element}", {
            "Name": category.name, "Count": len(category.records), "Meta_File_Location": meta_file,
            "Question_Indexes": ",".join(str(record["Record_KEY"]) for record in category.records)}, category.place)
        out.xml(f"{FOLDER}/{meta_file}", "root.nr_of_records", len(category.records), category.place)
        for index, record in enumerate(category.records):
            out.xml(f"{FOLDER}/{meta_file}", f"root.R{index}", record, category.place)


def question_picture(out, emoji_name, place, size=256):
    """The picture of an emoji under Images/, made once however many records show it. Returns its file name."""
    from svg import emoji
    name = emoji_name + ".png"
    path = f"{FOLDER}/Images/{name}"
    if path not in out.jobs and path not in out.files:
        out.picture(path, size, size, emoji(emoji_name, size / 2, size / 2, size, place))
    return name


def check_module(categories, least):
    steps = {tuple(map(int, category.step.split("-"))) for category in categories}
    keys = set()
    for category in categories:
        level, sub = map(int, category.step.split("-"))
        before = (level, sub - 1) if sub > 1 else (level - 1, 1)
        if level not in LEVELS or (before not in steps and (level, sub) != min(steps)):
            raise ContentError(f"no learner can reach step {category.step}", category.place)
        if len(category.records) < least:
            raise ContentError(f'"{category.name}" needs at least {least} questions', category.place)
        for record in category.records:
            if record["Record_KEY"] in keys:
                raise ContentError(f'the id {record["Record_KEY"]} is used twice', category.place)
            keys.add(record["Record_KEY"])


@functools.cache
def pronunciations():
    """The recogniser's dictionary: each word with its usual sounds."""
    models = subprocess.run(["pkg-config", "--variable=modeldir", "pocketsphinx"], capture_output=True, text=True)
    source = Path(models.stdout.strip()) / "en-us" / "cmudict-en-us.dict"
    if not source.is_file():
        raise ContentError(f"the recogniser's dictionary {source} is missing")
    return dict(line.split(" ", 1) for line in source.read_text(encoding="utf-8").splitlines())


def sounds_of(text, place):
    """Fails unless the recogniser knows every word of a text that the learner must say."""
    for word in text.lower().split():
        if word not in pronunciations():
            raise ContentError(f'the recogniser does not know the word "{word}"', place)
    return " ".join(pronunciations()[word] for word in text.lower().split())
