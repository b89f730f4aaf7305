"""loading_hints_text.xml: the loading popup's tips for when no language file can be read, numbered from 1."""
from tables import table


def build(out):
    for number, row in enumerate(table("texts/en/loading_hints.tsv", ["key", "text"]), 1):
        if row["key"] != f"loading_hint_{number}" or not row["text"]:
            row.fail(f"expected the tip loading_hint_{number} with its text")
        if any(sign in row["text"] for sign in "<>&"):
            row.fail("a tip may not hold <, > or &")
        out.xml("loading_hints_text.xml", f"root.R1.{number}", row["text"], row.place)
