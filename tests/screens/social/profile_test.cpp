/*
 * Works the player's profile window through simulated taps and key presses, then checks the labels
 * on screen, the player object and, for online play, the request the server received. The helpers
 * build on each other: `open_profile` brings the window up from the town, `go_to` changes its view
 * through `press`, and `rename` fills both name boxes with `retype` before it saves. A box or
 * button has to be in view before a helper is told to use it. The tests of lasting changes restart
 * the game midway and look the player up again afterwards.
 */
#include "screens/social/profile/profile.hpp"

#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/profile/gui_mg_lvl_up_popup.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "screens/social/profile/gui_score_card.hpp"
#include "screens/social/profile/identity.hpp"
#include "screens/social/social_actions.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "support/stage.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

// Needs the town's player name on screen to tap. `until` is satisfied once the window exists, so a
// further second passes before the caller taps anything in it.
void open_profile(Driver& drive)
{
    drive.wait(1s);
    drive.tap<gui_playername>();
    drive.until<gui_player_profile>();
    drive.wait(1s);
}

/// Taps the window's button that runs that event, or asks for that view.
void press(Driver& drive, int event, int view = noone)
{
    for (btn_parent* button : all<btn_parent>()) {
        // Buttons of other windows can carry the same event number, so a match must also have the
        // profile among its targets.
        if (!button->visible || !button->_target.includes(the<gui_player_profile>())) continue;
        // With `view` left at `noone`, as for `save`, the button's `action_id` must itself be
        // `noone`; a view button needs both numbers to agree.
        if (button->_target_event != event || button->action_id != view) continue;
        // The first match ends the search: a tap may replace the window's buttons, and the rest of
        // this list would then be stale.
        drive.tap(Ref<>(button));
        return drive.wait(0.6s);
    }
    // `FAIL` leaves just this helper, so the calling test runs on after the failure is recorded.
    FAIL() << "no such button";
}

void go_to(Driver& drive, int view)
{
    press(drive, gui_player_profile::switch_view, view);
}

template <class Box>
void retype(Driver& drive, std::string_view text)
{
    drive.tap<Box>();
    drive.wait(0.3s);
    // The count is taken once, before the first backspace, because the text shrinks as the loop
    // runs. An empty box gets no backspace.
    for (int left = char_count(the<Box>().text); left > 0; --left) drive.key(Key::backspace);
    drive.type(text);
    drive.key(Key::enter);
    drive.wait(0.6s);
}

// Saves both names with one press and leaves the window as the save left it, so the caller can
// check for either a refusal or a success.
void rename(Driver& drive, std::string_view mayor, std::string_view city)
{
    retype<tb_player_chat>(drive, mayor);
    retype<tb_player_city>(drive, city);
    drive.shot(global().prologue_mode ? "profile_prologue.png" : "profile_names.png");
    press(drive, gui_player_profile::save);
}

void choose_avatar(Driver& drive, int avatar)
{
    go_to(drive, profile_view::avatars);
    drive.shot("profile_avatars.png");
    // The button index is one above the avatar's number: avatar 18 is tapped as index 19, and the
    // player is then expected to hold 18.
    drive.tap<btn_avatar_select>(avatar + 1);
    drive.wait(0.6s);
}

using Profile = TownTest;

TEST_F(Profile, AnOfflineGuestsCashNamesAndAvatarSurviveARestart)
{
    scp_delayed_context(context_action::starting_funds);
    drive.wait(3s);
    drive.tap(screen_centre);
    drive.wait(6s);
    // A tutorial question still open here is removed before the profile is opened from the town.
    destroy_all<gui_gm_tutorial_confirm>();
    const double cash = the<_player>().iCash;
    // Without this check the comparison after the restart could pass as 0 against 0, proving
    // nothing about saving.
    EXPECT_GT(cash, 0);

    open_profile(drive);
    drive.shot("profile_card.png");
    go_to(drive, profile_view::names);
    rename(drive, "Ana Lu", "Green Hill");
    // The avatar is picked after the names were saved and no second save follows, so the choice
    // has to last by itself.
    choose_avatar(drive, 18);
    drive.tap<btn_settings_close>();
    drive.gone<gui_player_profile>();

    drive.restart();
    reach_town(drive);
    open_profile(drive);
    // The mayor's name loses its space, so "Ana Lu" comes back as "AnaLu", while the town keeps
    // the space in "Green Hill".
    EXPECT_TRUE(drive.shows("AnaLu") && drive.shows("Green Hill"));
    EXPECT_EQ(the<_player>().i_curent_acc_avatar, 18);
    EXPECT_EQ(the<_player>().iCash, cash);
}

