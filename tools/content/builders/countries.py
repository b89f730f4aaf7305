"""country_codes.xml: each country's dialling code and name."""
from tables import table


def build(out):
    for row in table("phone/countries.tsv"):
        if not row["dial"].isdigit() or not row["name"] or "," in row["name"]:
            row.fail("a country needs a dialling code in digits and a name without commas")
        out.xml("country_codes.xml", "root", {row["code"]: f"{row['dial']},{row['name']}"})
