"""Takes a screenshot of every social screen and popup that the social journeys leave out, to be looked at: Leo and Mia,
each a `drive` process on a device of the given kind, against one local server. Mia explores the towns, visits Leo's,
opens his profile and asks to be his friend; Leo's town hears of the visit, the follow and the request, and he says
yes; Mia hears the answer, looks through her lists, asks and takes back a removal, and shares her code. Leo opens the
friend-code window, the rating and the switch to English. Both make accounts; Mia founds an alliance and invites Leo,
who joins, and they talk in the alliance's chat, where Mia opens Leo's card. The back key closes each popup. With a
language, "es", "my" or "hi", both pick it in their settings once they stand in their towns, and Leo turns the switch to
English down; the steps tap texts by their keys.

    python3 tests/journeys/social/screens.py build/release phone shots/screens [LANGUAGE]

The pictures go to FOLDER/DEVICE/leo and FOLDER/DEVICE/mia, or below FOLDER/LANGUAGE/DEVICE with a language. The social
journey (play.sh) and the inbox journey (inbox_test.py) take the rest, with DEVICE set.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from played import PlayedGame  # noqa: E402

HERE = Path(__file__).resolve().parent
NEWCOMER = HERE.parent / "alliance" / "1_newcomer.drive"
POLL = "wait 31\nwait 2"
# The settings list each language by its own name.
LANGUAGES = {"es": "Español", "my": "မြန်မာ", "hi": "हिन्दी"}
# Six flags stand on a page; Hindi stands on the second.
PAGE = {"es": "", "my": "", "hi": "wheel -1\nwait 1\n"}


def fail(message):
    raise SystemExit(message)


class Learner:
    """One game, kept running between the steps."""

    def __init__(self, build, device, url, home, seed, shots):
        shots.mkdir(parents=True, exist_ok=True)
        self.game = PlayedGame([build / "drive", "--device", device, "--seed", str(seed), "--home", home, "--server",
                                url], shots)

    def play(self, script=""):
        return self.game.play(script)

    def script(self, path, **fills):
        text = path.read_text()
        for name, value in fills.items():
            text = text.replace(f"@{name.upper()}@", value)
        return self.play(text)

    def notification(self, key, polls=3):
        """Waits a poll or two for the notification and gives its place once it has slid in."""
        for _ in range(polls):
            if self.play(POLL).notification(key):
                return self.play("wait 1.5").notification(key)
        fail(f"no notification {key} among {self.play().notifications()}")

    def tap_notification(self, key, shown, shot):
        """Taps it and waits for what it shows: a type, or a text in quotes."""
        point = self.notification(key)
        return self.play(f"tap {point[0]} {point[1]}\nuntil {shown} 20\nwait 3\nshot {shot}.png")

    def buttons(self, kind="btn_icon_center"):
        """The centres of the instances of the type, left to right."""
        screen = self.play()
        return sorted((x + width // 2, y + height // 2) for name, x, y, width, height, _ in screen.instances
                      if name == kind)

    def take_cards(self):
        for _ in range(12):
            if not self.play("wait 0.5").has("gui_card_reward"):
                return
            self.play("tap 640 360\nwait 2.2")
        fail("the cards stay")

    def end(self):
        status, _, errors = self.game.end("", timeout=120)
        if status:
            fail(errors[-3000:])


def user_id(home):
    return re.search(r"<user_id>([1-9]\d*)</user_id>", (home / "accounts.xml").read_text())[1]


def explore_and_ask(mia):
    mia.play('until obj_context_alliances 60\nwait 2\ntap "{explore}"\nuntil btn_explore_visit 20\nwait 3\n'
             "shot 01_explore.png")
    mia.play('tap "{visit_town}"\nuntil obj_context_likecity 30\nwait 4\nshot 02_visiting.png')
    mia.play("tap gui_playername\nuntil gui_player_profile 20\nwait 3\nshot 03_his_profile.png\nkey back\n"
             "gone gui_player_profile\nwait 1")
    mia.play("action 125\nuntil gui_friend_req_popup 20\nwait 2\nshot 04_request_sent.png\nkey back\n"
             "gone gui_friend_req_popup\nwait 1")
    mia.play("tap obj_context_gohome\nuntil p_gui_user_confirm\nwait 1.5\ntap btn_gui_yes\nuntil obj_context_social 30\n"
             "wait 3")


def hear_and_answer(leo):
    leo.play("until obj_context_alliances 60\nwait 2")
    leo.tap_notification("newvisitor", 'gui_social_popup', "01_new_visitor")
    leo.play("key back\ngone gui_social_popup\nwait 1")
    leo.tap_notification("newfollower", 'gui_social_popup', "02_new_follower")
    leo.play("key back\ngone gui_social_popup\nwait 1")
    leo.tap_notification("newfrreq", 'gui_social_popup', "03_friend_request")
    accept = leo.buttons()[0]
    leo.play(f"tap {accept[0]} {accept[1]}\ngone gui_social_popup\nwait 1")


def lists_and_sharing(mia):
    mia.tap_notification("friendreqaccepted", '"{friend_accepted}"', "05_answer")
    mia.play("key back\ngone gui_social_popup\nwait 1")
    mia.play("tap obj_context_social\nuntil user_profile_social_ui 20\nwait 2\nshot 06_friends.png")
    for number, tab in enumerate(("following", "followers", "visitors"), 7):
        mia.play(f'tap "{{{tab}}}"\nwait 3\nshot {number:02}_{tab}.png')
    mia.play('tap "{friends}"\nuntil user_profile_social_ui 20\nwait 2')
    remove = mia.buttons()[-1]
    mia.play(f'tap {remove[0]} {remove[1]}\nuntil "{{remove_friend_q}}" 10\nwait 1.5\nshot 10_remove_question.png\n'
             "key back\ngone popup_screen\nwait 1")
    mia.play('tap "{^friend_code}"\nuntil "{your_code}"\nwait 2\nshot 11_own_code.png')
    share = mia.buttons()[-1]
    mia.play(f"tap {share[0]} {share[1]}\nuntil gui_share_friend_code\nwait 2\nshot 12_share_code.png")
    # The share's own buttons stand in a row across its middle, in front of the hub's.
    for number, (x, y) in enumerate((point for point in mia.buttons() if 330 < point[1] < 410), 13):
        mia.play(f"tap {x} {y}\nwait 2\nshot {number}_shared.png")
        if mia.play().has("p_gui_user_confirm"):
            mia.play("tap btn_gui_yes\ngone p_gui_user_confirm\nwait 1")
    mia.play("key back\ngone gui_share_friend_code\nwait 1\nshot 16_share_closed.png\nkey back\ngone gui_social\n"
             "wait 1")


def speak(learner, language):
    learner.play('until btn_open_settings 60\nwait 1\ntap btn_open_settings\nuntil "{^general}"\nwait 1.2\n'
                 f'tap "{{^general}}"\nwait 1\n{PAGE[language]}tap "{LANGUAGES[language]}"\ngone gui_new_settings 5\nwait 1.5')


def popups_of_the_town(leo, language):
    leo.play("action 80 -1\nuntil gui_friend_code 20\nwait 3\nshot 04_friend_code_window.png\nkey back\n"
             "gone gui_friend_code\nwait 1")
    # Asked again later, the rating deals its cards all the same.
    leo.play("action 79\nuntil gui_rate_popup 20\nwait 3\nshot 05_rating.png\nkey back\ngone gui_rate_popup\nwait 1")
    leo.take_cards()
    leo.play("action 94 3\nuntil btn_gui_yes 20\nwait 2\nshot 06_switch_to_english.png\ntap btn_gui_yes\nwait 3")
    leo.take_cards()
    # The switch has no way to say no: away from English, he picks his language again.
    if language:
        speak(leo, language)


def alliance_chat(leo, mia):
    # A guest founds it, as the reminder of an account comes to guests only; then both make accounts to chat.
    mia.script(HERE / "13_found.drive")
    mia.play("key back\nwait 2")
    for who, learner in (("leo", leo), ("mia", mia)):
        learner.script(HERE / "6_register.drive", email=f"{who}@example.org")
    # She leads it all the same; Leo is her friend by now, so Discover has no button to add him: the invitation is the
    # last of his buttons.
    mia.play('tap obj_context_social\nuntil gui_social\nwait 1.5\ntap "{^discover}"\nuntil user_profile_social_ui 20\n'
             "wait 3")
    invite = mia.buttons()[-1]
    mia.play(f'tap {invite[0]} {invite[1]}\nuntil gui_alliance_info_dialog 15\nwait 1\nshot 17_invited.png\n'
             'tap "{back}"\ngone gui_alliance_info_dialog\nwait 1\nkey back\ngone gui_social\nwait 1')
    leo.tap_notification("alliance_invi", '"Owl Club"', "07_invitation")
    accept = leo.buttons()[0]
    leo.play(f'tap {accept[0]} {accept[1]}\nuntil gui_alliance_info_dialog 15\nwait 1\nshot 07_joined.png\n'
             'tap "{ok}"\n'
             "gone gui_alliance_info_dialog\nwait 1")
    leo.play('tap "{chat}"\nuntil tb_chat\nwait 2\ntap "{^alliance}"\nwait 3\ntap tb_chat\nwait 0.5\n'
             "type Hello Owls! I am new here.\nkey enter\nwait 0.5")
    send = leo.buttons()[0]
    leo.play(f'tap {send[0]} {send[1]}\nuntil "I am new here" 20\nwait 3\nshot 08_alliance_chat.png\nkey back\n'
             "gone gui_chat_controller\nwait 1")
    mia.play('tap "{chat}"\nuntil tb_chat\nwait 2\ntap "{^alliance}"\nuntil "I am new here" 20\nwait 3\ntap 80 180\n'
             "wait 3\nshot 18_alliance_card.png\nkey back\ngone gui_chat_controller\nwait 1")


def main():
    build, device, out = Path(sys.argv[1]).resolve(), sys.argv[2], Path(sys.argv[3]).resolve()
    language = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "en" else None
    out = (out / language if language else out) / device
    work = Path(tempfile.mkdtemp())
    server = subprocess.Popen([build / "local-server", "--data", work / "server"], stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        for who, seed in (("leo", 1), ("mia", 7)):
            (work / who).mkdir()
            subprocess.run([build / "drive", "--device", device, "--no-shots", "--seed", str(seed), "--home",
                            work / who, "--server", url, NEWCOMER], cwd=work, check=True, capture_output=True)
        (work / "mia" / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        leo = Learner(build, device, url, work / "leo", 1, out / "leo")
        mia = Learner(build, device, url, work / "mia", 7, out / "mia")
        for learner in (leo, mia) if language else ():
            speak(learner, language)
        explore_and_ask(mia)
        hear_and_answer(leo)
        lists_and_sharing(mia)
        popups_of_the_town(leo, language)
        alliance_chat(leo, mia)
        leo.end()
        mia.end()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
