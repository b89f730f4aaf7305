/*
 * Opens the developer tools from the town by their context actions and checks what each shows,
 * changes and stores. The fixture turns on the Cheat switch and restarts before a test body runs,
 * so the actions start from a town that has read it. Tests then drive a tool by taps or by sending
 * its window events directly, and read the window's fields for the outcome. The recycler test also
 * reads the saved module file, and the formula test edits the loaded card table to see bad
 * formulas refused.
 */
#include "data/_meta.hpp"
#include "drive/virtual_speech.hpp"
#include "learning/module_file.hpp"
#include "learning/question_module.hpp"
#include "platform/files.hpp"
#include "platform/speech/synthesiser.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "screens/debug/cheat_actions.hpp"
#include "screens/debug/cheat_buttons.hpp"
#include "screens/debug/formula_checker.hpp"
#include "screens/debug/image_tester.hpp"
#include "screens/debug/recycler_tester.hpp"
#include "screens/debug/speech_test.hpp"
#include "screens/debug/super_code.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "support/learner.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/lists/text_lists.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

class DeveloperTools : public TownTest {
protected:
    DeveloperTools()
    {
        files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nCheat=1\n");
        drive.restart();
        reach_town(drive);
        drive.wait(2s);
    }

    // Starts a tool through the driver's script, whose own wait gives the action time to take
    // effect before the caller looks for the window.
    void run(ContextAction<> action) { drive.run_script(fmt::format("action {}\nwait 1", action.number)); }

    /// The tool's window stands over the town: a tap beside its face reaches nothing below, the back key closes it,
    /// and the town's row comes back.
    template <class Window>
    void holds_the_town(ContextAction<> action, bool hides_notifications = false)
    {
        // Several windows go through this one helper, so a failure has to name the window it
        // happened in.
        SCOPED_TRACE(type_of<Window>().name);
        run(action);
        drive.until<Window>();
        drive.wait(1s);
        if (hides_notifications) {
            // Holds for hidden buttons and also when there are no buttons at all.
            EXPECT_TRUE(std::ranges::none_of(all<p_notification_button>(), [](const Object* b) { return b->visible; }));
        }
        drive.tap(Vec2{150, 60}); // the learner's panel, which opens her profile
        // Gives a profile opened by a stray tap time to appear; checking at once could pass too
        // early.
        drive.wait(1.5s);
        EXPECT_FALSE(exists<gui_player_profile>()) << "the tap went through the window";
        drive.key(Key::back);
        drive.gone<Window>(3s);
        drive.until([] { return exists<obj_context_debug>(); }, "the town's row", 5s);
        drive.wait(1s);
    }
};

TEST_F(DeveloperTools, ARecordComesBackAfterItsLevelsRestOrIsLearned)
{
    const std::int64_t stamp = 1'700'000'000;
    EXPECT_EQ(next_time_to_be_served(0, stamp), next_time_to_be_served(1, stamp)) << "no rest below level 2";
    EXPECT_EQ(next_time_to_be_served(8, stamp), "word learned");
    // Compares a rest without spelling out the text format: level 0 has no rest, so level 5 at
    // 1,700,000,000 must give the same time as level 0 at 1,701,382,400, which is 16 days of
    // 86,400 seconds later.
    EXPECT_EQ(next_time_to_be_served(5, stamp), next_time_to_be_served(0, stamp + 16 * 86400));
}

