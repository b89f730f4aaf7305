#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "local_server/database.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/screens/gui_startingfund.hpp"
#include "player/screens/gui_taxes.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/social/profile/avatar_buttons.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "screens/social/profile/profile.hpp"
#include "screens/tutorial/gui_gm_tutorial_confirm.hpp"
#include "support/accounts.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/placement.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gmock/gmock.h>

// Children who share one tablet, and one who plays on the bus and at home. Everything here is done by taps, keys and
// typing, from the first "New town" on; the game's state is only read.
namespace wb {
namespace {

using testing::ElementsAre;

constexpr Vec2 story_tap{640, 300};

void read_on(Driver& drive, std::string_view words)
{
    drive.until_text(words);
    drive.wait(1s);
    drive.tap(story_tap);
}

void tap_when_ready(Driver& drive, std::string_view text)
{
    drive.until_text(text);
    drive.wait(1s);
    drive.tap_text(text);
}

/// Taps the profile window's button that runs that event, or asks for that view.
void press(Driver& drive, int event, int view = noone)
{
    for (btn_parent* button : all<btn_parent>()) {
        if (!button->visible || !button->_target.includes(the<gui_player_profile>())) continue;
        if (button->_target_event != event || button->action_id != view) continue;
        drive.tap(Ref<>(button));
        return drive.wait(0.6s);
    }
    throw DriveError("the profile has no such button");
}

template <class Box>
void retype(Driver& drive, std::string_view text)
{
    drive.tap<Box>();
    drive.wait(0.3s);
    for (int left = char_count(the<Box>().text); left > 0; --left) drive.key(Key::backspace);
    drive.type(text);
    drive.key(Key::enter);
    drive.wait(0.6s);
}

/// From the first-start choice to the town: the story, the placement game, the names and the picture, the gifts.
void found_town(Driver& drive, const Learner& learner)
{
    tap_when_ready(drive, "New town");
    read_on(drive, "Professor Pip");
    read_on(drive, "It has a secret");
    begin_placement(drive);
    play_placement(drive, "www");
    play_cards(drive);
    read_on(drive, "Well done");

    drive.until<tb_player_chat>();
    drive.wait(1s);
    retype<tb_player_chat>(drive, learner.mayor);
    press(drive, gui_player_profile::switch_view, profile_view::avatars);
    drive.tap<btn_avatar_select>(learner.avatar + 1);
    drive.wait(0.6s);
    retype<tb_player_city>(drive, learner.town);
    press(drive, gui_player_profile::save);

    read_on(drive, "key to your town");
    read_on(drive, "Welcome home");
    drive.until<gui_startingfund>();
    drive.wait(1.5s);
    drive.tap(story_tap);
    drive.until<gui_gm_tutorial_confirm>();
    drive.wait(1s);
    drive.tap_text("No");
    drive.until_text("Pick a game");
    drive.wait(1.5s);
    drive.tap<btn_game_gui_close>();
    drive.gone<p_modal_gui>();
    reach_town(drive);
    drive.wait(2s);
}

/// Waits for the money bag over the town hall and collects what it holds.
double collect_taxes(Driver& drive)
{
    drive.until<gui_tax_button>(Seconds(the<_player>().iTaxBatchTimer + 5));
    drive.wait(1.5s);
    drive.tap<gui_tax_button>();
    const auto report = drive.until<gui_taxes>();
    drive.wait(3s);
    const double collected = report->figures.collected;
    drive.tap_text("OK");
    drive.gone<gui_taxes>();
    drive.wait(3s);
    return collected;
}

/// The back key, and yes to leaving the town.
void leave_town(Driver& drive)
{
    drive.wait(1s);
    drive.key(Key::back);
    drive.until<btn_gui_yes>();
    drive.wait(1s);
    drive.tap<btn_gui_yes>();
    reach_profiles(drive);
    drive.wait(1s);
}

void delete_profile(Driver& drive, std::string_view town)
{
    for (const btn_profile_select* tile : all<btn_profile_select>())
        if (tile->visible && account_record(tile->acc_index).profile.city == town)
            drive.tap({tile->bounds().right() - 8, tile->bounds().y + 8});
    drive.until<btn_gui_yes>();
    drive.wait(1s);
    drive.tap<btn_gui_yes>();
    drive.wait(2s);
}

/// What one learner's town should look like when they come back to it.
struct Kept {
    Learner learner;
    UserId uid = 0;
    double cash = 0;
    int months = 0;
    std::string plots;

