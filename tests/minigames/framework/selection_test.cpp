#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "data/config.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/pictures.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/sample_game.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "minigames/framework/selection/gui_mg_unlocked.hpp"
#include "minigames/framework/window/gui_load_screen_speech.hpp"
#include "player/_player.hpp"
#include "player/login_fetch.hpp"
#include "player/save_sections.hpp"
#include "runtime/json.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/http/requests.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/dialogs/p_loading_gui.hpp"
#include "ui/effects/overlays.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

class MinigameSelection : public MinigameTest {
protected:
    static void set_standing(int mg, const char* level, double progress)
    {
        set_game_progress(the<_player>().player_data_xml, mg, {.of_level = progress, .level_step = level});
    }

    SampleGames games;
};

TEST_F(MinigameSelection, ShowsTheGamesOfTheLevelAndTellsAScrollFromATap)
{
    global().mg_lock = true;
    set_standing(9, "1-2", 40);
    open_selection(drive);
    drive.shot("selection.png");
    EXPECT_EQ(count<gui_mg_icon>(), display_number(1));
    EXPECT_TRUE(exists<obj_hand_animation>());

    drive.drag({170, 300}, {190, 300});
    EXPECT_FALSE(the<gui_mg_select>().closed);

    drive.tap_text("Letter Jumble");
    drive.until_text("Win three medals in Spell It to unlock this game.");
}

TEST_F(MinigameSelection, TheTilesPicturesStayWhileTheyDecodeBeforeTheTilesCome)
{
    drive.until<obj_context_edu>();
    drive.wait(1s);
    drive.tap<obj_context_edu>();
    drive.until<gui_mg_select>();
    drive.step();
    ASSERT_FALSE(exists<gui_mg_icon>());
    // Let go, a picture read from a file is gone with what was decoded of it, and its tile decodes it again.
    const std::weak_ptr<Picture> held = minigame_picture(9).own_pixels();
    ASSERT_NE(minigame_picture(9).own_pixels(), nullptr);
    EXPECT_FALSE(held.expired());
    drive.until<gui_mg_icon>();
    EXPECT_EQ(minigame_picture(9).own_pixels(), held.lock());
}

TEST_F(MinigameSelection, TheLastTileIsReachedByScrolling)
{
    place_learner(drive, 3);
    open_selection(drive);
    // Four a row, 370 px apart, and the first row clear of the title banner.
    const std::vector tiles = all<gui_mg_icon>();
    ASSERT_GT(tiles.size(), 4u);
    EXPECT_EQ(tiles[0]->position(), (Vec2{170, 340}));
    EXPECT_EQ(tiles[4]->position(), (Vec2{170, 710}));
    EXPECT_EQ(tiles[3]->position(), (Vec2{1100, 340}));
    EXPECT_EQ(open_minigame(drive, 3)->mg_index, 3);
}

TEST(MinigameSelectionOnAPhone, ScrollsByDragging)
{
    Driver drive({.device = LaunchOptions::Profile::phone});
    const SampleGames games;
    start_in_town(drive);
    place_learner(drive, 3);
    EXPECT_EQ(open_minigame(drive, 3)->mg_index, 3);
}

// The game's backdrop is the selection's own landscape. Fading in behind it as the selection faded out, the two let the
// town show through for a moment on the way into every game.
TEST_F(MinigameSelection, TheTownDoesNotShowThroughAsTheGamesBackdropTakesOverFromTheSelection)
{
    tap_minigame_tile(drive, 6);
    for (int frame = 0; frame < frames_in(1s); ++frame, drive.step()) {
        const double selection = exists<gui_mg_select>() ? the<gui_mg_select>().image_alpha : 0;
        const double backdrop = exists<gui_mg_background>() ? the<gui_mg_background>().image_alpha : 0;
        ASSERT_GE(1 - (1 - selection) * (1 - backdrop), 0.999) << "frame " << frame << " of the way in";
    }
    EXPECT_TRUE(exists<p_gui_mg_parent>());
}

// A game picked just as the build tutorial takes the town over does not open; the child is left in the town, not
// under the loading popup.
TEST_F(MinigameSelection, AGameThatDoesNotOpenTakesItsLoadingPopupAlong)
{
    tap_minigame_tile(drive, 6);
    start_gameplay_tutorial();
    drive.wait(3s);
    EXPECT_FALSE(exists<p_gui_mg_parent>());
    EXPECT_FALSE((exists<p_loading_gui, gui_mg_background>()));
}

// A game picked as the learner leaves finds no town to open in: the front door is not left under its loading popup.
TEST_F(MinigameSelection, AGamePickedAsTheLearnerLeavesTakesItsLoadingPopupAlong)
{
    tap_minigame_tile(drive, 6);
    log_out(drive);
    drive.wait(Seconds(delayed_action_tries + 5));
    EXPECT_FALSE(exists<p_gui_mg_parent>());
    EXPECT_FALSE((exists<p_loading_gui, gui_mg_background>()));
}

