"""Takes pictures of names written in other scripts, to be looked at: Priya in Devanagari with an emoji, Noa in Hebrew
and Layla in Arabic and Chinese, each a `drive` process with a home of her own on a device of the given kind, against
one local server. Each names herself in the story, where a name in her script alone is refused first, and the refusal is
read; Layla's Thai, which the game has no font for, is not taken, as the names panel says. Each then sees her names in
her town's top bar and her profile. Noa renames her town in the profile, types her address in her script into the
registration's box before the real one, and writes a line in Hebrew and Latin in the chat. Noa and Layla add Priya by
her friend code, she says yes to both and each finds the others in her list of friends; Noa finds Priya by the
Devanagari of her name. Layla founds an alliance with a name in Arabic and finds Noa to invite by her Hebrew, Priya
plays Picture Trail, which writes her name over her score, and finds Layla's alliance by its Arabic word.

    python3 tests/journeys/social/names.py build/release pc shots/names

The pictures go to FOLDER/DEVICE/priya, /noa and /layla; without a folder it takes none, as the tests play it (on a
PC unless a device is given). It stops at the first name that a screen shows other than as it was typed.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from played import PlayedGame  # noqa: E402

HERE = Path(__file__).resolve().parent
JOURNEYS = HERE.parent
FIRST_RUN = JOURNEYS / "first_run.drive"

# What each learner types, and what the boxes keep of it: the mayor's name takes no spaces. A name in her own script
# alone, which has no letter from A to Z, is refused first; Thai, which no font of the game draws, is not taken.
LEARNERS = {
    "priya": {"seed": 1, "mayor": "Priya प्रिया", "city": "Priya नगर 🌸", "refused": "प्रिया"},
    "noa": {"seed": 7, "mayor": "Noa נועה", "city": "Noa עיר", "refused": "נועה"},
    # As long as the boxes take: ten letters and sixteen.
    "layla": {"seed": 3, "mayor": "Layla ليلى W", "city": "Mei 美玲 🐼 Wonderw", "refused": "ليلى", "undrawn": "Layla นก"},
}
NOA_TOWN = "Tel אביב"
NOA_ADDRESS = "נועה@דוגמה.ישראל"
ALLIANCE = "نجوم Stars"


def fail(message):
    raise SystemExit(message)


def kept(typed, spaces=True):
    return typed if spaces else typed.replace(" ", "")


class Learner:
    """One game, kept running between the steps."""

    def __init__(self, build, device, url, home, seed, shots):
        shots.mkdir(parents=True, exist_ok=True)
        self.name = home.name
        taking = [] if shots != home else ["--no-shots"]
        self.game = PlayedGame([build / "drive", *taking, "--device", device, "--seed", str(seed), "--home", home,
                                "--server", url], shots)

    def play(self, script=""):
        return self.game.play(script)

    def shows(self, text, where):
        screen = self.play()
        if not screen.shows(text):
            fail(f"{self.name}: {where} does not show {text!r}, but {[shown for shown, *_ in screen.texts]}")
        return screen

    def end(self):
        status, _, errors = self.game.end("", timeout=120)
        if status:
            fail(errors[-3000:])


def story_up_to_the_names():
    """The first run's lines up to its names, without its pictures."""
    lines = FIRST_RUN.read_text().split("\n")
    end = lines.index("until tb_player_chat")
    return "\n".join(line for line in lines[:end + 1] if not line.startswith("shot"))


def story_after_the_names():
    lines = FIRST_RUN.read_text().split("\n")
    start = lines.index("tap btn_icon_center")
    names = {"Here is the key to your town, Mia": "Here is the key to your town", "Welcome home, Mia": "Welcome home",
             "Sunny Bay": "obj_context_build"}
    script = []
    for line in lines[start + 1:]:
        if line.startswith("shot"):
            continue
        for old, new in names.items():
            line = line.replace(f'"{old}"', f'"{new}"' if " " in new else new)
        script.append(line)
    return "\n".join(script)