// The two names are saved together or not at all: "Ben" would do alone, but the one-letter town
// "x" holds it back. The box still shows "Ben", so the typing is not lost, while the player keeps
// "Mia".
TEST_F(Profile, ARefusedCityNameChangesNeitherName)
{
    open_profile(drive);
    go_to(drive, profile_view::names);
    rename(drive, "Ben", "x");
    EXPECT_TRUE(exists<p_gui_user_confirm>());
    EXPECT_EQ(the<_player>().s_curent_acc_chat, "Mia");
    EXPECT_EQ(the<tb_player_chat>().text, "Ben");
}

TEST_F(Profile, ANameInTheLearnersOwnScriptIsShownAndRefusedInHerLanguage)
{
    scp_set_lang("hi");
    open_profile(drive);
    go_to(drive, profile_view::names);
    // The mayor's name has neither a letter from A to Z nor a digit, and the Hindi sentence
    // expected below names just that rule.
    rename(drive, "अनु😀", "李小龙的城");
    drive.wait(1.5s);
    drive.shot("profile_refused_in_hindi.png");
    EXPECT_TRUE(drive.shows("मेयर का नाम चुनो। उसमें कम से कम दो अक्षर हों, और A से Z तक का एक अक्षर या एक अंक हो।"));
    EXPECT_EQ(the<_player>().s_curent_acc_chat, "Mia");
}

TEST_F(Profile, AFullNameBoxSaysHowLongANameMayBe)
{
    open_profile(drive);
    go_to(drive, profile_view::names);
    // Eleven letters are typed and the last is dropped, leaving the ten of "Alexandrin". The hint
    // takes the place of the box's caption, which is why "Mayor's name" must be gone.
    retype<tb_player_chat>(drive, "Alexandrina");
    EXPECT_EQ(the<tb_player_chat>().text, "Alexandrin");
    drive.shot("profile_name_full.png");
    EXPECT_TRUE(drive.shows("A name has at most 10 letters."));
    EXPECT_FALSE(drive.shows("Mayor's name"));
}

// A letter that no font of the game draws would stand as an empty box in the box, and then the name be refused at the
// save: the box does not take it, and says why.
TEST_F(Profile, ANameBoxSaysItCannotShowALetterThatNoFontDraws)
{
    open_profile(drive);
    go_to(drive, profile_view::names);
    retype<tb_player_city>(drive, "Elm ขวัญ Hill");
    // Only the Thai letters are left out; the spaces on both sides of them stay, hence two in a
    // row.
    EXPECT_EQ(the<tb_player_city>().text, "Elm  Hill");
    drive.shot("profile_letter_not_drawn.png");
    EXPECT_TRUE(drive.shows("The game cannot show that letter yet."));
    EXPECT_FALSE(drive.shows("Town's name"));
    // The hint is temporary: after three seconds the caption is back in its place.
    drive.wait(3s);
    EXPECT_TRUE(drive.shows("Town's name"));
}

TEST(ProfileNames, NeedTwoCharactersAndALetterOrDigit)
{
    Driver drive{empty_stage()}; // Whose fonts tell a letter that would be an empty box.
    // "a" is too short, "!?" and "猫猫" have two characters but no A to Z letter or digit, and
    // "Miaก" fails on its last letter alone, since "Mia" with other scripts passes below.
    for (const char* name : {"Admin", "ADMINISTRATOR", "a", "!?", "猫猫", "Miaก"})
        EXPECT_FALSE(is_mayor_name(name)) << name;
    for (const char* name : {"a1", "Mia שלום", "Priyaप्रिया", "Ali علي", "Mia猫😀"})
        EXPECT_TRUE(is_mayor_name(name)) << name;
    // The word refused to a mayor is open to a town.
    EXPECT_TRUE(is_city_name("admin"));
}

