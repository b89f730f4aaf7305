"""The topics of content/words/topics.tsv: module 3, which the topic game serves one at a time.

Four of the five statements that the learner marks after Zar's reply can be read off the reply itself, so the build
holds the answer key to them; whether Zar answered the question at all is the writer's word.
"""
import re

from builders.words import read_categories, require
from questions import write_module

COLUMNS = ["title", "question", "reply", "key", "review", "speak", "goal"]
TOPICS_PER_CATEGORY = 4

# What the bubbles and the title plate have room for, in characters.
LONGEST_TITLE = 24
LONGEST_QUESTION = 80
LONGEST_REPLY = 340
FASTEST_READING = 2.5  # Words a second that the reading time must allow for the reply.
FASTEST_SPEAKING = 1.5  # Words a second that the word goal may ask for.

NUMBERS = ("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen "
           "eighteen nineteen twenty thirty forty fifty sixty seventy eighty ninety hundred thousand million").split()
FAMILY = ("mum mom mother dad father sister brother grandma grandpa grandmother grandfather grandparent parent family "
          "friend cousin aunt uncle").split()

# Statements 2 to 5 ("mg3_q2" .. "mg3_q5"), each with what in the reply makes it a yes.
READ_OFF = [
    # "Because" says why, and so does a reason joined on by ", so" ("it rained, so we stayed at home").
    ("says why", lambda reply: re.search(r"\bbecause\b|, so\b(?! (?:much|many|far)\b)", reply, re.I)),
    ("says a number", lambda reply: re.search(rf"\b({'|'.join(NUMBERS)})\b|\d", reply, re.I)),
    ("talks about family or a friend", lambda reply: re.search(rf"\b({'|'.join(FAMILY)})s?\b", reply, re.I)),
    ("asks a question", lambda reply: "?" in reply),
]


def topic(row, _sounds):
    require(row, "title", f"[A-Z][A-Za-z ]{{1,{LONGEST_TITLE - 1}}}", f"a capital and at most {LONGEST_TITLE} letters")
    require(row, "question", f"[A-Z][^#%&\"]{{1,{LONGEST_QUESTION - 2}}}\\?", f"a question of at most {LONGEST_QUESTION} characters")
    require(row, "reply", f"[A-Z][^#%&\"]{{1,{LONGEST_REPLY - 1}}}", f"at most {LONGEST_REPLY} characters, without #, %, & or \"")
    require(row, "key", "[01](-[01]){4}", 'five marks of 1 or 0 joined by "-"')
    marks = row["key"].split("-")
    for (what, found), mark in zip(READ_OFF, marks[1:]):
        if (mark == "1") != bool(found(row["reply"])):
            row.fail(f"the key says the reply {'' if mark == '1' else 'never '}{what}, but it {'never ' if mark == '1' else ''}does")
    review, speak, goal = row.number("review"), row.number("speak"), row.number("goal")
    if not 10 <= review <= 40 or len(row["reply"].split()) > review * FASTEST_READING:
        row.fail(f"a reading time of {review} s is too short for the reply, or outside 10 to 40 s")
    if not 20 <= speak <= 90 or not 5 <= goal <= speak * FASTEST_SPEAKING:
        row.fail(f"{goal} words in {speak} s: the speaking time is 20 to 90 s, the goal 5 to {FASTEST_SPEAKING} a second")
    return {"Topic_Title_String": row["title"], "Topic_Question_String": row["question"],
            "Topic_Question_NPC_Reply": row["reply"], "Answer_Key": row["key"], "Review_Timer": review,
            "Speaking_Timer": speak, "Spoken_Word_Count": goal}


def build(out):
    write_module(out, 3, read_categories("words/topics.tsv", COLUMNS, topic), TOPICS_PER_CATEGORY)