def type_into(learner, box, text):
    learner.play(f"tap {box}\nwait 0.5\nkey backspace\n" + "key backspace\n" * 20 + f"type {text}\nwait 0.5")


def names_in_the_story(learner, typed):
    learner.play(story_up_to_the_names())
    learner.play("wait 0.5")
    if "undrawn" in typed:
        # The box says why the letters that no font draws do not stand in it.
        type_into(learner, "tb_player_chat", typed["undrawn"])
        learner.play("shot 00_undrawn_typed.png")
        learner.shows("cannot show that letter", "the names")
        texts = [text for text, *_ in learner.play().texts]
        if "Layla" not in texts:
            fail(f"the mayor's box does not hold what a font draws, Layla, alone: {texts}")
        learner.play("key enter\nwait 3.5")
    # Refused: the alert says what a name needs.
    type_into(learner, "tb_player_chat", typed["refused"])
    learner.play("shot 01_refused_typed.png\nkey enter\nwait 0.5")
    type_into(learner, "tb_player_city", typed["city"])
    learner.play("key enter\nwait 0.5\ntap btn_icon_center\nuntil p_gui_user_confirm 5\nwait 2\nshot 02_refused.png")
    learner.shows("at least two characters", "the refusal")
    learner.play("tap btn_gui_yes\ngone p_gui_user_confirm 5\nwait 1")
    type_into(learner, "tb_player_chat", typed["mayor"])
    learner.play("shot 03_mayor_typed.png\nkey enter\nwait 0.5")
    learner.shows(kept(typed["mayor"], spaces=False), "the mayor's box")
    learner.shows(typed["city"], "the town's box")
    learner.play("shot 04_names.png\ntap btn_icon_center")
    learner.play(story_after_the_names())
    learner.play("wait 2\nshot 05_town.png")
    learner.shows(kept(typed["mayor"], spaces=False), "the top bar")


def profile(learner, typed, number):
    learner.play("tap gui_playername\nuntil gui_player_profile 20\nwait 3")
    learner.play(f"shot {number:02}_profile.png")
    learner.shows(kept(typed["mayor"], spaces=False), "the profile")
    learner.shows(typed["city"], "the profile")


def close_profile(learner):
    learner.play("key back\ngone gui_player_profile 10\nwait 1")


def rename_town(noa):
    """Outside the story, the profile's names view starts with her names."""
    profile(noa, LEARNERS["noa"], 6)
    noa.play("tap 644 226\nuntil tb_player_city 10\nwait 1.5")
    type_into(noa, "tb_player_city", NOA_TOWN)
    noa.play("shot 07_rename_typed.png\nkey enter\nwait 0.5\nshot 08_rename.png\ntap btn_icon_center\nwait 2")
    noa.play("shot 09_renamed.png")
    noa.shows(NOA_TOWN, "the profile after the rename")
    LEARNERS["noa"]["city"] = NOA_TOWN
    close_profile(noa)


def register_address(noa):
    """The registration's address box draws her script before she types the real one."""
    noa.play('until obj_context_social 30\nwait 3\ntap "{chat}"\nuntil "{^register}"\nwait 2\ntap "{^register}"\n'
             'until "{register_email}"\nwait 2\ntap "{register_email}"\nuntil "{retypepassword}"\nwait 2')
    type_into(noa, "tb_player_name", NOA_ADDRESS)
    noa.play("key enter\nwait 0.5\nshot 10_address_typed.png")
    noa.shows(NOA_ADDRESS, "the address box")
    type_into(noa, "tb_player_name", "noa@example.org")
    noa.play("key enter\ntap tb_password\nwait 0.5\ntype town-and-tree-7\nkey enter\ntap tb_password_2\nwait 0.5\n"
             'type town-and-tree-7\nkey enter\nwait 0.5\ntap "{register}"\ngone tb_password 20\n'
             "until obj_context_social 30\nwait 3")


