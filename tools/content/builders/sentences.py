"""The sentence modules of content/words/: grammar questions about a picture (7) and sentences with three gaps (10)."""
import re

from builders.topics import NUMBERS
from builders.words import PROPER_NOUNS
from questions import Category, question_picture, write_module
from tables import ContentError, Row, lines

GAP = "___"
BLANK = "&amp;&amp;BLANK&amp;&amp;"  # As the game's XML keeps it.
QUESTIONS_PER_PICTURE = 4
CHOICES = 4
GAPS = 3
WORDS_TO_CHOOSE = 6
LEAST_PER_CATEGORY = 12  # One game serves one category, and a child should not meet the same sentence too soon.

# What the boards have room for, in characters.
LONGEST_PROMPT = 60
LONGEST_GAP_SENTENCE = 70
LONGEST_CHOICE = 16
LONGEST_THREE_GAP_SENTENCE = 110
LONGEST_CHIP = 14

# Words ending in -er or -est that compare nothing, which may stand among the words that fit no gap.
NOT_COMPARING = set("after ever never over under other her water paper number teacher brother sister mother father "
                    "dinner summer winter letter river better best rest west nest test forest interest".split())

# What a sentence must hold to answer a prompt that asks for it, where a word can tell: a prompt that begins as the
# first pattern needs a sentence, its gap filled with the right word, in which the second is found.
A_NUMBER = rf"\d|\b({'|'.join(NUMBERS)})\b"
ASKED = [
    ("a number or an amount", r"how (many|much)\b",
     rf"{A_NUMBER}|\b(many|much|few|lots?|all|every\w*|no|none|nobody|nothing)\b"),
    ("how long", r"how long\b", r"\b(for|since|until|ago|(second|minute|hour|day|week|month|year|century)s?)\b"),
    ("an age", r"how old\b", A_NUMBER),
    ("a time", r"(when|what time)\b",
     rf"{A_NUMBER}|\b({'|'.join(PROPER_NOUNS)}|o'clock|ago|yesterday|today|tonight|tomorrow|now|soon|later|last|next|"
     r"morning|afternoon|evening|night|weekend|spring|summer|autumn|winter|after|before|when|until|by)\b"),
    ("a place", r"where\b",
     r"\b(in|into|on|at|to|from|under|over|near|next to|behind|between|here|there|home|abroad)\b"),
    ("a colour", r"what colours?\b",
     r"\b(red|orange|yellow|green|blue|purple|pink|brown|black|white|grey|gold|silver)\b"),
    ("yes or no", r"(is|are|am|was|were|do|does|did|can|could|have|has|had|will|would|shall|should|may|must)\b"
     r"(?!.* or )", r"(yes|no|sure|of course|sorry)\b"),
]


def answers_the_prompt(row):
    """The sentence, with its right word, answers the prompt: it holds what the prompt's question word asks for, and
    it answers "What is the boy making?" with "making" ("doing" with any word in -ing)."""
    prompt, sentence = row["prompt"].lower(), row["sentence"].replace(GAP, row["answer"]).lower()
    for what, question, answer in ASKED:
        if re.match(question, prompt) and not re.search(answer, sentence):
            row.fail(f'"{row["prompt"]}" asks for {what}, which "{row["sentence"]}" does not give')
    if doing := re.match(r"what (is|are|am|was|were)\b[^?]*?\b(\w+ing)\b", prompt):
        verb = doing[2]
        if not re.search(r"\b\w+ing\b" if verb == "doing" else rf"\b{verb}\b", sentence):
            row.fail(f'"{row["prompt"]}" asks about "{verb}", and "{row["sentence"]}" does not answer with '
                     f'{"a word in -ing" if verb == "doing" else "it"}')


def build(out):
    def grammar_record(rows, picture):
        record = {"Image_Location": question_picture(out, picture.cells[0], picture.place)}
        for number, row in enumerate(rows, 1):
            record[f"Q{number}"] = grammar_question(row)
        return record

    write_module(out, 7, read_grammar("words/grammar.tsv", grammar_record), LEAST_PER_CATEGORY)
    write_module(out, 10, read_three_gaps("words/three_gaps.tsv"), LEAST_PER_CATEGORY)


class Line:
    def __init__(self, place, cells):
        self.place, self.cells = place, cells


def headings(path):
    """Yields (category or None, place, cells). A heading "[2-1 Going Out 300]" opens a category whose records have
    the ids 300, 301 and so on."""
    categories = []
    for place, line in lines(path):
        if heading := re.fullmatch(r"\[(\d+-\d+) (.+) (\d+)\]", line):
            categories.append(Category(heading[1], heading[2], place))
            categories[-1].first_id = int(heading[3])
            yield categories[-1], place, None
            continue
        if not categories:
            raise ContentError("expected a heading first", place)
        yield categories[-1], place, [cell.strip() for cell in line.split("\t")]