    static Kept of(const Learner& learner)
    {
        const _player& player = the<_player>();
        return {learner, player.iUID, player.iCash, player.iMonthCount, player.dPlot};
    }

    void expect_in_town(Driver& drive) const
    {
        const _player& player = the<_player>();
        EXPECT_EQ(player.iUID, uid) << learner.mayor;
        EXPECT_EQ(player.iCash, cash) << learner.mayor;
        EXPECT_EQ(player.iMonthCount, months) << learner.mayor;
        EXPECT_EQ(player.dPlot, plots) << learner.mayor;
        EXPECT_EQ(player.s_curent_acc_chat, learner.mayor);
        EXPECT_EQ(player.s_curent_acc_city, learner.town);
        EXPECT_EQ(player.i_curent_acc_avatar, learner.avatar) << learner.mayor;
        EXPECT_TRUE(drive.shows(learner.town)) << "the town's name on the player panel";
    }
};

TEST(SharedDevice, ThreeLearnersKeepTheirOwnTownsAndDeletingOneLeavesTheOthersWhole)
{
    Driver drive;
    const Learner learners[] = {{"Ana", "Apple Bay", 5}, {"Bo", "Boat Town", 9}, {"Cy", "Cloud City", 13}};
    std::vector<Kept> kept;
    for (const Learner& learner : learners) {
        if (!kept.empty()) tap_when_ready(drive, "Add a player");
        found_town(drive, learner);
        // Each one plays differently: Ana not at all, Bo for a month of taxes, Cy for two.
        for (std::size_t month = 0; month < kept.size(); ++month) EXPECT_GT(collect_taxes(drive), 0);
        kept.push_back(Kept::of(learner));
        leave_town(drive);
    }
    EXPECT_EQ(kept[1].months, kept[0].months + 1);
    EXPECT_EQ(kept[2].months, kept[0].months + 2);
    EXPECT_THAT(stored_mayors(), ElementsAre("Ana", "Bo", "Cy"));
    drive.shot("shared_device_profiles.png");

    delete_profile(drive, "Boat Town");
    EXPECT_THAT(stored_mayors(), ElementsAre("Ana", "Cy"));
    EXPECT_TRUE(files().exists(account_file("player_save", kept[1].uid))) << "only the record leaves the device";

    // The last one to play comes back by herself; the other taps her picture.
    drive.restart();
    reach_town(drive);
    drive.wait(1s);
    kept[2].expect_in_town(drive);
    leave_town(drive);
    tap_when_ready(drive, "Apple Bay");
    reach_town(drive);
    drive.wait(1s);
    kept[0].expect_in_town(drive);
    leave_town(drive);
}

/// Flips the music switch in the settings' general tab.
void switch_music(Driver& drive)
{
    drive.wait(1s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    drive.wait(1.2s);
    drive.tap_text("GENERAL");
    drive.wait(1s);
    drive.tap<btn_toggle>(2);
    drive.wait(0.8s);
    drive.key(Key::back);
    drive.gone<gui_new_settings>(3s);
}

TEST(SharedDevice, EachLearnerKeepsHerOwnMusicSwitch)
{
    Driver drive;
    found_town(drive, {"Ana", "Apple Bay", 5});
    switch_music(drive);
    EXPECT_FALSE(global().music);
    leave_town(drive);
    tap_when_ready(drive, "Add a player");
    found_town(drive, {"Bo", "Boat Town", 9});
    // A new learner starts with the music on, whatever the last one chose.
    EXPECT_TRUE(global().music);
    leave_town(drive);

    tap_when_ready(drive, "Apple Bay");
    reach_town(drive);
    EXPECT_FALSE(global().music) << "Ana's own choice";
    leave_town(drive);
    tap_when_ready(drive, "Boat Town");
    reach_town(drive);
    EXPECT_TRUE(global().music) << "Bo's own choice";
}

/// Picks a language in the General tab of the settings, which closes the window in it.
void switch_language(Driver& drive, std::string_view language)
{
    drive.wait(1s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    drive.wait(1.2s);
    drive.tap_text("GENERAL");
    drive.wait(1s);
    drive.tap_text(language);
    drive.gone<gui_new_settings>(5s);
    drive.wait(2s);
}

/// Children who share a phone, against the server.
class SharedPhone : public OnlineTest {
protected:
    static DriverOptions phone()
    {
        DriverOptions options;
        options.device = LaunchOptions::Profile::phone;
        return options;
    }

    Driver drive{online(phone())};
};

TEST_F(SharedPhone, EachLearnerComesBackInHerOwnLanguageWhateverTheFrontDoorSpoke)
{
    found_town(drive, {"Ana", "Apple Bay", 5});
    leave_town(drive);
    tap_when_ready(drive, "Add a player");
    found_town(drive, {"Bo", "Boat Town", 9});
    leave_town(drive);

    tap_when_ready(drive, "Apple Bay");
    reach_town(drive);
    switch_language(drive, "Español");
    ASSERT_EQ(global().lang, "es");
    leave_town(drive);
    // The front door now speaks Ana's Spanish.
    tap_when_ready(drive, "Boat Town");
    reach_town(drive);
    EXPECT_EQ(global().lang, "en") << "Bo's own language";
    EXPECT_TRUE(drive.shows("Learn"));
    leave_town(drive);
    tap_when_ready(drive, "Apple Bay");
    reach_town(drive);
    EXPECT_EQ(global().lang, "es") << "Ana's own language";
    EXPECT_EQ(account_record(the<_player>().i_acc_displayed).profile.c_lang, "es");

    drive.restart();
    reach_town(drive, 60s);
    EXPECT_EQ(global().lang, "es") << "and after a restart";
}

class OneLearner : public OnlineTest {
protected:
    Json on_server(const std::string& column) { return server.db().value("SELECT " + column + " FROM players"); }

    void restart(bool is_online)
    {
        drive.set_online(is_online);
        drive.restart(1min);
        reach_town(drive, 60s);
        drive.wait(2s);
    }

    Driver drive{online()};
};

TEST_F(OneLearner, PlaysOfflineMeetsTheServerAndLosesNothingBetweenTheTwo)
{
    drive.set_online(false);
    drive.restart();
    const Learner zoe{"Zoë", "Sunny Bay", 7};
    found_town(drive, zoe);
    Kept before = Kept::of(zoe);
    EXPECT_GE(before.cash, 5000) << "the starting funds";
    EXPECT_TRUE(account_record(1).standing.is_local);

    restart(false);
    before.expect_in_town(drive);

    // At home: the guest gets an account of the server's, under a new id, with everything it had.
    restart(true);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_NE(the<_player>().iUID, before.uid);
    EXPECT_FALSE(files().exists(account_file("player_save", before.uid)));
    before.uid = the<_player>().iUID;
    before.expect_in_town(drive);
    EXPECT_EQ(on_server("cash"), before.cash);
    EXPECT_EQ(on_server("chat_name"), "Zoë");
    EXPECT_EQ(on_server("user_name"), "Sunny Bay");
    EXPECT_EQ(on_server("avatar"), 7);

    // On the bus: a month of taxes, paid once.
    restart(false);
    const double collected = collect_taxes(drive);
    EXPECT_GT(collected, 0);
    before.cash += collected;
    ++before.months;
    before.expect_in_town(drive);
    EXPECT_TRUE(account_record(1).standing.played_offline);

    // At home again: the server catches up, and the next login takes nothing back.
    restart(true);
    before.expect_in_town(drive);
    EXPECT_EQ(on_server("cash"), before.cash);
    EXPECT_FALSE(account_record(1).standing.played_offline || account_record(1).standing.need_upload_data);
    restart(true);
    before.expect_in_town(drive);
    EXPECT_EQ(requests_to("addUser.php"), 1);
}

} // namespace
} // namespace wb