def say_hello(noa):
    """A line of the chat in her script beside Latin, with the names of its sender."""
    line = "שלום Priya! תודה"
    noa.play('until obj_context_social\nwait 3\ntap "{chat}"\nuntil tb_chat\nwait 2\ntap tb_chat\nwait 0.5\n'
             f"type {line}\nwait 0.5\nshot 11_chat_typed.png\nkey enter\nwait 0.5\ntap btn_icon_center\n"
             'until "Priya" 20\nwait 3\nshot 11_chat.png')
    noa.shows(line, "the chat")
    noa.play("key back\ngone gui_chat_controller\nwait 1")


def own_code(priya):
    priya.play('until obj_context_social\nwait 2\ntap obj_context_social\nuntil gui_social\nwait 1.5\n'
               'tap "{^friend_code}"\nuntil "{your_code}"\nwait 2')
    texts = [text for text, *_ in priya.play().texts]
    priya.play("tap btn_game_gui_close\ngone gui_social\nwait 1")
    for at, text in enumerate(texts):
        if text == "Your code" and at + 1 < len(texts):
            return texts[at + 1]
    fail(f"no friend code on Priya's screen: {texts}")


def add_by_code(learner, code, number):
    script = (HERE / "2_add_by_code.drive").read_text().replace("@CODE@", code)
    script = "\n".join(line for line in script.split("\n") if not line.startswith("shot"))
    learner.play(script)
    learner.play(f"wait 1\nshot {number:02}_asked.png")


def friends_list(learner, number, friends):
    learner.play("until obj_context_social\nwait 2\ntap obj_context_social\nuntil gui_social\nwait 1.5\n"
                 'tap "{^friend_list}"\nuntil user_profile_social_ui 20\nwait 3')
    learner.play(f"shot {number:02}_friends.png")
    for friend in friends:
        learner.shows(kept(LEARNERS[friend]["mayor"], spaces=False), "the list of friends")
    learner.play("tap btn_game_gui_close\ngone gui_social\nwait 1")


def accept_both(priya):
    priya.play("until obj_context_social\nwait 2\ntap obj_context_social\nuntil gui_social\nwait 1.5\n"
               'tap "{^notification}"\nuntil "{added_you_as_friend}" 20\nwait 2\nshot 07_requests.png')
    for friend in ("noa", "layla"):
        priya.shows(kept(LEARNERS[friend]["mayor"], spaces=False), "the news")
    priya.play("tap 1060 196\nwait 3\ntap 1060 196\nwait 3")
    priya.play("tap btn_game_gui_close\ngone gui_social\nwait 1")


def found_alliance(layla):
    """Grown from level 1 to 5 and given the price by the cheat actions her home allows, she founds it."""
    layla.play("until obj_context_alliances\nwait 2\n" + "action 106\nwait 2\n" * 4)
    for _ in range(3):
        if layla.play("wait 1").shows("Make your own account"):
            layla.play('tap "{back}"\nwait 1.5')
    layla.play('action 100\nwait 2\ntap obj_context_alliances\nuntil gui_alliance\nwait 1.5\ntap "{create}"\n'
               "until gui_alliance_create\nwait 1.5")
    type_into(layla, "tb_text_left_aligned 1", ALLIANCE)
    layla.play("key enter\nwait 0.5\nshot 08_alliance_name.png")
    layla.shows(ALLIANCE, "the alliance's name box")
    type_into(layla, "tb_text_left_aligned 2", "نقرأ كل يوم. We read every day.")
    layla.play('key enter\nwait 0.5\nshot 09_alliance_info.png\ntap "{create}"\nuntil gui_alliance_info_dialog\n'
               'wait 1\nshot 10_founded.png\ntap "{ok}"\nuntil gui_alliance_controller\nwait 2\nshot 11_alliance.png')
    layla.shows(ALLIANCE, "her alliance")
    # She looks for a mayor to invite by the Hebrew of Noa's name.
    layla.play('tap "{invite}"\nuntil tb_text_left_aligned 10\nwait 1.5')
    type_into(layla, "tb_text_left_aligned", "נועה")
    layla.play("key enter\nuntil notification_profile 10\nwait 2\nshot 12_invite_found.png")
    layla.shows(kept(LEARNERS["noa"]["mayor"], spaces=False), "the search for a mayor to invite")
    layla.play("key back\nwait 2\nkey back\nwait 2")


