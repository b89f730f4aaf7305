"""Every text the learner can see has a Spanish and a Hindi translation, so those two languages stay whole."""
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

from builders.texts import rows_by_key  # noqa: E402
from tables import CONTENT, table  # noqa: E402

WHOLE = ["es", "hi"]
# Texts only a developer sees, behind the DEBUG switches of Options.ini.
DEVELOPERS_ONLY = {"debug"}


class WholeLanguages(unittest.TestCase):
    def test_every_learner_text_has_each_whole_language(self):
        translations = rows_by_key("translations")
        missing = []
        for source in sorted((CONTENT / "texts" / "en").glob("*.tsv")):
            if source.stem in DEVELOPERS_ONLY:
                continue
            for row in table(source, ["key", "text"]):
                found = translations.get(row["key"], {})
                missing += [f"{row.place}: {row['key']} has no {lang}" for lang in WHOLE if not found.get(lang)]
        self.assertEqual(missing, [], "\n".join(missing[:20]))

    def test_translations_keep_the_placeholders_of_english(self):
        english = {row["key"]: row["text"] for row in rows_by_key("en", ["key", "text"]).values()}
        wrong = []
        for key, row in rows_by_key("translations").items():
            marks = sorted(part for part in english[key].split("&&")[1::2])
            for lang in WHOLE:
                if row.get(lang) and sorted(row[lang].split("&&")[1::2]) != marks:
                    wrong.append(f"{row.place}: {lang} of {key} does not keep {marks}")
        self.assertEqual(wrong, [], "\n".join(wrong[:20]))

    def test_each_thing_of_the_game_has_one_word_in_each_language(self):
        # The learner's town, the cash, the stars and the device. Each row: the language, a word that must not stand
        # for the thing, and the texts where that word means something else.
        other_words = [
            ("en", "cash", r"\bmoney\b", {"card_pocket_money"}),  # coins, and the idiom of a card's name
            ("es", "town", r"pueblo", set()),  # ciudad
            ("es", "cash", r"dinero", set()),  # monedas
            ("es", "device", r"aparato", set()),  # dispositivo
            ("hi", "town", r"नगर|कस्बा", {"object_1"}),  # शहर; नगर भवन is the town hall's own name
            ("hi", "cash", r"पैस|नकद", set()),  # सिक्के
            ("hi", "stars", r"सितार", {"kRankName6"}),  # तारा (तारे, तारों); सितारा is the famous mayor of a title
        ]
        english = {row["key"]: row["text"] for row in rows_by_key("en", ["key", "text"]).values()}
        translations = rows_by_key("translations")
        wrong = []
        for lang, thing, word, meant_otherwise in other_words:
            texts = english if lang == "en" else {key: row.get(lang, "") for key, row in translations.items()}
            wrong += [f"{lang} {key}: {text} (the {thing} has another word)" for key, text in texts.items()
                      if key not in meant_otherwise and re.search(word, text, re.IGNORECASE)]
        self.assertEqual(wrong, [], "\n".join(wrong[:20]))

    def test_numbers_are_grouped_as_the_game_groups_its_figures(self):
        # A text such as an achievement's goal stands beside the figures the game writes, "2,500 / 15,000", so its
        # numbers group their digits the same way in every language: threes, with ",".
        other_grouping = re.compile(r"\d\.\d{3}(?!\d)|\d,\d{2},\d")
        wrong = [f"{row.place}: {lang} of {key}" for key, row in rows_by_key("translations").items()
                 for lang in WHOLE if other_grouping.search(row.get(lang, ""))]
        self.assertEqual(wrong, [], "\n".join(wrong[:20]))

    def test_hindi_calls_the_child_tum(self):
        # Zavu asks the child "क्या तुम बनोगे?" at the front door, so no screen after calls her आप; that is kept for
        # the grown-up who holds the PIN.
        to_grown_ups = {"pin_reset"}
        polite = re.compile(r"(?<!अपने )(?<![\u0900-\u097F])आप(का|की|के|को|से|ने)?(?![\u0900-\u097F])")
        wrong = [f"{row.place}: {key}" for key, row in rows_by_key("translations").items()
                 if key not in to_grown_ups and polite.search(row.get("hi", ""))]
        self.assertEqual(wrong, [], "\n".join(wrong[:20]))


if __name__ == "__main__":
    unittest.main()