TEST_F(Profile, ItsTabsShowAchievementsAndSkills)
{
    // Set before the window opens; level 3 is the one shown below as "Adventurer" and "A2".
    the<_player>().cur_cefr_level = 3;
    open_profile(drive);
    go_to(drive, profile_view::achievements);
    EXPECT_TRUE(exists<gui_ach_new>());
    drive.shot("profile_achievements.png");
    go_to(drive, profile_view::score_card);
    EXPECT_FALSE(exists<gui_ach_new>());
    EXPECT_TRUE(drive.shows("Adventurer"));
    drive.shot("profile_skills.png");
    // The level's letters stand clear above the button that shares it.
    const auto labels = drive.labels();
    const auto letters = std::ranges::find(labels, "A2", &Label::text);
    // Stops the test here, since the iterator is dereferenced below and must not be the end.
    ASSERT_NE(letters, labels.end()) << drive.dump();
    const auto buttons = all<btn_parent>();
    const auto share = std::ranges::find_if(
        buttons, [](const btn_parent* button) { return button->visible && button->text == localizedString("share"); });
    ASSERT_NE(share, buttons.end()) << drive.dump();
    // At least 10 units have to separate them: letters ending at y 500 need a button starting at
    // 510 or lower.
    EXPECT_LE(letters->area.bottom() + 10, drive.box(**share).y) << drive.dump();
    drive.tap<btn_skill_set>(2);
    drive.wait(0.6s);
    // The detail of one skill replaces the list, so another skill's name must no longer show.
    EXPECT_TRUE(drive.shows("Grammar") && !drive.shows("Reading"));
    drive.shot("profile_skill.png");
    // One back key closes the whole profile even from a skill's detail, and the windows inside it
    // must go too.
    drive.key(Key::back);
    drive.gone<gui_player_profile>();
    // The inner parentheses keep the preprocessor from splitting the template's commas into
    // several macro arguments.
    EXPECT_FALSE((exists<gui_score_card, gui_skill_detail, p_gui_user_confirm>()));
}

TEST_F(Profile, InThePrologueKeepsTypedNamesWhileAnAvatarIsChosen)
{
    global().prologue_mode = true;
    scp_delayed_context(context_action::profile, {3});
    drive.wait(1s);
    // No `go_to` comes first: opened this way, the window already shows the name boxes.
    retype<tb_player_chat>(drive, "Kim");
    choose_avatar(drive, 4);
    // The boxes are back after the choice without another change of view, and the unsaved "Kim" is
    // still there.
    EXPECT_EQ(the<tb_player_chat>().text, "Kim");
    rename(drive, "Kim", "Bay");
    // In the prologue a successful save closes the window; in the town it stays, and other tests
    // go on to the avatars from there.
    EXPECT_FALSE(exists<gui_player_profile>());
    EXPECT_EQ(the<_player>().s_curent_acc_city, "Bay");
}

// A mission's way to the selection may arrive after she opened her profile: the selection then stands over the
// profile, and a tap on its face, where a tab of the profile lies beneath, is not the profile's.
TEST_F(Profile, TakesNoTapsThroughAWindowOpenedOverIt)
{
    place_learner(drive, 3);
    open_profile(drive);
    // The same point is tapped twice. The second tap, which does switch the view, proves that the
    // first one really lay on the tab and was held back by the selection.
    const Vec2 achievements_tab{640, 62};
    run_context_action(context_action::learn);
    drive.until([] { return exists<gui_mg_select>() && !the<gui_mg_select>().closed; }, "the selection");
    drive.wait(1.5s);
    drive.tap(achievements_tab);
    drive.wait(1s);
    EXPECT_EQ(the<gui_player_profile>().shown_view, profile_view::card) << "the tab beneath the selection's title";
    EXPECT_TRUE(exists<gui_mg_select>());

    drive.tap<btn_game_gui_close>();
    drive.gone<gui_mg_select>();
    drive.wait(1s);
    drive.tap(achievements_tab);
    drive.wait(1s);
    EXPECT_EQ(the<gui_player_profile>().shown_view, profile_view::achievements) << "uncovered, the tab works again";
}

TEST_F(Profile, ANewLevelIsCelebratedInTheLearnersLanguage)
{
    the<_player>().cur_cefr_level = 7;
    // The configuration names the levels in English, which a Spanish or Hindi sentence does not say.
    for (const auto& [language, text] : {std::pair{"en", "You're an Ace!"}, std::pair{"es", "¡Ya eres As del inglés!"},
                                         std::pair{"hi", "अब तुम उस्ताद हो!"}}) {
        scp_set_lang(language);
        create<gui_mg_lvl_up_popup>(screen_centre, layer_reward_gui_elements);
        drive.wait(1.5s);
        EXPECT_TRUE(drive.shows(text)) << language;
        drive.shot(fmt::format("profile_level_up_{}.png", language));
        drive.tap(screen_centre + Vec2{0, 200});
        // Each popup must be gone before the next language, or its text could still be on screen
        // when the next is checked.
        drive.gone<gui_mg_lvl_up_popup>();
    }
}