TEST_F(DeveloperTools, TheRecyclerTesterServesMarksAndSavesTheLearnersWords)
{
    run(context_action::recycler_tester);
    QR_system_tester& tester = *drive.until<QR_system_tester>();
    EXPECT_EQ(scp_qr_tester_get_old_save_files_list(), std::vector<std::string>{"none"});
    // No module has been chosen yet, so this first attempt must end in the error dialog; the
    // second, after both fields are filled in, starts the test.
    tester.user_event(QR_system_tester::initialise);
    drive.until<p_gui_user_confirm>();
    drive.wait(1.5s);
    drive.shot("recycler_tester_error.png");
    EXPECT_TRUE(drive.shows("Please select minigame DB file from dropdown menu"));
    drive.tap<btn_gui_yes>();
    drive.gone<p_gui_user_confirm>();

    tester.dropdown_qr_module_number->text = "1";
    tester.tb_number_of_words_to_return->text = "3";
    tester.user_event(QR_system_tester::initialise);
    drive.until([&] { return tester.state == QR_system_tester::State::testing; }, "the test");
    EXPECT_EQ(tester.mg_index, 0) << "the first free test number";
    ASSERT_EQ(tester.returned_words_array.size(), 3u);
    drive.wait(1s);
    drive.shot("recycler_tester.png");

    // A copy taken before marking, so first.level keeps the old level that the checks below add
    // one to.
    const WordRecord first = tester.returned_words_array.front();
    tester.select(first.text());
    EXPECT_EQ(tester.selected_word_id, std::to_string(first.id));
    EXPECT_FALSE(tester.selected_word.empty());
    tester.user_event(QR_system_tester::mark_right);
    EXPECT_EQ(tester.selected_word_id, "") << "the details go blank";
    EXPECT_EQ(tester.returned_words_array.front().level, first.level + 1);

    tester.user_event(QR_system_tester::save);
    drive.wait(1s);
    // Reads the file back instead of asking the tester, which would show the new level even if
    // nothing had been saved. Module 1 is the one typed in above, and 0 agrees with the test
    // number checked after the start.
    const StoredLearning stored = ModuleFile(1, the<_player>().iUID).read(0);
    bool saved = false;
    // The word may be stored in either list, so both are joined with a comma and parsed as one.
    // The id and the raised level must be found in the same record.
    for (const WordRecord& record : parse_word_records(stored.words_data + "," + stored.shared_words_data))
        saved = saved || (record.id == first.id && record.level == first.level + 1);
    EXPECT_TRUE(saved) << "the mark reached the learner's module file";

    tester.user_event(QR_system_tester::open_settings);
    drive.until<QR_tester_settings>();
    drive.wait(1s);
    // The tester still exists behind its settings, only hidden, so the reference stays usable for
    // the leave event below.
    EXPECT_FALSE(tester.visible);
    drive.shot("recycler_tester_settings.png");
    tester.user_event(QR_system_tester::leave);
    drive.gone<QR_system_tester>();
}

TEST_F(DeveloperTools, TheImageTesterShowsEveryShippedPictureInTheFoldersOrder)
{
    run(context_action::image_tester);
    oImageTest& tester = *drive.until<oImageTest>();
    drive.wait(1s);
    const auto shipped = files().list(oImageTest::s_path);
    ASSERT_GT(shipped.size(), 100u);
    EXPECT_EQ(tester.fArray, listed_in_folder_order(shipped));
    // The counter starts from zero: 101 pictures would read "0 of 100" at first.
    EXPECT_TRUE(drive.shows("0 of " + std::to_string(shipped.size() - 1)));
    drive.shot("image_tester.png");

    drive.tap_text("Auto: Off");
    drive.wait(0.1s);
    EXPECT_TRUE(drive.shows("Auto:On"));
    // The extra 0.05 seconds puts the check just past the third tick and well short of the fourth.
    drive.wait(3.05s);
    EXPECT_EQ(tester.i, 3) << "one picture a second";
    drive.tap_text("Next");
    drive.wait(0.1s);
    EXPECT_EQ(tester.i, 4) << "a tap on Next comes at once";
    // One clock takes the index from 4 to 5 in this time. Had the tap on Next started another,
    // both would have ticked and the index would be 6.
    drive.wait(1.05s);
    EXPECT_EQ(tester.i, 5) << "and adds no second clock";
    drive.tap_text("Auto:On");
    // Long enough for two more pictures if the clock were still running.
    drive.wait(2s);
    EXPECT_EQ(tester.i, 5);

    // Starts at the index reached above and stops on the last picture, which is checked after the
    // loop. With 101 pictures it steps 95 times, from index 5 to 100.
    for (std::size_t shown = 5; shown + 1 < shipped.size(); ++shown) {
        EXPECT_TRUE(tester.s_image) << tester.t_file;
        tester.user_event(oImageTest::next_image);
    }
    EXPECT_TRUE(tester.s_image) << tester.t_file;
    // One step past the last picture changes the file name to the end mark but leaves the index on
    // the last picture.
    tester.user_event(oImageTest::next_image);
    EXPECT_EQ(tester.t_file, "EOL");
    EXPECT_EQ(tester.i, std::ssize(shipped) - 1);
}