def read_grammar(path, make_record):
    """A line "= emoji" starts a record with its picture. The four lines below it are its questions."""
    categories, sentences, record = [], set(), None

    def finish(record):
        if record is None:
            return
        category, picture, rows = record
        if len(rows) != QUESTIONS_PER_PICTURE:
            raise ContentError(f"a picture needs {QUESTIONS_PER_PICTURE} questions, not {len(rows)}", picture.place)
        category.records.append({"Record_KEY": category.first_id + len(category.records)} | make_record(rows, picture))

    for category, place, cells in headings(path):
        if cells is None or (len(cells) == 1 and cells[0].startswith("= ")):
            finish(record)
            record = None if cells is None else (category, Line(place, [cells[0][2:].strip()]), [])
            if cells is None:
                categories.append(category)
            continue
        if record is None:
            raise ContentError('expected "= emoji" for the picture before its questions', place)
        columns = ["prompt", "sentence", "answer", "others"]
        if len(cells) != len(columns) or not all(cells):
            raise ContentError(f"expected {', '.join(columns)}", place)
        row = Row(zip(columns, cells), place)
        if row["sentence"] in sentences:
            row.fail(f'"{row["sentence"]}" is there twice')
        sentences.add(row["sentence"])
        record[2].append(row)
    finish(record)
    return categories


def grammar_question(row):
    plain_text(row, "prompt", LONGEST_PROMPT)
    plain_text(row, "sentence", LONGEST_GAP_SENTENCE)
    if row["sentence"].count(GAP) != 1:
        row.fail(f'the sentence needs exactly one "{GAP}"')
    answers_the_prompt(row)
    choices = [row["answer"]] + row.list("others")
    words(row, choices, CHOICES, LONGEST_CHOICE)
    return {"Text_1": row["prompt"], "Text_2": row["sentence"].replace(GAP, BLANK), "Text_3": ",".join(choices),
            "Answer": row["answer"]}


def read_three_gaps(path):
    categories, sentences = [], set()
    for category, place, cells in headings(path):
        if cells is None:
            categories.append(category)
            continue
        columns = ["sentence", "answers", "others"]
        if len(cells) != len(columns) or not all(cells):
            raise ContentError(f"expected {', '.join(columns)}", place)
        row = Row(zip(columns, cells), place)
        plain_text(row, "sentence", LONGEST_THREE_GAP_SENTENCE)
        if row["sentence"].count(GAP) != GAPS:
            row.fail(f'the sentence needs exactly {GAPS} of "{GAP}"')
        if row["sentence"] in sentences:
            row.fail(f'"{row["sentence"]}" is there twice')
        sentences.add(row["sentence"])
        answers = row.list("answers")
        if len(answers) != GAPS:
            row.fail(f"needs the {GAPS} answers in the order of the gaps")
        words(row, answers + row.list("others"), WORDS_TO_CHOOSE, LONGEST_CHIP, repeats=answers)
        no_extra_fits(row, answers)
        category.records.append({"Record_KEY": category.first_id + len(category.records),
                                 "Question": row["sentence"].replace(GAP, BLANK),
                                 "Choice": ",".join(answers + row.list("others")), "Answer": ",".join(answers)})
    return categories


def no_extra_fits(row, answers):
    """The words offered beside the answers must fit no gap. What grammar alone can tell: a comparative fits a gap
    before "than" and a superlative one after "the", whatever the answer there."""
    pieces = row["sentence"].split(GAP)
    for gap, answer in enumerate(answers):
        before, after = pieces[gap].lower().rstrip(), pieces[gap + 1].lower().lstrip()
        for other in row.list("others"):
            word = other.lower()
            comparative = word in ("more", "less", "fewer") or (word.endswith("er") and word not in NOT_COMPARING)
            superlative = word in ("most", "least") or (word.endswith("est") and word not in NOT_COMPARING)
            if (after.startswith("than ") and comparative) or (before.endswith(" the") and superlative):
                row.fail(f'"{other}" is offered as fitting no gap, but it fits gap {gap + 1} as well as "{answer}"')


def plain_text(row, column, longest):
    if not re.fullmatch(rf"[^%#\"<>&]{{1,{longest}}}", row[column]):
        row.fail(f'{column} must be at most {longest} characters, without %, #, ", <, > or &')


def words(row, choices, count, longest, repeats=()):
    """Exactly `count` choices that a button can hold. Only the answers in `repeats` may be alike in letters."""
    if len(choices) != count:
        row.fail(f"needs {count} words to choose from, not {len(choices)}")
    for choice in choices:
        if not re.fullmatch(rf"[^%#\"<>&,]{{1,{longest}}}", choice):
            row.fail(f'"{choice}" must be at most {longest} characters, without %, #, ", <, >, & or a comma')
    others = choices[len(repeats):] if repeats else choices[1:]
    answers = list(repeats) if repeats else choices[:1]
    lowered = [choice.lower() for choice in others]
    if len(set(lowered)) != len(lowered) or any(answer.lower() in lowered for answer in answers):
        row.fail("each word to choose from must differ from the others")
    if repeats and len({answer.lower() for answer in answers}) != len(answers):
        row.fail("the answers must differ from each other, or a chip could fill two gaps")