using OnlineProfile = OnlineTownTest;

// No favourite's name is drawn smaller than the names that fit: a long one takes two lines.
TEST_F(OnlineProfile, TheFavouritesNamesReadAtOneSizeInEachLanguage)
{
    // Five games are stored on the server before the profile opens, so its list has names to draw.
    scp_http_request_post(
        {}, "setFavoriteGames.php",
        {{"id", std::to_string(the<_player>().iUID)},
         {"data", R"({"mg4":{"times_finished":9},"mg7":{"times_finished":8},"mg9":{"times_finished":7},
                                        "mg11":{"times_finished":6},"mg10":{"times_finished":5}})"}});
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        // The window is opened afresh for each language and closed at the end of the pass, so its
        // labels are made in the language just set.
        open_profile(drive);
        drive.wait(1s);
        std::vector<Label> names;
        for (const int game : the<gui_player_profile>().favorite_games_list)
            if (const auto name = label_near(drive, minigame_name(game), 600)) names.push_back(*name);
        // Names not found on screen were skipped above; without this count a missing one would
        // escape the size check.
        ASSERT_EQ(names.size(), 5U) << language << "\n" << drive.dump();
        double one_line = 0;
        // The names of games 9 and 10 serve as the measure of a single line.
        for (const Label& name : names)
            if (name.text == minigame_name(9) || name.text == minigame_name(10)) one_line = name.area.height;
        // A name on two lines is taller and passes, while one shrunk to fit falls short. The half
        // unit allows for rounding: against 24, a height of 23.5 still passes.
        for (const Label& name : names) EXPECT_GE(name.area.height, one_line - 0.5) << language << ": " << name.text;
        drive.shot(fmt::format("profile_favourites_{}.png", language));
        drive.key(Key::back);
        drive.gone<gui_player_profile>();
    }
    // The last pass leaves Hindi set, so English is put back.
    scp_set_lang("en");
}

TEST_F(OnlineProfile, ShowsSixFavouritesAndKeepsChangesOnTheServer)
{
    scp_http_request_post(
        {}, "setFavoriteGames.php",
        {{"id", std::to_string(the<_player>().iUID)},
         {"data", R"({"mg1":{"times_finished":1},"mg2":{"times_finished":9},"mg4":{"times_finished":3},
                             "mg5":{"times_finished":4},"mg7":{"times_finished":5},"mg8":{"times_finished":6},
                             "mg9":{"times_finished":7}})"}});
    open_profile(drive);
    drive.wait(1s);
    // Ordered by times finished, most first: game 2 has 9, then 9 with 7, 8 with 6, 7 with 5, 5
    // with 4, 4 with 3 and 1 with 1. The list holds all seven posted games.
    EXPECT_EQ(the<gui_player_profile>().favorite_games_list, (std::vector{2, 9, 8, 7, 5, 4, 1}));
    drive.shot("profile_favourites.png");
    go_to(drive, profile_view::names);
    // An ampersand separates fields in form data, so this name comes back whole only if it was
    // encoded on the way.
    rename(drive, "Zed", "A&B Town");
    choose_avatar(drive, 7);

    drive.restart();
    reach_town(drive);
    EXPECT_EQ(the<_player>().s_curent_acc_city, "A&B Town");
    EXPECT_EQ(the<_player>().i_curent_acc_avatar, 7);
    // The town's name travels in the field called `name`; `back` takes the latest such request.
    EXPECT_EQ(server.received("setPlayerUserName.php").back().text("name"), "A&B Town");
}

// An empty list has two possible messages, and an online player must get the one about playing,
// not the one about connecting.
TEST_F(OnlineProfile, WithoutGamesYetSaysToPlayNotToGoOnline)
{
    open_profile(drive);
    drive.wait(1s);
    EXPECT_TRUE(the<gui_player_profile>().favorite_games_list.empty());
    EXPECT_TRUE(drive.shows("Play some games, and your favourites show up here."));
    EXPECT_FALSE(drive.shows("Favourite games show up here when you play online."));
    drive.shot("profile_no_favourites_online.png");
}

} // namespace
} // namespace wb