// A game started at the front door, from a screen that outlived the town, waits for a town that never comes; when
// it gives up, its loading popup and backdrop go too.
TEST_F(MinigameSelection, AGameThatFindsNoTownTakesItsLoadingPopupAlong)
{
    log_out(drive);
    scp_create_loading_gui();
    show_minigame_background();
    scp_delayed_context(context_action::minigame(6));
    drive.wait(Seconds(delayed_action_tries + 5));
    EXPECT_FALSE(exists<p_gui_mg_parent>());
    EXPECT_FALSE((exists<p_loading_gui, gui_mg_background>()));
}

// Two ways into a game at once, from a mission and from the selection, or from a screen left open under the game: the
// second finds a game open, and must neither open another over it nor cover it with its loading popup.
TEST_F(MinigameSelection, AGameStartedWhileOneIsOpenLeavesThatOneInView)
{
    const Ref<p_gui_mg_parent> game = open_minigame(drive, 6);
    for (const int second : {6, 3}) {
        // The other game opens its own window, not the stand-in that is open.
        if (second != 6) state<MinigameStandIn>().window = nullptr;
        scp_create_loading_gui();
        run_context_action(context_action::minigame(second));
        drive.wait(2s);
        EXPECT_TRUE(game) << second;
        EXPECT_EQ(count<p_gui_mg_parent>(), 1) << second;
        EXPECT_FALSE(exists<p_loading_gui>()) << second;
    }
}

// A second way in that the town drops, here because the build tutorial has taken the town over, takes its loading
// popup off the game that is open, and leaves that game its backdrop.
TEST_F(MinigameSelection, ASecondGameThatTheTownDropsTakesItsLoadingPopupOffTheOpenOne)
{
    const Ref<p_gui_mg_parent> game = open_minigame(drive, 6);
    const bool had_backdrop = exists<gui_mg_background>();
    start_gameplay_tutorial();
    scp_create_loading_gui();
    run_context_action(context_action::minigame(3));
    drive.wait(2s);
    EXPECT_TRUE(game);
    EXPECT_FALSE(exists<p_loading_gui>());
    EXPECT_EQ(exists<gui_mg_background>(), had_backdrop);
}

TEST_F(MinigameSelection, TheNoteOfAnUpdatedGameIsShownOnce)
{
    xmlSetData(game_config(), "root.R1.updated_games.mg4", 1);
    open_selection(drive);
    drive.tap(the<gui_mg_icon>().position() + Vec2{114, -138});
    drive.until_text("New things to learn!");
    EXPECT_FALSE(the<gui_mg_select>().closed);
    EXPECT_FALSE(current_account().prompts.has_answered_update(4));
}

TEST_F(MinigameSelection, ThreeGoodPlaysUnlockTheNextGameAndOfferIt)
{
    global().award_cards = false;
    open_minigame(drive, 6);
    for (const double accuracy : {90, 30, 60, 100}) {
        if (exists<gui_mg_result>()) {
            drive.tap(the<gui_mg_result>().b_again);
            drive.gone<SampleGame>();
            reach_minigame(drive);
        }
        EXPECT_FALSE(is_new_minigame(1));
        the<SampleGame>().end_game({.stars_won = 3, .total_score = accuracy});
        reach_result_buttons(drive);
        EXPECT_EQ(the<gui_mg_result>().draw_medal, accuracy >= unlock_value());
    }
    EXPECT_EQ(scp_check_new_unlocked_mg(), 1);

    drive.tap(the<gui_mg_result>().b_finish);
    drive.until<gui_mg_unlocked>();
    drive.wait(2s);
    drive.shot("unlocked.png");
    EXPECT_FALSE((exists<SampleGame, gui_mg_select>()));
    drive.tap_text("Play");
    EXPECT_EQ(reach_minigame(drive)->mg_index, 1);
    EXPECT_EQ(scp_check_new_unlocked_mg(), 0);
}

TEST_F(MinigameSelection, AFirstPlacementIsAnnouncedInsteadOfTheSelection)
{
    scp_set_mg_unlock_progress(placement_game);
    EXPECT_EQ(scp_get_unlocked_mg(), (std::vector{4, 9, 6}));
    create<gui_mg_select>(screen_centre, -100);
    EXPECT_FALSE(exists<gui_mg_select>());
    EXPECT_EQ(drive.until<gui_mg_unlocked>()->mg_index, 6);

    drive.wait(2s);
    drive.tap_text("Finish");
    open_selection(drive);
    drive.shot("selection_new.png");
    EXPECT_EQ(std::ranges::count_if(all<gui_mg_icon>(), &gui_mg_icon::is_new), 3);
}

