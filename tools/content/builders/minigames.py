"""The minigame catalogue with its icons and pictures, and the templates of the learner's files for each game."""
from output import run_tool
from svg import WHITE, circle, darker, ellipse, emoji, gradient, lighter, slab, star
from builders.texts import rows_by_key
from tables import table

CATALOGUE = "extracted/select/mg_select_data.xml"
GOOD_PLAY_PERCENT = 60
FIRST_ACTION = 27
LEVELS_WITH_KEYS = 5


def build(out):
    games = table("minigames/catalogue.tsv")
    # The catalogue keeps the English name, for the analytics and the tests; the selection shows the learner's own.
    names = rows_by_key("en", ["key", "text"])
    orders = write_levels(out, sorted(game["number"] for game in games))
    out.xml(CATALOGUE, "root.Games", {"GameCount": len(games), "unlock_value": GOOD_PLAY_PERCENT})
    for entry, game in enumerate(games, 1):
        number = game["number"]
        keys = [(["0"] + order)[order.index(number)] for order in orders[:LEVELS_WITH_KEYS]]
        name = names.get(f"mg_name_{number}")
        if name is None:
            game.fail(f'game {number} has no name: add "mg_name_{number}" to content/texts/en')
        out.xml(CATALOGUE, f"root.Games.A{entry}", {"mg_index": number, "game_name": name["text"],
                "mg_key_index": "-".join(keys), "action_id": FIRST_ACTION + game.number("number")})
        draw_pictures(out, game)
    for number in range(len(games) + 1):
        write_templates(out, number)


def write_levels(out, numbers):
    orders = []
    for level in table("minigames/levels.tsv"):
        order = level.list("order")
        if sorted(order) != numbers:
            level.fail("the order must name every game once")
        if len(orders) >= LEVELS_WITH_KEYS and order != orders[-1]:
            level.fail("the order must be that of the level before")
        orders.append(order)
        for name, value in (("display_number", level.number("shown")), ("eval_unlock", level.number("opened")),
                            ("unlock_order", "-".join(order))):
            out.xml(CATALOGUE, f"root.Games.{name}.{level['level']}", value)
    return orders


def draw_pictures(out, game):
    colour, stem = game["colour"], f"extracted/select/MG{game['number']}"
    out.picture(f"{stem}_ico.png", 150, 150, slab(150, 150, colour, 36) + circle(75, 69, 56, WHITE, opacity=0.75)
                + emoji(game["icon"], 75, 69, 84, game.place))
    left, middle, right = game.list("picture")
    scene = (gradient(0, 0, 420, 256, lighter(colour, 0.75), lighter(colour, 0.35))
             + ellipse(210, 290, 330, 90, colour) + ellipse(210, 218, 74, 12, darker(colour), opacity=0.6)
             + "".join(star(x, y, size, WHITE) for x, y, size in ((46, 44, 12), (104, 74, 7), (330, 36, 8), (378, 70, 13)))
             + emoji(left, 76, 168, 88, game.place) + emoji(right, 344, 168, 88, game.place)
             + emoji(middle, 210, 128, 170, game.place))
    out.picture(f"{stem}_screen.jpg", 420, 256, scene)


def write_templates(out, number):
    played = {"times_played": 0, "time_total": 0, "last_10_sessions": ""}
    out.xml(f"player_mg{number}.xml", "root.objects", {"current_difficulty": 1, "total_time_mg_played": 0, "list": ""}
            | {f"diff_{difficulty}": played for difficulty in range(1, 6)})
    out.xml("mg_analytics_cache.xml", f"root.data.mg_{number}",
            {"session_time_data_string": "", "times_played_data_string": ""})
