/*
 * Plays the login screens through a simulated device and checks both what a learner sees and what
 * is stored. The tests build on one fixture, whose helpers bring the game to a screen, fill the
 * profile list, delete from it and read back the tiles on show. Waits between steps let a screen
 * settle before the next tap, text check or picture. A restart in the middle of a test separates
 * what was really stored from what merely lingered in memory. The layout test instead starts a
 * game of its own for each device profile.
 */
#include "accounts/account_record.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "data/xml/xml.hpp"
#include "drive/virtual_device.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_profile_selection.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/gui_user_notice.hpp"
#include "screens/settings/gui_new_select_language.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/seen.hpp"
#include "ui/fwd.hpp"
#include "ui/language/btn_flag_lang.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so each one starts with a Driver of its own.
class Welcome : public testing::Test {
protected:
    // The pause comes after the text is found, so the tap does not fall in the first moment the
    // text can be seen.
    void tap_when_ready(std::string_view text)
    {
        drive.until_text(text);
        drive.wait(0.9s);
        drive.tap_text(text);
    }

    // Stores profiles numbered from 1, then restarts so that the list is built from the stored
    // records. With 5 it stores seven records, of which five count as accounts.
    void open_list_of(int accounts)
    {
        reach_front_door(drive);
        for (int number = 1; number <= accounts; ++number) store_account(number, "Kid " + std::to_string(number));
        // Two records with number 0: the tests expect them to stay out of the account count and
        // the list.
        store_account(0, "No id");
        store_account(0, "No id either");
        drive.restart();
        reach_profiles(drive);
    }

    // The index is a position in the list, not a lasting id: once a profile is deleted, those
    // after it move up by one. The tile must be on screen, because the tap goes to a point on it.
    void delete_profile(int index, std::string_view question = "")
    {
        // The tap lands 8 units in from the tile's top right corner; elsewhere on the tile, a tap
        // would not be one for deletion.
        for (const btn_profile_select* tile : all<btn_profile_select>())
            if (tile->acc_index == index) drive.tap({tile->bounds().right() - 8, tile->bounds().y + 8});
        drive.until<btn_gui_yes>();
        // An empty question skips the check of the wording; the confirmation is still awaited and
        // accepted.
        if (!question.empty()) drive.until_text(question);
        drive.wait(0.9s);
        drive.tap<btn_gui_yes>();
        drive.wait(2s);
    }

    // Gives the list positions of the visible tiles. Tiles with an index of 0 or below stand for
    // no record and are left out, and sorting makes the result independent of the order in which
    // the objects are found.
    static std::vector<int> shown_records()
    {
        std::vector<int> indexes;
        for (const btn_profile_select* tile : all<btn_profile_select>())
            if (tile->visible && tile->acc_index > 0) indexes.push_back(tile->acc_index);
        std::ranges::sort(indexes);
        return indexes;
    }

    Driver drive;
};

// Goes from a first start into town, changes the guest's record and cash, and expects the same
// values after a restart.
TEST_F(Welcome, AnOfflineGuestKeepsCashNamesAndAvatarOverARestart)
{
    drive.until<gui_add_profile>();
    drive.until<obj_hand_animation>();
    drive.shot("first_start.png");
    drive.tap_text("New town");
    drive.wait(1.2s);
    drive.shot("on_the_way.png");
    reach_town(drive);
    EXPECT_TRUE(global().prologue_mode);
    // Tutorial mode would keep the prologue from asking for the names.
    EXPECT_TRUE(the<_mgc>().play_first_tutorial);
    EXPECT_FALSE(the<_mgc>().tutorial_mode);
    // The extra parentheses keep the comma between the two types from splitting the macro's
    // argument.
    EXPECT_FALSE((exists<gui_profile_terminal, obj_mm_foreground>()));
    change_current_account([](AccountRecord& record) { record.profile.avatar = 5; });
    scp_player_add_cash(120);
    // The save has to come before the restart, or the added cash would exist in memory alone.
    scp_player_save();
    // The names and the cash are held by value, because the restart comes between these lines and
    // the comparison.
    const AccountMirror before = the<_player>();
    const double cash = the<_player>().iCash;

    drive.restart();
    reach_town(drive);
    const _player& player = the<_player>();
    EXPECT_EQ(player.iCash, cash);
    EXPECT_EQ(player.i_curent_acc_avatar, 5);
    EXPECT_EQ(player.s_curent_acc_chat, before.s_curent_acc_chat);
    EXPECT_EQ(player.s_curent_acc_city, before.s_curent_acc_city);
    // Without this check, two empty names would pass as equal.
    EXPECT_NE(player.s_curent_acc_city, "");
}

