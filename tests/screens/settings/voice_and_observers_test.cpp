/*
 * Drives the voice settings and the observers portal by taps, typed text and waits, then compares
 * the screen with the globals, the account records, the recorded speech and the local server's
 * database. Each test enters through open_from_general_tab and then waits for its own overlay. The
 * observer tests share add_by_code, which returns with its popup still open, so a caller has to
 * close that popup before it adds another code.
 */
#include "screens/settings/gui_veskaro_popup.hpp"
#include "screens/settings/gui_veskaro_portal.hpp"
#include "screens/settings/gui_voice_advance_setting.hpp"

#include "accounts/account_record.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "local_server/handlers/observers.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "player/_player.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "speech/hearing/leniency.hpp"
#include "speech/voice.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wb {
namespace {

/// Opens the settings window on its general tab and taps the button of that label.
void open_from_general_tab(Driver& drive, std::string_view label)
{
    drive.wait(1s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    drive.wait(1.2s);
    drive.tap_text(to_upper(localizedString("general")));
    drive.wait(1s);
    drive.tap_text(localizedString(label));
    drive.wait(1.5s);
}

// The pause lets the window react before the caller's next tap or check.
void tap_label(Driver& drive, std::string_view text)
{
    drive.tap_text(text);
    drive.wait(0.6s);
}

class VoiceSettings : public TownTest {};

TEST_F(VoiceSettings, TheAccentAndTheLeniencyTakeEffectAtOnceAndStay)
{
    open_from_general_tab(drive, "advance_setting");
    drive.until<gui_voice_advance_setting>();
    EXPECT_TRUE(the<gui_new_settings>().overlay_active);
    drive.shot("voice_settings.png");
    // Emptied before the taps, so that the last entry read below can only come from the choices
    // made here.
    drive.speech().spoken.clear();
    tap_label(drive, localizedString_en("en_uk_dialect"));
    tap_label(drive, localizedString("diff_strict"));
    drive.wait(1s);
    // The accent is kept with the device's accounts and the leniency with the current account, so
    // each is checked twice: in the live global and in its record.
    EXPECT_EQ(global().lang_en_country, "en-gb");
    EXPECT_EQ(device_accounts().tts_en, "en-gb");
    EXPECT_EQ(global().easy_mode, leniency::hard);
    EXPECT_EQ(current_account().settings.easy_mode, leniency::hard);
    ASSERT_FALSE(drive.speech().spoken.empty());
    EXPECT_EQ(drive.speech().spoken.back().language, "en-gb");

    // Looks the button up anew on each call and passes over one that is imploding, so that the
    // second tap meets the live button and not one on its way out.
    const auto page_button = [] {
        for (btn_parent* button : all<btn_parent>())
            if (button->_target_event == gui_voice_advance_setting::build_page && !button->is_imploding) return button;
        // The cast gives both returns one type; a bare nullptr would clash with btn_parent* when
        // the lambda's return type is deduced.
        return static_cast<btn_parent*>(nullptr);
    };
    drive.tap(Ref<>(page_button()));
    drive.wait(1s);
    EXPECT_FALSE(the<gui_voice_advance_setting>().draw_modes);
    drive.shot("voice_settings_info.png");
    drive.tap(Ref<>(page_button()));
    drive.wait(1s);
    EXPECT_TRUE(the<gui_voice_advance_setting>().draw_modes);
    // Back closes only the overlay. The settings window stays beneath it and must have its
    // overlay_active flag cleared.
    drive.key(Key::back);
    drive.gone<gui_voice_advance_setting>();
    EXPECT_FALSE(the<gui_new_settings>().overlay_active);

    // From here on the values must come from what was saved, not from what the taps left in
    // memory.
    drive.restart();
    reach_town(drive);
    drive.wait(2s);
    EXPECT_EQ(global().easy_mode, leniency::hard);
    // Shows that the restored level also governs marking: a score of 0.9 does not pass at hard.
    EXPECT_FALSE(score_passes(0.9, global().easy_mode));
    drive.speech().spoken.clear();
    forceVoice("cat");
    drive.step();
    ASSERT_FALSE(drive.speech().spoken.empty());
    EXPECT_EQ(drive.speech().spoken.back().language, "en-gb");

    // The next game speaks its words in the accent picked.
    drive.speech().spoken.clear();
    drive.run_script("action 33");
    drive.until<btn_mg6_play_audio>(10s);
    drive.wait(1s);
    drive.tap<btn_mg6_play_audio>();
    drive.wait(2s);
    ASSERT_FALSE(drive.speech().spoken.empty()) << "the word is spoken";
    EXPECT_EQ(drive.speech().spoken.back().language, "en-gb");
}

class Observers : public OnlineTownTest {
protected:
    // Replaces the code in the box, confirms it with Enter and taps the portal's add button. A
    // match, an unknown code, an empty one and a missing connection all end in a
    // gui_veskaro_popup, so waiting for that one type serves every caller.
    void add_by_code(std::string_view code)
    {
        drive.tap<tb_player_name>();
        drive.wait(0.3s);
        // Clears what an earlier attempt left, or "nobody" followed by "t&ch=42" could be sent as
        // one code. The length is read once, before the first backspace shortens the text.
        for (int left = static_cast<int>(the<tb_player_name>().text.size()); left > 0; --left)
            drive.key(Key::backspace);
        drive.type(code);
        drive.key(Key::enter);
        drive.wait(0.5s);
        drive.tap(Ref<>(add_button()));
        drive.until<gui_veskaro_popup>();
        drive.wait(1.5s);
    }

    // Finds the button by what it triggers, not by its label: its target must include the open
    // portal and its event must be add. The portal has to exist before this is called.
    btn_parent* add_button()
    {
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.includes(the<gui_veskaro_portal>()) && button->_target_event == gui_veskaro_portal::add)
                return button;
        return nullptr;
    }
};

TEST_F(Observers, ATeacherAskedByHerCodeAcceptsAndTheLearnerIsTold)
{
    local::make_observer(server.db(), "T&CH=42", "Ms Rivera", "Teacher");
    open_from_general_tab(drive, "veskaro_portal");
    drive.until<gui_veskaro_portal>();
    drive.wait(1s);
    drive.shot("observers_empty.png");

    add_by_code("nobody");
    EXPECT_TRUE(drive.shows(localizedString("veskaro_not_found")));
    drive.shot("observers_not_found.png");
    tap_label(drive, localizedString("close"));
    drive.gone<gui_veskaro_popup>();

    // The stored code is in capitals, so a match here shows that case is ignored. The ampersand
    // and equals sign would break up a form-encoded request if they were sent unescaped.
    add_by_code("t&ch=42");
    EXPECT_TRUE(drive.shows("Ms Rivera"));
    drive.shot("observers_confirm.png");
    tap_label(drive, localizedString("yes"));
    drive.gone<gui_veskaro_popup>();
    drive.until([this] { return the<gui_veskaro_portal>().observer_number == 1; }, "the teacher in the list");
    drive.wait(1s);
    drive.shot("observers_pending.png");
    // The teacher already counts in observer_number, but stays unmonitored while her request is
    // unanswered.
    EXPECT_FALSE(the<gui_veskaro_portal>().parents_list.at(0).isMonitored);

    // Asked again, in other letters, she is known without a request.
    const int checks = requests_to("setTeacherCode.php");
    add_by_code("T&CH=42");
    EXPECT_TRUE(drive.shows(localizedString("observer_exist_pending")));
    EXPECT_EQ(requests_to("setTeacherCode.php"), checks);
    tap_label(drive, localizedString("ok"));
    drive.gone<gui_veskaro_popup>();
    drive.tap<btn_settings_close>();
    drive.gone<gui_veskaro_portal>();
    drive.key(Key::back);
    drive.gone<gui_new_settings>();

    ASSERT_NE(local::answer_observer_request(server.db(), "T&CH=42", the<_player>().iUID, true), 0);
    // The answer has just added the newest inbox row, and that id completes the notification's
    // name: id 5 would be tapped as "veskaro5".
    const auto message = server.db().value("SELECT MAX(id) FROM inbox", {}, 0).get<std::int64_t>();
    tap_notification(drive, "veskaro" + std::to_string(message), 60s);
    drive.until<gui_veskaro_popup>();
    drive.until_text(localizedString("monitor_request_accepted"), 10s);
    drive.wait(1s);
    drive.shot("observers_accepted.png");
    EXPECT_TRUE(drive.shows("Ms Rivera"));
    tap_label(drive, localizedString("ok"));
    drive.gone<gui_veskaro_popup>();
    EXPECT_EQ(server.db().value("SELECT status FROM inbox WHERE type = 8", {}, 0), 2);

    // Her portal counts the games she played, not the placement game's stars.
    const std::int64_t learner = the<_player>().iUID;
    // With older scores gone, the report rests on three rows: game 0 with 3, and game 1 with 120
    // and 80. Leaving out game 0 gives two games and a best score of 120.
    server.db().run("DELETE FROM scores WHERE user_id = ?", {learner});
    server.db().run("INSERT INTO scores VALUES (?, 0, 3, 1), (?, 1, 120, 2), (?, 1, 80, 3)",
                    {learner, learner, learner});
    const std::vector<std::string> report = local::observer_report(server.db(), "T&CH=42");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_THAT(report[0], testing::EndsWith("2 games played, best score 120")) << report[0];
}

TEST_F(Observers, ALinkTheServerRefusesIsToldAndOfflineTheCheckIsNotMade)
{
    local::make_observer(server.db(), "PARENT1", "Mum", "Parent");
    open_from_general_tab(drive, "veskaro_portal");
    drive.until<gui_veskaro_portal>();
    drive.wait(1s);
    add_by_code("PARENT1");
    // Set only once the confirmation is open, so that the request behind "yes" is refused and not
    // the lookup before it. The reply is valid JSON, so the failure lies in its content, not in
    // the connection.
    server.misbehave("setTeacherCode.php", {.reply = R"({"rtype":152,"bdone":0})"});
    tap_label(drive, localizedString("yes"));
    drive.until_text(localizedString("observer_link_failed"), 5s);
    drive.wait(1s);
    drive.shot("observers_refused.png");
    tap_label(drive, localizedString("ok"));
    drive.gone<gui_veskaro_popup>();
    EXPECT_EQ(the<gui_veskaro_portal>().observer_number, 0);

    // The server knows this code, as the first attempt showed, so the different popup is due to
    // the connection alone.
    drive.set_online(false);
    add_by_code("PARENT1");
    EXPECT_TRUE(drive.shows(localizedString("device_offline")));
}

TEST_F(Observers, AnEmptyCodeIsRefusedWithoutAskingTheServer)
{
    open_from_general_tab(drive, "veskaro_portal");
    drive.until<gui_veskaro_portal>();
    drive.wait(1s);
    // Blanks alone count as an empty code. The quotes in the failure text tell the two cases
    // apart.
    for (const std::string_view code : {"", "   "}) {
        add_by_code(code);
        EXPECT_TRUE(drive.shows(localizedString("veskaro_type_code"))) << '"' << code << '"';
        tap_label(drive, localizedString("ok"));
        drive.gone<gui_veskaro_popup>();
    }
    EXPECT_EQ(requests_to("setTeacherCode.php"), 0);
}

} // namespace
} // namespace wb