TEST_F(DeveloperTools, EachToolsWindowHoldsTheTownUntilTheBackKeyClosesIt)
{
    holds_the_town<oImageTest>(context_action::image_tester);
    holds_the_town<gui_stt_test_debug>(context_action::speech_test);
    holds_the_town<QR_system_tester>(context_action::recycler_tester);
    holds_the_town<_super_code>(context_action::super_code, true);
}

TEST_F(DeveloperTools, TheFormulaCheckerReadsEveryCardAndCallsNothingButTheInterpretersFunctions)
{
    run(context_action::formula_checker);
    const auto checker = first<tst_loot_formula_checker>();
    ASSERT_TRUE(checker);
    EXPECT_GT(checker->total_card, 10);
    EXPECT_EQ(checker->failed, std::vector<int>{}) << "every shipped formula reads";

    // A downloaded table could hold anything; a formula may only compute.
    const Xml& cards = the<_meta>().card_reward_data;
    // The first formula below would add 1000 if it were carried out, so an unchanged sum shows
    // that it was refused and not run.
    const double cash = the<_player>().iCash;
    // The three cards cover a call outside the interpreter's functions, an operator lacking its
    // right-hand side, and a formula that reads. The expected failures are therefore 1 and 2,
    // without 3.
    xmlSetData(cards, "root.Loot.C1.Value_Formula", "scp_player_add_cash(1000)");
    xmlSetData(cards, "root.Loot.C2.Value_Formula", "PLVL *");
    xmlSetData(cards, "root.Loot.C3.Value_Formula", "SWAP");
    run(context_action::formula_checker);
    // The second run reports through the checker from the first, so the reference held above shows
    // the new failures.
    EXPECT_EQ(count<tst_loot_formula_checker>(), 1);
    EXPECT_EQ(checker->failed, (std::vector{1, 2}));
    EXPECT_EQ(the<_player>().iCash, cash);
}

TEST_F(DeveloperTools, TheSpeechTestShowsWhatWasHeardOneRecognitionAtATime)
{
    run(context_action::speech_test);
    gui_stt_test_debug& popup = *drive.until<gui_stt_test_debug>();
    drive.wait(1s);
    drive.speech().say("good morning");
    drive.tap(popup.btn_mic);
    // A second tap straight after the first must not start another recognition: the words are
    // expected once.
    drive.tap(popup.btn_mic);
    drive.until([&] { return !popup.collected_text.empty(); }, "what was heard");
    EXPECT_EQ(popup.collected_text, "good morning");
    drive.shot("speech_test.png");

    drive.speech().say("");
    drive.wait(1s);
    drive.tap(popup.btn_mic);
    // Relies on the tap clearing the earlier text. If "good morning" were still there, this wait
    // would end at once and the next check would fail.
    drive.until([&] { return !popup.collected_text.empty(); }, "the error", 30s);
    EXPECT_EQ(popup.collected_text, "SpeechError");

    // A recording, which the real recogniser hears.
    drive.wait(1s);
    drive.speech().say_aloud(make_synthesiser()->speak({"window"}));
    drive.tap(popup.btn_mic);
    drive.wait(1.5s);
    drive.tap(popup.btn_mic);
    drive.until([&] { return !popup.collected_text.empty(); }, "what the recording said", 30s);
    EXPECT_EQ(popup.collected_text, "window");
}

} // namespace
} // namespace wb
