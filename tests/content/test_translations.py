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

    def test_hindi_calls_the_stars_it_pays_by_one_word(self):
        # The currency is तारा (तारे, तारों) everywhere; सितारा reads only as the famous mayor of a title.
        famous = {"kRankName6"}
        wrong = [f"{row.place}: {key}" for key, row in rows_by_key("translations").items()
                 if key not in famous and "सितार" in row.get("hi", "")]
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
