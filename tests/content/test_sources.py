"""A broken content source must stop the build and name its file and line."""
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

from builders.texts import require_category_names  # noqa: E402
import svg  # noqa: E402
from output import Output  # noqa: E402
from svg import emoji  # noqa: E402
from tables import ContentError, table  # noqa: E402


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


class Emojis(unittest.TestCase):
    def test_an_emoji_that_is_another_mirrored_is_drawn_mirrored(self):
        # The set keeps the hand pointing right as the one pointing left, flipped; unflipped, both pointed left.
        left, right = (emoji(f"backhand-index-pointing-{side}", 16, 16, 32) for side in ("left", "right"))
        self.assertNotEqual(left, right)
        self.assertIn("scale(-1 1)", right)
        self.assertNotIn("scale(-1 1)", left)
