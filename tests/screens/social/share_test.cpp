/*
 * Checks how a learner shares her level: the wording of the message, the ways to send it, and how
 * the share window behaves with other windows over or under it. The fixture climbs in steps, from
 * the town to the profile, to its score card, to the share window, and `open_share` takes the
 * earlier steps only if no score card is open. Buttons are found by the window they target and the
 * event they run, so those of several open windows are not confused.
 */
#include "screens/social/profile/gui_share.hpp"

#include "drive/virtual_device.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "screens/social/profile/gui_score_card.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <optional>

namespace wb {
namespace {

TEST(ShareLevel, NamesTheLevelWithItsArticleInEnglishOnly)
{
    EXPECT_EQ(level_for_sharing("Adventurer", "en"), "an Adventurer");
    EXPECT_EQ(level_for_sharing("Explorer", "en"), "an Explorer");
    EXPECT_EQ(level_for_sharing("Beginner", "en"), "a Beginner");
    // A lone "S" is read "ess" and takes "an", while "Star" with the same first letter takes "a",
    // so the first letter alone does not decide.
    EXPECT_EQ(level_for_sharing("S", "en"), "an S");
    EXPECT_EQ(level_for_sharing("Star", "en"), "a Star");
    EXPECT_EQ(level_for_sharing("Adventurer", "es"), "Adventurer");
}

/// Where the share window's panel stands on the screen.
constexpr Rect share_panel = Rect::centred(640, 360, 778, 459);

class ShareScoreCard : public OnlineTownTest {
protected:
    // Taps the first button whose first target is `target` and which runs `event`. An `action` of
    // -4 stands for any action, so it cannot be used to ask for that very number.
    void tap_button(const Object& target, int event, int action = -4)
    {
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.first() == &target && button->_target_event == event &&
                (action == -4 || button->action_id == action))
                return drive.tap(Ref<>(button->id));
        FAIL() << "no button for event " << event;
    }

    void open_score_card();