TEST_F(MinigameSelection, TilesShowOnlyTheMedalsOfTheLearnersOwnPlays)
{
    // A good play of game 4 from before medals were kept beside the counters.
    xmlSetData(the<_player>().player_data_xml, "root.player.mg_unlock_progress.mg_4", 1);
    scp_set_mg_unlock_progress(placement_game);
    EXPECT_EQ(scp_load_mg_unlock_progress_data(9), plays_to_unlock);
    EXPECT_EQ(medals_of(4), 1);
    EXPECT_EQ(medals_of(9), 0);
    EXPECT_EQ(medals_of(6), 0);

    EXPECT_TRUE(scp_set_mg_unlock_progress(9));
    EXPECT_EQ(scp_load_mg_unlock_progress_data(9), plays_to_unlock);
    apply_placement_unlocks(1);
    EXPECT_EQ(medals_of(9), 1);
    for (int play = 0; play < plays_to_unlock; ++play) scp_set_mg_unlock_progress(6);
    EXPECT_FALSE(scp_set_mg_unlock_progress(6));
    EXPECT_EQ(medals_of(6), plays_to_unlock);

    set_show_mg_unlocked(false);
    open_selection(drive);
    drive.wait(1s);
    drive.shot("selection_medals.png");
    const std::map<int, int> medals{{4, 1}, {9, 1}, {6, plays_to_unlock}};
    for (const gui_mg_icon* tile : all<gui_mg_icon>())
        EXPECT_EQ(tile->stars, medals.contains(tile->mg_id) ? medals.at(tile->mg_id) : 0) << tile->mg_id;
}

TEST_F(MinigameSelection, TheLevelRisesWhenEveryShownGameIsWorkedThrough)
{
    apply_placement_unlocks(1);
    const std::vector<int> order = unlock_order(1);
    for (int place = 0; place < display_number(1); ++place) {
        set_standing(order[place], place == 0 ? "2-1" : "1-3", place == 0 ? 0 : 100);
        for (int play = 0; place > 0 && play < plays_to_unlock; ++play) scp_set_mg_unlock_progress(order[place - 1]);
    }
    set_standing(order[1], "1-3", 99);
    EXPECT_LT(scp_get_average_qr_progress(0), 100);
    EXPECT_EQ(the<_player>().cur_cefr_level, 1);

    set_standing(order[1], "1-3", 100);
    scp_get_average_qr_progress(0);
    EXPECT_EQ(the<_player>().cur_cefr_level, 2);
}

TEST_F(MinigameSelection, SkillsAverageTheGamesThatTrainThem)
{
    set_standing(7, "6-1", 30);
    const Json grammar = parse_json(scp_calculate_mgs_skills_set())["grammar"];
    EXPECT_EQ(grammar["level"], 2);
    EXPECT_EQ(grammar["progress"], 210);
}

TEST_F(MinigameSelection, StarsComeFromTheTableAndPicturesKeepTheirPlaces)
{
    EXPECT_EQ(scp_mg_reward_star(9, -2), 1);
    EXPECT_EQ(scp_mg_reward_star(9, 3), 4);
    EXPECT_EQ(scp_mg_reward_star(9, 99), 5);
    EXPECT_EQ(scp_mg_reward_star(6, 3), 0);

    const std::vector<Sprite> pictures = scp_load_sprites({"nothing.png", "..\\..\\select\\MG1_ico.png", "abacus.png"});
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_FALSE(pictures[0]);
    EXPECT_FALSE(pictures[1]);
    EXPECT_TRUE(pictures[2]);
}

TEST_F(MinigameSelection, SpeechTipsRememberTheirBoxAndGoAtATapBesideIt)
{
    const auto tips = create<gui_load_screen_speech>(screen_centre, -100);
    drive.wait(1.3s);
    drive.tap(tips->cb_not_again);
    drive.shot("tips.png");
    EXPECT_FALSE(tips->closed);
    drive.tap(screen_centre);
    drive.gone<gui_load_screen_speech>(1s);
    EXPECT_TRUE(current_account().prompts.b_mg_silent);
}

class MinigameUnlocksOnline : public OnlineMinigameTest {};

TEST_F(MinigameUnlocksOnline, AnEmptyServerCopyTakesNothingAway)
{
    _player& player = the<_player>();
    xmlSetData(player.player_data_xml, "root.player.mg_unlock_progress.mg_4", 2);
    player.LastOnlineSave = player.LastSave + 1000;
    const auto take_answer = [&player](const std::optional<UnlockCountersAnswer>& answer) {
        if (answer) take_unlock_counters(player, *answer);
    };
    scp_http_request(on_answer<UnlockCountersAnswer>(player.self(), take_answer), "getMGComplete.php",
                     {{"id", std::to_string(player.iUID)}});
    drive.wait(1s);
    EXPECT_EQ(scp_load_mg_unlock_progress_data(placement_game), plays_to_unlock);
    EXPECT_EQ(scp_load_mg_unlock_progress_data(4), 2);
}

} // namespace

} // namespace wb
