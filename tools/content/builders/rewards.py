"""DB_Loot_Cards.xml, and the achievements with their icons."""
from svg import BLUE, GREEN, GREY, PURPLE, WHITE, YELLOW, circle, darker, emoji, lighter, star
from tables import table

CARD_TYPES = {"cash": 1, "stars": 2, "xp": 3, "population": 4, "happiness": 5, "quick_build": 6, "reward_buff": 7,
              "upgrade": 8, "more_cards": 9, "boosts": 10, "cash_buff": 11, "tax_buff": 12, "xp_buff": 13,
              "star_buff": 14, "silver_card": 98, "gold_card": 99}
REPORTS = {"add": 1, "set": 2}
MEDALS = {1: GREEN, 2: BLUE, 3: PURPLE, 4: YELLOW}


def build(out):
    build_cards(out)
    build_achievements(out)


def look_up(row, column, values):
    if row[column] not in values:
        row.fail(f'{column} must be one of {", ".join(values)}')
    return values[row[column]]


def build_cards(out):
    icons = {row["name"]: row["icon"] for row in table("rewards/icons.tsv") if row["icon"]}
    cards = table("rewards/cards.tsv")
    out.xml("DB_Loot_Cards.xml", "root.Loot.Meta.C", len(cards))
    for tier in (1, 2, 3):
        ids = [card["id"] for card in cards if card.number("tier") == tier and card.number("copies") > 0]
        out.xml("DB_Loot_Cards.xml", f"root.Loot.Meta.T{tier}_List", ",".join(ids))
    for card in cards:
        out.xml("DB_Loot_Cards.xml", f"root.Loot.C{card['id']}", {
            "Type": look_up(card, "type", CARD_TYPES), "Rarity": card.number("copies"), "Tier": card.number("tier"),
            "Value_Formula": card["value"], "Duration": card.number("duration"), "Icon": look_up(card, "icon", icons),
            "Title_Key": f"card_{card['name']}", "Text_Display_Key": f"card_{card['name']}_text",
            "Effect_Text_Key": f"card_foot_{card['footer']}"}, card.place)


def medal(colour, picture, stars=0):
    row = "".join(star(64 + 19 * (i - (stars - 1) / 2), 113, 10, darker(YELLOW, 0.22))
                  + star(64 + 19 * (i - (stars - 1) / 2), 113, 7, "#FFE58A") for i in range(stars))
    return (circle(64, 66, 59, darker(colour)) + circle(64, 61, 59, colour) + circle(64, 61, 50, WHITE)
            + circle(64, 61, 47, lighter(colour, 0.8)) + picture + row)


def build_achievements(out):
    rows = table("rewards/achievements.tsv")
    out.xml("ach_data.xml", "root.ACount", len(rows))
    out.picture("extracted/achievement/ach_0.png", 128, 128, medal(GREY, emoji("locked", 64, 60, 62)))
    for number, row in enumerate(rows, 1):
        tier = row.number("tier")
        if row.number("number") != number or tier not in MEDALS:
            row.fail(f"this must be number {number}, with a tier from 1 to 4")
        out.xml("ach_data.xml", f"root.A{number}", {
            "ach_type": look_up(row, "report", REPORTS), "ach_goal": row.number("goal"), "tier": tier})
        out.xml("ach_progress.xml", "root.achievements", {f"ACH_{number}": 0, f"ACH_{number}time": 0})
        out.picture(f"extracted/achievement/ach_{number}.png", 128, 128,
                    medal(MEDALS[tier], emoji(row["emoji"], 64, 60, 68, row.place), tier))
