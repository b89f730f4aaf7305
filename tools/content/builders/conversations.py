"""The talks with the townspeople (module 11, played by games 11, 13 and 14), from content/words/conversations.tsv."""
import re

from builders.words import PROPER_NOUNS
from questions import Category, sounds_of, write_module
from tables import ContentError, lines

TALKS_PER_CATEGORY = 12
TURNS = 5
MOST_REPLY_WORDS = 20  # The tile pool holds two rows of ten.
LONGEST_LINE = 120
LETTERS = "ABCD"
NAMES = ("&&NPCName&&", "&&PlayerName&&")
# Words with a capital that name no one, which a right reply may say though the townsperson has not: days, months,
# and the places and languages of the talks.
NOT_NAMES = PROPER_NOUNS | set("english french spanish london scotland spain japan".split())


def capitalised_words(text):
    """The words of a text written with a capital where no sentence begins, but "I" and its short forms."""
    found = []
    for sentence in re.split(r"(?<=[.!?])\s+", text):
        found += [word for word in re.findall(r"[A-Za-z']+", sentence)[1:]
                  if word[0].isupper() and not re.fullmatch(r"I('[a-z]+)?", word)]
    return found


def require_no_new_name(right, heard, place):
    """The learner says the right reply as her own words, so it may not give her, her pet or her teacher a name. It
    may answer with a name that the townsperson has said."""
    said = set(re.findall(r"[A-Za-z']+", heard))
    for word in capitalised_words(right):
        if word not in said and word.lower() not in NOT_NAMES:
            raise ContentError(f'the right reply says "{word}", a name that the townsperson has not said; the learner '
                               f'would say it as her own', place)


def check_text(text, place, what):
    plain = text
    for name in NAMES:
        plain = plain.replace(name, "")
    if not plain.strip() or len(text) > LONGEST_LINE or re.search(r'[#<>&"%]', plain):
        raise ContentError(f'{what} must be 1 to {LONGEST_LINE} characters, without # < > & " or %: "{text}"', place)


def turn(cells, place, talk_id, number, heard):
    """`heard` is what the townsperson has said in the talk before this turn."""
    if len(cells) != 5 or not all(cells):
        raise ContentError("a turn is the right reply, three wrong ones and the answer (- for none)", place)
    right, *wrong, answer = cells
    for text in cells[:4]:
        check_text(text, place, "a reply")
    if answer != "-":
        check_text(answer, place, "an answer")
    if len(set(cells[:4])) != 4:
        raise ContentError("the four replies must differ", place)
    if any(name in right for name in NAMES):
        raise ContentError("the right reply is said and built by the learner, so it names nobody", place)
    require_no_new_name(right, heard, place)
    if len(right.split()) > MOST_REPLY_WORDS:
        raise ContentError(f"the right reply has more than {MOST_REPLY_WORDS} words", place)
    sounds_of(re.sub(r"[^a-z' ]", "", right.lower().replace("-", " ")), place)
    # The right reply takes each place in turn, so that no letter gives it away.
    correct = (talk_id + number) % 4
    options = wrong[:correct] + [right] + wrong[correct:]
    return {**{LETTERS[i]: options[i] for i in range(4)}, "Correct": LETTERS[correct], "NPC": answer}


def read_talks(path):
    categories, talk = [], None
    for place, line in lines(path):
        if heading := re.fullmatch(r"\[(\d+-\d+) (.+) (\d+)\]", line):
            categories.append(Category(heading[1], heading[2], place))
            first_id = int(heading[3])
            continue
        if title := re.fullmatch(r"> (.+)", line):
            if not categories:
                raise ContentError("a talk needs a category heading above it", place)
            talk = {"Record_KEY": first_id + len(categories[-1].records), "Title": title[1], "place": place}
            categories[-1].records.append(talk)
            continue
        if talk is None:
            raise ContentError('expected a heading or a talk\'s title, "> ..."', place)
        number = sum(1 for key in talk if key.isdigit()) + 1
        if number > TURNS:
            raise ContentError(f"a talk has {TURNS} turns", place)
        heard = " ".join(talk[str(earlier)]["NPC"] for earlier in range(1, number))
        talk[str(number)] = turn([cell.strip() for cell in line.split("\t")], place, talk["Record_KEY"], number, heard)
    for category in categories:
        for talk in category.records:
            if sum(1 for key in talk if key.isdigit()) != TURNS:
                raise ContentError(f"a talk has {TURNS} turns", talk["place"])
            del talk["place"]
    return categories


def build(out):
    write_module(out, 11, read_talks("words/conversations.tsv"), TALKS_PER_CATEGORY)
