"""The word modules of content/words/: scrambles (1), words to say (2) and picture words (4)."""
import re

from questions import Category, question_picture, sounds_of, write_module
from tables import ContentError, Row, lines

PICTURE_SIZE = 256
WORDS_PER_GAME = 6
PICTURES_PER_CATEGORY = 8
WORD_TYPES = ("noun", "verb", "adjective", "adverb")

# What the games have room for, in characters.
MOST_TILES = 12
MOST_SPELLING_CELLS = 12
LONGEST_SPOKEN_WORD = 16
LONGEST_DEFINITION = 90
LONGEST_HINT = 69

# Names that English writes with a capital wherever they stand; every other word is written in small letters.
PROPER_NOUNS = set("monday tuesday wednesday thursday friday saturday sunday january february march april may june july "
                   "august september october november december".split())


def read_categories(path, columns, make_record):
    """A heading "[2-1 Fruit 300]" opens a category of step 2-1, whose words have the ids 300, 301 and so on."""
    categories, words = [], set()
    for place, line in lines(path):
        if heading := re.fullmatch(r"\[(\d+-\d+) (.+) (\d+)\]", line):
            categories.append(Category(heading[1], heading[2], place))
            first_id, sounds = int(heading[3]), set()
            continue
        cells = line.split("\t")
        if not categories or len(cells) != len(columns) or not all(cells):
            raise ContentError(f"expected a heading or, below one: {', '.join(columns)}", place)
        row = Row(zip(columns, cells), place)
        name = row[columns[0]]
        if name in words:
            row.fail(f'"{name}" is there twice')
        words.add(name)
        records = categories[-1].records
        records.append({"Record_KEY": first_id + len(records)} | make_record(row, sounds))
    return categories


def require(row, column, pattern, wish):
    if not re.fullmatch(pattern, row[column]):
        row.fail(f'{column} must be {wish}, not "{row[column]}"')


def require_sayable(row, sounds_in_category):
    sounds = sounds_of(row["word"], row.place)
    if sounds in sounds_in_category:
        row.fail(f'"{row["word"]}" sounds like another word of its category')
    sounds_in_category.add(sounds)


def scramble(row, _sounds):
    word = row["word"]
    require(row, "word", f"[a-z]{{3,{MOST_TILES}}}", f"3 to {MOST_TILES} small letters")
    require(row, "type", "|".join(WORD_TYPES), " or ".join(WORD_TYPES))
    for column, longest in (("definition", LONGEST_DEFINITION), ("clue", LONGEST_HINT), ("sentence", LONGEST_HINT)):
        require(row, column, f'[^%#"]{{1,{longest}}}', f'at most {longest} characters, without %, # or "')
        if re.search(rf"\b{word}", row[column].lower()):
            row.fail(f"the {column} gives the word away")
    require(row, "sentence", ".*___.*", 'a sentence with "___" for the word')
    return {"Word": word, "Word_Size": len(word), "Word_Type": row["type"], "Word_Definition": row["definition"],
            "Hint_String1": row["clue"], "Hint_String2": row["sentence"],
            "Hint_String3": f"It starts with {word[0].upper()} and ends with {word[-1].upper()}."}


def require_proper_capitals(row):
    """A day or a month begins with a capital letter, and nothing else does."""
    for word in row["word"].split():
        capital = word.lower() in PROPER_NOUNS
        if word != (word.capitalize() if capital else word.lower()):
            row.fail(f'"{word}" is written {"with a capital" if capital else "in small letters"} in English')


def spoken_word(row, sounds):
    require(row, "word", f"[A-Za-z][a-z]{{0,{LONGEST_SPOKEN_WORD - 1}}}", f"at most {LONGEST_SPOKEN_WORD} letters")
    require_proper_capitals(row)
    require_sayable(row, sounds)
    return {"Word_String": row["word"]}


def build(out):
    def picture_word(row, sounds):
        require(row, "word", "[A-Za-z][a-z]*( [A-Za-z][a-z]*)?", "one or two words")
        require_proper_capitals(row)
        require(row, "word", f".{{2,{MOST_SPELLING_CELLS}}}", f"2 to {MOST_SPELLING_CELLS} characters")
        require_sayable(row, sounds)
        return {"Word": row["word"], "Image_Location": question_picture(out, row["emoji"], row.place, PICTURE_SIZE)}

    scrambles = read_categories("words/scrambles.tsv", ["word", "type", "definition", "clue", "sentence"], scramble)
    write_module(out, 1, scrambles, WORDS_PER_GAME)
    write_module(out, 2, read_categories("words/spoken.tsv", ["word"], spoken_word), WORDS_PER_GAME)
    write_module(out, 4, read_categories("words/pictures.tsv", ["word", "emoji"], picture_word), PICTURES_PER_CATEGORY)