    /// A place of the button that lies on the share window and on none of the window's own buttons.
    static std::optional<Vec2> place_on_the_window_only(const btn_parent& beneath)
    {
        // Tries points 8 apart, starting 4 inside the edge, row by row: a button 40 wide at x 100
        // is tried at 104, 112, 120, 128 and 136.
        const Rect area = beneath.bounds();
        for (double y = area.y + 4; y < area.bottom(); y += 8)
            for (double x = area.x + 4; x < area.right(); x += 8)
                if (share_panel.contains({x, y}) &&
                    std::ranges::none_of(all<btn_parent>(), [&](const btn_parent* other) {
                        // Any other button over the point rules it out, for a tap there could be
                        // answered by that button and would say nothing about the one beneath.
                        return other != &beneath && other->bounds().contains({x, y});
                    }))
                    return Vec2{x, y};
        // The button lies off the panel or is covered at each point tried; the caller then leaves
        // it out.
        return std::nullopt;
    }
    void open_share();
};

void ShareScoreCard::open_score_card()
{
    // Must be set before the profile opens; the shared message is later expected to call this
    // level "Adventurer".
    the<_player>().cur_cefr_level = 3;
    drive.wait(1s);
    drive.tap<gui_playername>();
    drive.until<gui_player_profile>();
    drive.wait(1s);
    // A tap switches the view and takes these buttons away, so the one is found before it is tapped.
    std::optional<Ref<>> score_card;
    for (btn_parent* button : all<btn_parent>())
        if (button->_target.first() == first<gui_player_profile>().get() &&
            button->_target_event == gui_player_profile::switch_view && button->action_id == profile_view::score_card)
            score_card = Ref<>(button->id);
    // Ends this helper if no button matched, before the empty optional would be dereferenced.
    ASSERT_TRUE(score_card) << "the score card's button";
    drive.tap(*score_card);
    drive.until<gui_score_card>();
    drive.wait(1s);
}

void ShareScoreCard::open_share()
{
    // An open score card is kept as it stands, so a test can open a skill's detail first and then
    // lay the share window over it.
    if (!exists<gui_score_card>()) open_score_card();
    tap_button(the<gui_score_card>(), gui_score_card::share_level);
    // A window may still exist while marked closed, so both are asked before going on.
    drive.until([] { return exists<gui_share>() && !the<gui_share>().closed; }, "the share dialog");
    drive.wait(1s);
}

TEST_F(ShareScoreCard, TellsOfTheLearnersLevelByAWebPageOrACopiedMessage)
{
    open_share();
    drive.shot("share_score_card.png");
    const std::string text = the<gui_share>().shared_text();
    EXPECT_EQ(text, "I am an Adventurer in Wordborough! Come and learn English with me: "
                    "https://wordborough.example/download");

    tap_button(the<gui_share>(), gui_share::share, gui_share::twitter);
    drive.wait(0.5s);
    // Exactly one address was opened, so the tap neither failed nor counted twice.
    ASSERT_EQ(drive.device().opened_urls.size(), 1u);
    // This way opens no page: the message goes to the clipboard and a dialog says so.
    tap_button(the<gui_share>(), gui_share::share, gui_share::email);
    drive.until<p_gui_user_confirm>();
    EXPECT_EQ(drive.device().clipboard(), text);
    // The dialog can exist before its button does, so the button is awaited before a reference to
    // it is made.
    drive.until([] { return bool(the<p_gui_user_confirm>().btn_yes); }, "its button");
    drive.wait(1s);
    drive.tap(Ref<>(the<p_gui_user_confirm>().btn_yes));
    drive.gone<p_gui_user_confirm>();
    EXPECT_TRUE(exists<gui_share>()) << "it stays open until its close button";
}

// A game that opens over the window and leaves again takes its own close button, never the window's.
TEST_F(ShareScoreCard, KeepsItsCloseButtonWhenAGameTakesTheCloseButtonsAway)
{
    place_learner(drive);
    open_share();
    // The game is started by its action while the share window is open, then left again through
    // the selection, so close buttons come and go above the window.
    scp_delayed_context(scp_get_mg_action_id(1));
    reach_minigame(drive);
    quit_minigame(drive);
    close_selection(drive);
    ASSERT_TRUE(exists<gui_share>());
    // Looked up by its target, so a close button belonging to another window cannot stand in for a
    // lost one.
    tap_button(the<gui_share>(), gui_share::open_or_close);
    drive.gone<gui_share>();
}

// The window lies over the score card, and a tap on it used to reach the skill or game beneath: a game opened behind
// the window, and the profile went.
TEST_F(ShareScoreCard, WhatLiesUnderItTakesNoTap)
{
    open_score_card();
    // Opens one skill after another until one shows game icons. From the second on, a detail is
    // already open, and the way back to the skills has to be tapped first.
    for (int skill = 0; skill < count<btn_skill_set>() && !exists<btn_mg_icon_small>(); ++skill) {
        if (exists<gui_skill_detail>()) tap_button(the<gui_score_card>(), gui_score_card::build_skills);
        drive.wait(1s);
        tap_button(the<gui_score_card>(), gui_score_card::open_detail, skill);
        drive.wait(1s);
    }
    ASSERT_TRUE(exists<btn_mg_icon_small>()) << "a skill with games";
    open_share();
    std::vector<Vec2> beneath;
    // Gathers a free point for each game icon and for the way back. This is done before any tap,
    // while the buttons are known to be in place.
    for (btn_parent* button : all<btn_parent>())
        if (dynamic_cast<btn_mg_icon_small*>(button) || (button->_target.first() == first<gui_score_card>().get() &&
                                                         button->_target_event == gui_score_card::build_skills))
            if (const auto place = place_on_the_window_only(*button)) beneath.push_back(*place);
    ASSERT_GE(beneath.size(), 2u) << "a game and the way back to the skills, under the window";

    for (const Vec2 place : beneath) {
        drive.tap(place);
        // The checks are mostly for things that must not happen, so a wrongly opened game gets two
        // seconds to appear.
        drive.wait(2s);
        EXPECT_FALSE(exists<p_gui_mg_parent>()) << place.x << ", " << place.y;
        // Had the way back been reached, the detail would have given way to the list of skills.
        EXPECT_TRUE(exists<gui_skill_detail>()) << place.x << ", " << place.y;
        EXPECT_TRUE(exists<gui_player_profile>() && !the<gui_player_profile>().closed) << place.x << ", " << place.y;
        EXPECT_TRUE(exists<gui_share>()) << place.x << ", " << place.y;
    }
}

} // namespace
} // namespace wb