TEST_F(Welcome, ThreeLearnersKeepSeparateSavesAndDeletingOneLeavesTheOthers)
{
    const Learner learners[] = {
        {"Ana", "Apple Bay", 1, 100}, {"Bo", "Boat Town", 2, 200}, {"Cy", "Cloud City", 3, 300}};
    for (const Learner& learner : learners) {
        start_in_town(drive, learner);
        // The setting follows the avatar's parity: on for Ana (1) and Cy (3), off for Bo (2).
        // Learners who log in one after the other thus differ, and a value left over from the last
        // login shows up.
        change_current_account([&](AccountRecord& record) { record.settings.read = learner.avatar % 2 == 1; });
        log_out(drive);
    }
    drive.shot("profiles.png");
    delete_profile(1, "Remove Ana from this device?");
    EXPECT_THAT(stored_mayors(), ElementsAre("Bo", "Cy"));

    // Cy was the last one in town, so Bo's login must turn the setting off and bring 200, and Cy's
    // must turn it on again and bring 300.
    for (const Learner& learner : {learners[1], learners[2]}) {
        drive.tap_text(learner.town);
        reach_town(drive);
        EXPECT_EQ(the<_player>().iCash, learner.cash);
        EXPECT_EQ(global().button_speak, learner.avatar % 2 == 1);
        log_out(drive);
    }
}

TEST_F(Welcome, TheColumnScrollsByRowsAndADragIsNoTap)
{
    open_list_of(5);
    EXPECT_EQ(scp_get_number_of_accounts(), 5);
    // Three of the five records fit on show, so 3 to 5 is the end of the list. The drag must move
    // the list without logging anyone in.
    drive.drag({900, 450}, {900, 300}, 2s);
    drive.wait(0.6s);
    EXPECT_THAT(shown_records(), ElementsAre(3, 4, 5));
    EXPECT_FALSE(global().is_login);
    // One step of the wheel goes back by one row, from 3-5 to 2-4.
    drive.wheel(1);
    drive.wait(0.6s);
    EXPECT_THAT(shown_records(), ElementsAre(2, 3, 4));
    drive.shot("profiles_scrolled.png");

    // Deleting position 3 twice removes Kid 3 and then Kid 4, who has moved up into that place.
    // Three records remain, so the list also has to return to its top.
    delete_profile(3);
    delete_profile(3);
    EXPECT_THAT(stored_mayors(), ElementsAre("Kid 1", "Kid 2", "Kid 5"));
    EXPECT_THAT(shown_records(), ElementsAre(1, 2, 3));
}

TEST_F(Welcome, ManyProfilesMakePagesThatWrapAndRefill)
{
    // The 22 profiles start as a grid of six; "Show more" leads to pages of ten.
    open_list_of(22);
    EXPECT_THAT(shown_records(), ElementsAre(1, 2, 3, 4, 5, 6));
    drive.shot("profiles_grid.png");
    tap_when_ready("Show more");
    drive.wait(1.5s);
    drive.shot("profiles_pages.png");
    // With 21 left, the first page fills up again: Kid 11 moves to position 10 and comes into
    // view.
    delete_profile(1);
    EXPECT_EQ(shown_records().size(), 10U);
    EXPECT_TRUE(drive.shows("Kid 11"));

    // Turning back from the first page wraps to the last, which holds just the 21st record.
    // Deleting it empties that page, so the view falls back to page 2 of 2, which begins at 11.
    drive.tap({97, 360});
    drive.wait(1s);
    EXPECT_THAT(shown_records(), ElementsAre(21));
    delete_profile(21);
    EXPECT_TRUE(drive.shows("2/2"));
    EXPECT_EQ(shown_records().front(), 11);

    drive.tap({90, 93});
    drive.until_text("Show more");
    EXPECT_TRUE(drive.shows("Who is playing today?"));
}

TEST_F(Welcome, AddingLeadsToTheFirstStartAndBackAndSoDoesDeletingTheLastProfile)
{
    open_list_of(1);
    tap_when_ready("Add a player");
    drive.until<gui_add_profile>();
    drive.wait(1s);
    drive.tap({56, 52});
    reach_profiles(drive);
    // With no numbered profile left there is no list to show, so the game returns to the first
    // start.
    delete_profile(1);
    drive.until<gui_add_profile>();
}

