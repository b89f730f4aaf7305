"""DB_XP.xml: how much experience each level takes, and the title that goes with it."""

LAST_LEVEL = 100
LEVELS_PER_RANK = 9


def needed(level):
    """The first levels come within a few games; later ones grow steadily, in round numbers."""
    steps = level - 1
    return round(100 + 50 * steps + 2 * steps * steps, -1)


def build(out):
    total = 0
    for level in range(1, LAST_LEVEL + 1):
        rank = max(1, level // LEVELS_PER_RANK)
        out.xml("DB_XP.xml", f"root.R{level}", {"Exp_Points_Total": total, "Exp_Points_Needed": needed(level),
                                                "Exp_Name": f"kRankName{rank}", "Exp_Desc": f"kRankDesc{rank}"})
        total += needed(level)
