"""Takes a screenshot of each step of an alliance played whole by three learners, to be looked at: Leo, Mia and Sam,
each a `drive` process of her own on a device of the given kind, against one local server, all three running at once.
Leo founds a private alliance and invites Mia, whom he finds by her name; she says yes from the town's notification.
Sam asks to join while Leo reads the news, where the request comes in at his next poll, and Leo lets him in. Mia
gives cash and stars and sees the mission they count for; Leo and Mia make accounts and talk in the alliance's chat.
With Mia's window open, Leo leaves: she hears that she leads it, and her window is a founder's; Sam, opening his,
sees who leads it now. With a language, "es" or "hi", all three pick it in their settings first.

    python3 tests/journeys/alliance/whole.py BUILD_DIR pc|phone SHOTS_DIR [es|hi]

The pictures go to SHOTS_DIR/LANGUAGE/DEVICE/leo, mia and sam ("en" without a language).
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "social"))
from screens import HERE, NEWCOMER, POLL, Learner, speak  # noqa: E402

build, device, out = Path(sys.argv[1]).resolve(), sys.argv[2], Path(sys.argv[3]).resolve()
language = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "en" else None
out = out / (language or "en") / device
work = Path(tempfile.mkdtemp())
server = subprocess.Popen([build / "local-server", "--data", work / "server"], stdout=subprocess.PIPE, text=True)


def name_of(learner):
    """The mayor's name on her HUD panel."""
    screen = learner.play()
    texts = [t for t in screen.texts if 110 < t[1] < 320 and 45 < t[2] < 75]
    return texts[0][0]