TEST_F(Welcome, OverlaysTakeTheTapsAndTheBackKey)
{
    drive.until<gui_add_profile>();
    drive.wait(1s);
    drive.tap({56, 52});
    tap_when_ready("Privacy");
    EXPECT_TRUE(drive.shows("Server: offline"));
    drive.tap({1100, 393}); // "New town" lies under the overlay.
    drive.wait(1.2s);
    drive.shot("front_info.png");
    // The exact match also proves that the tap on the covered button opened no further page.
    EXPECT_THAT(drive.device().opened_urls, ElementsAre(shipped_page("privacy.html")));
    drive.key(Key::back);
    drive.gone<gui_front_info>();

    drive.tap({56, 372}); // The flag stands above the data notice.
    drive.wait(1.5s);
    drive.shot("welcome_languages.png");
    // A failed ASSERT ends the test here, before the next line reads an object that would not
    // exist.
    ASSERT_TRUE(exists<gui_new_select_language>());
    EXPECT_TRUE(the<gui_new_select_language>().use_background);
    // A pick takes effect at once and leaves the grid open, for a second thought.
    for (btn_flag_lang* flag : all<btn_flag_lang>())
        if (flag->lang_code == "es") drive.tap(Ref<>(flag));
    drive.wait(1.5s);
    EXPECT_EQ(global().lang, "es");
    EXPECT_TRUE(exists<gui_new_select_language>());
    drive.shot("welcome_languages_es.png");
    for (btn_flag_lang* flag : all<btn_flag_lang>())
        if (flag->lang_code == "en") drive.tap(Ref<>(flag));
    drive.wait(1.5s);
    EXPECT_EQ(global().lang, "en");
    drive.key(Key::back);
    drive.gone<gui_new_select_language>();
    // The grid must use up the back key: the same press may not also raise the question about
    // leaving. Picking languages must not have created an account either.
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    EXPECT_EQ(scp_get_number_of_accounts(), 0);

    // With no overlay left to close, the same key now asks about leaving the game.
    drive.key(Key::back);
    drive.until_text("leave the game");
}

TEST_F(Welcome, WithoutVerifiedLanguageFilesTheFlagOffersToLoadTheDataAgain)
{
    drive.until<gui_add_profile>();
    drive.wait(1s);
    // The mark is cleared while the game runs, so the tap on the flag is what meets the missing
    // data.
    xmlSetData(the<_meta>().file_versions, "root.R1.packages.locs.verified", 0);
    drive.tap({56, 372});
    drive.until_text(localizedString("missing_data"), 3s);
    drive.wait(1s);
    drive.shot("welcome_languages_missing.png");
    EXPECT_FALSE(exists<gui_new_select_language>());
    EXPECT_EQ(global().lang, "en");
}

TEST_F(Welcome, RandomTapsNeverLeaveTheLearnerWithoutAScreen)
{
    open_list_of(12);
    // Random taps may log a learner in or leave her at the front, so both ends are accepted. The
    // wait afterwards gives a change of screen time to finish.
    drive.monkey(40s);
    drive.wait(5s);
    EXPECT_TRUE(exists<gui_profile_terminal>() || global().is_login);
}

// The extra 60 seconds put each login just past a full number of days. Seven days are still told
// in days, while nine become one whole week; a login time of 0 means never played and gives the
// creation date instead.
TEST_F(Welcome, TheLastLoginIsToldInDaysOrWeeks)
{
    reach_front_door(drive);
    const std::int64_t now = unix_time();
    for (const auto& [days, text] :
         {std::pair{0, "Played today"}, {7, "Played 7 day(s) ago"}, {9, "Played 1 week(s) ago"}})
        EXPECT_EQ(last_login_text(now - days * 86400 - 60, now), text);
    EXPECT_TRUE(last_login_text(0, now).starts_with("Created 2026-"));
    scp_set_lang("es");
    EXPECT_TRUE(last_login_text(0, now).starts_with("Creada el 2026-")) << "a town never played says when it was made";
}

} // namespace
} // namespace wb

