"""A broken content source must stop the build and name its file and line."""
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

from builders import conversations  # noqa: E402
from builders.sentences import answers_the_prompt, grammar_question, no_extra_fits  # noqa: E402
from builders.texts import require_category_names  # noqa: E402
from builders.topics import topic  # noqa: E402
from builders.words import require_proper_capitals  # noqa: E402
import svg  # noqa: E402
from output import Output  # noqa: E402
from svg import emoji  # noqa: E402
from tables import ContentError, Row, table  # noqa: E402


class BrokenSources(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def rows(self, text):
        (self.folder / "words.tsv").write_text(text, encoding="utf-8")
        return table(self.folder / "words.tsv")

    def test_each_mistake_names_its_line(self):
        head = "# A comment\nword\tlevel\n\n"
        mistakes = {
            "cat\t1\textra": lambda row: None,
            "cat\tone": lambda row: row.number("level"),
            "no-such-emoji\t1": lambda row: emoji(row["word"], 0, 0, 1, row.place),
            "a<b\t1": lambda row: Output(self.folder).xml("a.xml", "root.word", row["word"], row.place),
        }
        for line, use in mistakes.items():
            with self.subTest(line), self.assertRaisesRegex(ContentError, r"words\.tsv:4: error"):
                use(self.rows(head + line)[0])

    def test_a_missing_emoji_set_says_what_installs_it(self):
        missing = self.folder / "node_modules/icons.json"
        with mock.patch.object(svg, "EMOJI_SET", missing):
            svg.emoji_set.cache_clear()
            with self.assertRaisesRegex(ContentError, r"^content: error: the emoji set is not installed .*\./run"):
                emoji("cat-face", 0, 0, 1)
        svg.emoji_set.cache_clear()

    def test_a_category_or_a_topic_without_a_name_among_the_texts_names_its_line(self):
        (self.folder / "pictures.tsv").write_text("[1-1 Pets and Farm 100]\ncat\tcat-face\n[1-1 Fruit 200]\n",
                                                  encoding="utf-8")
        (self.folder / "topics.tsv").write_text("[1-1 Me and My Home 100]\nMy Pet\tDo you have a pet?\n",
                                                encoding="utf-8")
        named = {"category_pets_and_farm", "category_fruit", "category_me_and_my_home", "topic_my_pet"}
        require_category_names(named, self.folder)
        for missing, place in (("category_fruit", r"pictures\.tsv:3"), ("topic_my_pet", r"topics\.tsv:2")):
            with self.subTest(missing), self.assertRaisesRegex(ContentError, rf'{place}: error.*"{missing}"'):
                require_category_names(named - {missing}, self.folder)

    def test_two_features_cannot_give_one_key_different_values(self):
        out = Output(self.folder)
        out.xml("a.xml", "root.R1", {"tax": 1})
        with self.assertRaisesRegex(ContentError, "already set"):
            out.xml("a.xml", "root.R1.tax", 2)


class Slips(unittest.TestCase):
    """What a teacher would mark in the learners' words, where the build can see it."""

    def fails(self, check, row):
        with self.assertRaises(ContentError):
            check(row)

    def test_days_and_months_take_a_capital_and_nothing_else_does(self):
        for word, right in (("Monday", True), ("monday", False), ("apple", True), ("Apple", False),
                            ("ice cream", True), ("May", True)):
            row = Row({"word": word}, "words.tsv:1")
            with self.subTest(word):
                if right:
                    require_proper_capitals(row)
                else:
                    self.fails(require_proper_capitals, row)

    def test_a_word_offered_beside_the_answers_must_fit_no_gap(self):
        sentence = "My house is ___ than yours, and yours is the ___ in the street. It is ___ nice."
        answers = ["smaller", "biggest", "really"]
        no_extra_fits(Row({"sentence": sentence, "others": "small, big, much"}, "gaps.tsv:1"), answers)
        for others in ("small, bigger, much", "tallest, big, much", "more, big, much"):
            with self.subTest(others):
                self.fails(lambda row: no_extra_fits(row, answers), Row({"sentence": sentence, "others": others}, "g:1"))
        # "Never" and "after" compare nothing, and may be offered.
        no_extra_fits(Row({"sentence": sentence, "others": "never, after, much"}, "gaps.tsv:1"), answers)

    def test_a_reply_that_gives_a_reason_says_why(self):
        reply = "Yesterday it rained all day, so we stayed at home."
        row = {"title": "Rain", "question": "What did you do?", "reply": reply, "review": "20", "speak": "40",
               "goal": "25"}
        topic(Row(row | {"key": "1-1-0-0-0"}, "topics.tsv:1"), set())
        for key in ("1-0-0-0-0", "1-1-1-0-0"):
            with self.subTest(key):
                self.fails(lambda r: topic(r, set()), Row(row | {"key": key}, "topics.tsv:1"))
        topic(Row(row | {"reply": "I think so. It is fun.", "key": "1-0-0-0-0"}, "topics.tsv:1"), set())

    def test_a_grammar_sentence_answers_its_prompt(self):
        wrong = [("What is the boy making?", "He is having his lantern ___ by his dad.", "carved"),
                 ("What is he wearing?", "He ___ a blue hat.", "has got"),
                 ("What were you doing?", "I ___ home.", "went"),
                 ("How long will it have taken?", "By six, the sand ___ through.", "will have run"),
                 ("How many ducks are there?", "The ducks ___ on the pond.", "are"),
                 ("How old is she?", "She ___ very tall.", "is"),
                 ("When does the train leave?", "It ___ from the big station.", "leaves"),
                 ("Where is the dog?", "The dog ___ happy.", "is"),
                 ("What colour is the bus?", "The bus ___ big.", "is"),
                 ("Can the dog run?", "It ___ run fast.", "can")]
        right = [("What is he eating?", "He is ___ a sandwich.", "eating"),
                 ("What were you doing when it started?", "I ___ walking home.", "was"),
                 ("How long have they been here?", "They have been here ___ Tuesday.", "since"),
                 ("When will the sand run out?", "By six, the sand ___ through.", "will have run"),
                 ("Is the cat big or small?", "The cat ___ small.", "is"),
                 ("Can I use your phone?", "Sorry, the battery ___ dead.", "is"),
                 ("Which word fits?", "___ name is Sam.", "His")]
        for (prompt, sentence, answer), fits in [(case, False) for case in wrong] + [(case, True) for case in right]:
            row = Row({"prompt": prompt, "sentence": sentence, "answer": answer}, "grammar.tsv:1")
            with self.subTest(prompt):
                if fits:
                    answers_the_prompt(row)
                else:
                    self.fails(answers_the_prompt, row)
        # The build asks it of every question.
        lantern = dict(zip(("prompt", "sentence", "answer"), wrong[0]), others="carve, carving, to carve")
        self.fails(grammar_question, Row(lantern, "grammar.tsv:1"))
        grammar_question(Row(lantern | {"prompt": "Which word fits?"}, "grammar.tsv:1"))

    def test_a_right_reply_names_nobody_whom_the_townsperson_has_not_named(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        turns = ["Hello!\tGoodbye!\tThank you.\tYes, I am.\tHello! This is my dog. His name is Max.",
                 "Hello, Max!\tHello, teacher.\tHe is a bus.\tI am ten.\tHe likes you. When can you play?",
                 "On Friday, after English.\tI am a dog.\tIt is red.\tGood night.\tGreat! Who is your teacher?",
                 "She is very kind.\tShe is a bus.\tI am a cat.\tIt is Monday.\tSee you on Friday!",
                 "Bye! See you soon.\tI am nine.\tIt is a pen.\tI like red.\t-"]
        # Max may be greeted once the townsperson has said his name, not before.
        slips = {1: "Hello, Max!", 2: "My name is Sam.", 4: "Our teacher is Mr Green."}

        def read(lines):
            (folder / "talks.tsv").write_text("[1-1 Hello 100]\n> Saying hello\n" + "\n".join(lines), encoding="utf-8")
            return conversations.read_talks(folder / "talks.tsv")

        # Whether the recogniser knows the words is another check's.
        self.enterContext(mock.patch.object(conversations, "sounds_of", lambda text, place: text))
        read(turns)
        for number, reply in slips.items():
            lines = [reply + line[line.index("\t"):] if index + 1 == number else line
                     for index, line in enumerate(turns)]
            with self.subTest(reply), self.assertRaisesRegex(ContentError, rf"talks\.tsv:{number + 2}: error"):
                read(lines)


class Emojis(unittest.TestCase):
    def test_an_emoji_that_is_another_mirrored_is_drawn_mirrored(self):
        # The set keeps the hand pointing right as the one pointing left, flipped; unflipped, both pointed left.
        left, right = (emoji(f"backhand-index-pointing-{side}", 16, 16, 32) for side in ("left", "right"))
        self.assertNotEqual(left, right)
        self.assertIn("scale(-1 1)", right)
        self.assertNotIn("scale(-1 1)", left)