def row_buttons(learner, row_kind):
    """The rows of the kind, and the centres of the icon buttons on screen, left to right."""
    screen = learner.play()
    rows = [(x, y, w, h) for k, x, y, w, h, _ in screen.instances if k == row_kind]
    buttons = sorted((x + w // 2, y + h // 2) for k, x, y, w, h, _ in screen.instances if k == "btn_icon_center")
    return rows, buttons


try:
    url = server.stdout.readline().strip()
    names = {}
    learners = {}
    for who, seed in (("leo", 1), ("mia", 7), ("sam", 13)):
        (work / who).mkdir()
        subprocess.run([build / "drive", "--device", device, "--no-shots", "--seed", str(seed), "--home",
                        work / who, "--server", url, NEWCOMER], cwd=work, check=True, capture_output=True)
        (work / who / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        learners[who] = Learner(build, device, url, work / who, seed, out / who)
    leo, mia, sam = learners["leo"], learners["mia"], learners["sam"]
    for learner in learners.values():
        learner.play("until obj_context_alliances 60\nwait 2")
        if language:
            speak(learner, language)
    for who, learner in learners.items():
        names[who] = name_of(learner)

    # Leo founds a private alliance.
    leo.play("action 106\nwait 2\naction 106\nwait 2\naction 106\nuntil \"{reg_reminder_txt}\"\nwait 1\n"
             "tap \"{back}\"\nwait 1.5\naction 100\nwait 2\ntap obj_context_alliances\nuntil gui_alliance\nwait 1.5\n"
             "shot 01_entry.png\ntap \"{create}\"\nuntil gui_alliance_create\nwait 1.5\ntap tb_text_left_aligned 1\n"
             "wait 0.3\ntype Owl Club\nkey enter\nwait 0.5\ntap tb_text_left_aligned 2\nwait 0.3\n"
             "type We read every day.\nkey enter\nwait 0.5\ntap btn_checkbox\nwait 0.5\nshot 02_create_filled.png\n"
             "tap \"{create}\"\nuntil gui_alliance_info_dialog\nwait 1\nshot 03_founded.png\ntap \"{ok}\"\n"
             "until gui_alliance_controller\nwait 2\nshot 04_alliance.png")

    # Leo invites Mia by her name.
    leo.play("tap \"{invite}\"\nuntil tb_text_left_aligned 10\nwait 1.5\nshot 05_invite_panel.png\n"
             "tap tb_text_left_aligned\nwait 0.3\ntype " + names["mia"] + "\nkey enter\nuntil notification_profile 10\n"
             "wait 2\nshot 06_found_mia.png")
    rows, buttons = row_buttons(leo, "notification_profile")
    row = rows[0]
    invite = [b for b in buttons if row[1] <= b[1] <= row[1] + row[3]][-1]
    leo.play(f"tap {invite[0]} {invite[1]}\nuntil gui_alliance_info_dialog 10\nwait 1\nshot 07_invited.png\n"
             "tap \"{back}\"\ngone gui_alliance_info_dialog\nwait 1")

    # Mia takes it from the town's notification.
    mia.tap_notification("alliance_invi", "alliance_invitation", "01_invitation")
    mia.play("wait 1\nshot 01b_invitation.png")
    rows, buttons = row_buttons(mia, "alliance_invitation")
    mia.play(f"tap {buttons[0][0]} {buttons[0][1]}\nuntil gui_alliance_info_dialog 15\nwait 1\nshot 02_joined.png\n"
             "tap 640 480\ngone gui_alliance_info_dialog\nwait 1")

    # Leo goes to his news; Sam asks to join meanwhile.
    leo.play("tap \"{back}\"\nwait 2\nshot 08_news_before.png")
    sam.play("tap obj_context_alliances\nuntil gui_alliance\nwait 1.5\ntap \"{join}\"\n"
             "until gui_alliance_list_element\nwait 1.5\ntap gui_alliance_list_element\nwait 0.5\nshot 01_found.png\n"
             "tap \"{join}\"\nuntil gui_alliance_info_dialog 10\nwait 1\nshot 02_asked.png\ntap \"{ok}\"\nwait 1\n"
             "key back\nwait 2")
    leo.play(POLL + "\nwait 2\nshot 09_news_request.png")
    rows, buttons = row_buttons(leo, "notification_profile")
    request = [b for b in buttons if rows[0][1] <= b[1] <= rows[0][1] + rows[0][3]]
    leo.play(f"tap {request[0][0]} {request[0][1]}\nwait 3\nshot 10_news_after.png\n"
             "tap btn_alliance_list_menu 1\nwait 2.5\nshot 11_members.png")
    sam.play("until gui_alliance_info_dialog 70\nwait 1\nshot 03_accepted.png\ntap \"{ok}\"\nwait 1")

    # Mia donates cash and stars, and looks at the missions.
    mia.play("action 100\nwait 1\naction 104\nwait 1\ntap obj_context_alliances\nuntil gui_alliance_controller\nwait 2\ntap \"{^donation}\"\nwait 3\nshot 03_donations.png")
    mia.play("tap \"{donate}\"\nwait 3\nshot 04_donated.png")
    mia.play("tap \"{^alliance}\"\nwait 3\nshot 05_missions.png")

    # Leo and Mia make accounts and talk in the alliance's chat.
    for who, learner in (("leo", leo), ("mia", mia)):
        learner.play("key back\ngone gui_alliance_controller 10\nwait 1.5")
        learner.script(HERE / "6_register.drive", email=f"{who}@example.org")
    leo.play('tap "{chat}"\nuntil tb_chat\nwait 2\ntap "{^alliance}"\nwait 3\ntap tb_chat\nwait 0.5\n'
             "type Hello Owls! Let us read.\nkey enter\nwait 0.5")
    send = leo.buttons()[0]
    leo.play(f'tap {send[0]} {send[1]}\nuntil "Let us read" 20\nwait 3\nshot 12_alliance_chat.png\nkey back\n'
             "gone gui_chat_controller\nwait 1")
    mia.play('tap "{chat}"\nuntil tb_chat\nwait 2\ntap "{^alliance}"\nuntil "Let us read" 20\nwait 3\n'
             "shot 06_alliance_chat.png\nkey back\ngone gui_chat_controller\nwait 1")

    # Mia keeps her window open; Leo leaves, and she leads it.
    mia.play("tap obj_context_alliances\nuntil gui_alliance_controller\nwait 2\nshot 07_member_window.png")
    leo.play("tap obj_context_alliances\nuntil gui_alliance_controller\nwait 2\ntap \"{^members}\"\n"
             "until alliance_profile\nwait 1.5")
    first = [(x + w // 2, y + h // 2) for k, x, y, w, h, _ in leo.play().instances if k == "alliance_profile"][0]
    leo.play(f"tap {first[0] - 150} {first[1]}\nwait 1.5\nshot 13_own_card.png")
    leo.play("tap \"{leave_alliance}\"\nuntil gui_alliance_info_dialog\nwait 1.5\nshot 14_leave_asked.png\ntap \"{yes}\"\n"
             "wait 2\nshot 15_left.png\ntap \"{ok}\"\ngone gui_alliance_controller\nwait 2\nshot 16_town.png")
    mia.play("until gui_alliance_info_dialog 70\nwait 1.5\nshot 08_leader.png\ntap \"{ok}\"\nwait 3\n"
             "shot 09_heir_window.png\ntap \"{^members}\"\nwait 3\nshot 10_heir_members.png\n"
             "tap btn_alliance_list_menu 2\nwait 3\nshot 11_heir_news.png")
    # Sam, whom nobody told, sees who leads it as his window opens.
    sam.play(POLL + "\nwait 1\ntap obj_context_alliances\nuntil gui_alliance_controller\nwait 2\n"
             "shot 04_after_heir.png")
    for learner in learners.values():
        learner.end()
    print(out)
finally:
    server.kill()
    shutil.rmtree(work, ignore_errors=True)