namespace wb {
namespace {

TEST_F(Welcome, TheDataNoticeOpensItsLinksAndOnceClosedStaysClosedOnTheDevice)
{
    tap_when_ready("What we collect");
    drive.wait(1s);
    drive.shot("user_notice.png");
    drive.tap_text("Privacy");
    drive.wait(0.5s);
    EXPECT_EQ(drive.device().opened_urls, std::vector<std::string>{shipped_page("privacy.html")});
    // Opening a link must leave the notice standing; the confirm button is what closes it.
    EXPECT_TRUE(exists<gui_user_notice>());

    drive.tap(the<gui_user_notice>().btn_confirm);
    drive.gone<gui_user_notice>();
    EXPECT_FALSE(device_accounts().show_user_notice);
    drive.restart();
    reach_front_door(drive);
    drive.until_text("New town");
    // The notice is given time to appear, since its absence right after the start would prove
    // little.
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_user_notice>());
}

/// Zavu's purple, as her shirt and skirt have it: more blue than red, and more red than green.
bool is_zavus_purple(Pixel pixel)
{
    // The margin of 20 keeps greys and plain blues out: red 120, green 90, blue 160 counts, but
    // with green at 105 it does not.
    return pixel.blue > pixel.red && pixel.red > pixel.green + 20;
}

TEST(WelcomeLayout, TheDataNoticeStandsAboveZavusLineAndEveryButtonOnTheScreen)
{
    const ScreenReading screens;
    for (const auto device : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone}) {
        // Built inside the loop, so each device profile gets a fresh start with its notice still
        // open.
        Driver drive{{.device = device, .shots = screens.folder()}};
        reach_front_door(drive);
        drive.until_text("What we collect");
        drive.wait(1.5s);
        const Rect notice = the<gui_user_notice>().box();
        const Rect line = the<gui_profile_terminal>().line_box();
        EXPECT_LT(notice.bottom(), line.y) << "a card of its own, not lying on Zavu's line";
        EXPECT_DOUBLE_EQ(notice.right(), line.right());
        // Nothing of Zavu shows in the gap between the two: she stands behind the notice.
        const Bitmap screen = screens.shoot(drive, "front_door_notice.png");
        int purple = 0;
        // Scans the strip between the two boxes without their edge rows. A notice ending at 300.6
        // and a line starting at 320.4 give the rows 301 to 318.
        for (int x = 20; x < 560; ++x)
            for (int y = int(notice.bottom()) + 1; y < int(line.y) - 1; ++y) purple += is_zavus_purple(screen.at(x, y));
        EXPECT_EQ(purple, 0) << "pixels of Zavu between the notice and her line";
        EXPECT_THAT(buttons_off_the_screen(drive), testing::IsEmpty()) << drive.dump();
        for (btn_parent* button : all<btn_parent>()) {
            const Rect box = drive.box(*button);
            // A button may lie wholly inside the notice, as its own do, or wholly outside it, but
            // not across its edge.
            if (button->visible && !within(box, notice)) {
                EXPECT_FALSE(box.overlaps(notice)) << button->type().name << " half over the notice\n" << drive.dump();
            }
        }
    }
}

// Its title, its lines and its links each keep a place of their own in every language: the Burmese lines, whose marks
// stand above and below them, ran into the title and the links.
TEST_F(Welcome, TheDataNoticesTextsStandApartInsideItInEachLanguage)
{
    reach_front_door(drive);
    drive.until_text("What we collect");
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        drive.wait(1s);
        const Rect notice = the<gui_user_notice>().box();
        std::vector<Label> inside;
        // Collects labels that merely touch the notice, so that one sticking out of it is caught
        // below rather than passed over.
        for (const Label& label : drive.labels())
            if (label.area.overlaps(notice)) inside.push_back(label);
        // With too few labels the comparisons below would pass without having tested anything.
        ASSERT_GE(inside.size(), 4U) << language << "\n" << drive.dump();
        for (std::size_t one = 0; one < inside.size(); ++one) {
            EXPECT_TRUE(within(inside[one].area, notice, 4)) << language << " " << inside[one].text;
            // Starting after the current label compares each pair once: four labels make six
            // pairs.
            for (std::size_t other = one + 1; other < inside.size(); ++other)
                EXPECT_FALSE(inside[one].area.overlaps(inside[other].area))
                    << language << " " << inside[one].text << " and " << inside[other].text << " " << inside[one].area.y
                    << "+" << inside[one].area.height << " " << inside[other].area.y << "+"
                    << inside[other].area.height;
        }
    }
    scp_set_lang("en");
}

// No town exists when the language is set, so the choice has to outlast the restart without an
// account, and then pass into the record of the first one created.
TEST_F(Welcome, ALanguagePickedBeforeTheFirstTownIsStillTheNextStarts)
{
    reach_front_door(drive);
    drive.wait(1s);
    scp_set_lang("hi");
    drive.restart();
    reach_front_door(drive);
    EXPECT_EQ(global().lang, "hi");
    // The button is looked up by its translated text, since the screen is no longer in English.
    tap_when_ready(localizedString("new"));
    drive.until<gui_prologue>();
    EXPECT_EQ(global().lang, "hi");
    EXPECT_EQ(current_account().profile.c_lang, "hi");
}

} // namespace
} // namespace wb