def search_box(learner):
    """The centre of the find button at the right end of the open search box."""
    for kind, x, y, width, height, _ in learner.play().instances:
        if kind == "tb_text_left_aligned":
            return x + width - 40, y + height // 2 + 2
    fail(f"{learner.name} has no search box")


def discover_by_name(noa):
    """She finds Priya by the Devanagari of her mayor's name."""
    noa.play('until obj_context_social\nwait 2\ntap obj_context_social\nuntil gui_social\nwait 1.5\n'
             'tap "{^discover}"\nuntil tb_text_left_aligned 20\nwait 3')
    type_into(noa, "tb_text_left_aligned", "प्रिया")
    find = search_box(noa)
    noa.play(f"shot 14_search_typed.png\ntap {find[0]} {find[1]}\nwait 4\nshot 15_found.png")
    noa.shows(kept(LEARNERS["priya"]["mayor"], spaces=False), "the search")
    noa.play("tap btn_game_gui_close\ngone gui_social\nwait 1")


def find_alliance(priya):
    """She finds Layla's alliance by its Arabic word."""
    priya.play('until "{mg_select_title}" 20\nwait 2\ntap btn_game_gui_close\ngone p_modal_gui 10\nwait 2')
    priya.play('until obj_context_alliances\nwait 2\ntap obj_context_alliances\nuntil gui_alliance\nwait 1.5\n'
               'tap "{join}"\nuntil gui_alliance_find 20\nwait 3')
    type_into(priya, "tb_text_left_aligned", ALLIANCE.split()[0])
    priya.play("key enter\nwait 4\nshot 13_alliance_found.png")
    priya.shows(ALLIANCE, "the alliance search")
    priya.play("key back\nwait 2\nkey back\nwait 2")


def picture_trail(priya):
    priya.play((JOURNEYS / "screens" / "games" / "_every_game.drive").read_text())
    script = (JOURNEYS / "month" / "games" / "04_picture_trail.drive").read_text().split("\n")
    middle = script.index("shot picture_trail_middle.png")
    priya.play("\n".join(script[:middle]).replace("shot picture_trail_", "shot 10_picture_trail_"))
    priya.play("shot 11_picture_trail_middle.png")
    upper = kept(LEARNERS["priya"]["mayor"], spaces=False).upper()
    priya.shows(upper, "Picture Trail")
    priya.play("\n".join(script[middle + 1:]).replace("shot picture_trail_", "shot 12_picture_trail_"))


def main():
    build = Path(sys.argv[1]).resolve()
    device = sys.argv[2] if len(sys.argv) > 2 else "pc"
    out = Path(sys.argv[3]).resolve() / device if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        server = subprocess.Popen([build / "local-server", "--data", work / "server"], stdout=subprocess.PIPE,
                                  text=True)
        try:
            play(build, device, server.stdout.readline().strip(), work, out)
        finally:
            server.terminate()
            server.wait()


def play(build, device, url, work, out):
    learners = {}
    for who, typed in LEARNERS.items():
        (work / who).mkdir()
        (work / who / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        learners[who] = Learner(build, device, url, work / who, typed["seed"], out / who if out else work / who)
    for who, learner in learners.items():
        names_in_the_story(learner, LEARNERS[who])
        profile(learner, LEARNERS[who], 6 if who != "noa" else 5)
        close_profile(learner)
    priya, noa, layla = learners["priya"], learners["noa"], learners["layla"]
    rename_town(noa)
    register_address(noa)
    say_hello(noa)
    code = own_code(priya)
    add_by_code(noa, code, 12)
    add_by_code(layla, code, 7)
    accept_both(priya)
    friends_list(priya, 8, ("noa", "layla"))
    friends_list(noa, 13, ("priya",))
    discover_by_name(noa)
    found_alliance(layla)
    picture_trail(priya)
    find_alliance(priya)
    for learner in learners.values():
        learner.end()


if __name__ == "__main__":
    main()
