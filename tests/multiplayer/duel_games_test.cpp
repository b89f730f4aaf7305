#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/result/duel_result.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/traits.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "support/online.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>

// What every game that can be a duel does alike, each game a case of its own: its score kept for a server that does
// not answer, and a duel against the bot played to its result.
namespace wb {

namespace {

/// A duel game, and where its result differs from the others'.
struct DuelGame {
    int mg = 0;
    int kept_stars = 5;           ///< The stars of a solo play with every answer right.
    bool keeps_emotes = true;     ///< The emotes stay at hand over the duel's result.
    bool deals_own_stars = true;  ///< The learner's row of the duel's result fills with cards.
    bool deals_bots_stars = true; ///< The bot's row does.
};

// The conveyor takes the emotes away as it ends and fills only the learner's row of cards; the three gaps hand over
// no stars at all, so both rows stay empty. The grammar's clock takes a star from a player that waits between moves.
constexpr DuelGame duel_games[] = {
    {.mg = 4},
    {.mg = 5},
    {.mg = 7, .kept_stars = 4},
    {.mg = 8, .keeps_emotes = false, .deals_bots_stars = false},
    {.mg = 10, .deals_own_stars = false, .deals_bots_stars = false},
};

std::string name_of(const DuelGame& game)
{
    return "mg" + std::to_string(game.mg);
}

void PrintTo(const DuelGame& game, std::ostream* out)
{
    *out << name_of(game);
}

/// Plays the open game alone to its result, every answer right, with the move that its traits name for a learner who
/// knows the answers, given time to settle after each.
void play_every_answer_right(Driver& drive, int mg)
{
    const MinigameTraits& traits = minigame_traits(mg);
    ASSERT_TRUE(traits.automat_move) << "mg " << mg << " names no move";
    Ref<> spoken_to;
    const auto done = [] { return exists<gui_mg_result, gui_card_reward>(); };
    for (int tries = 0; tries < 2000 && !done(); ++tries) {
        const Ref<> window(Target(*traits.window).first());
        const bool moved = window && traits.automat_move(*window, spoken_to);
        drive.wait(moved ? 1s : 0.2s);
    }
    ASSERT_TRUE(done()) << "mg " << mg << " came to no result";
}

class DuelGameAlone : public OnlineMinigameTest, public testing::WithParamInterface<DuelGame> {
protected:
    DuelGameAlone() : OnlineMinigameTest(3) {}
};

TEST_P(DuelGameAlone, AScoreThatGetsNoAnswerIsKeptUntilTheServerTakesIt)
{
    const DuelGame& game = GetParam();
    server.misbehave("setPlayerScore.php", {.kind = local::Mischief::drop});
    open_minigame(drive, game.mg);
    play_every_answer_right(drive, game.mg);
    reach_result_buttons(drive);
    finish_minigame(drive);
    drive.until([] { return kept_scores(the<_player>().iUID).size() == 1; }, "the kept score", 180s);
    const StoredScore kept = kept_scores(the<_player>().iUID).front();
    EXPECT_EQ(kept.game, game.mg);
    EXPECT_GE(kept.score, game.kept_stars) << "every answer was right";
}

INSTANTIATE_TEST_SUITE_P(Games, DuelGameAlone, testing::ValuesIn(duel_games),
                         [](const testing::TestParamInfo<DuelGame>& info) { return name_of(info.param); });

/// Nobody to duel: offline, or online while the session server is down.
enum class Link { offline, session_server_down };

void PrintTo(Link link, std::ostream* out)
{
    *out << (link == Link::offline ? "offline" : "server_down");
}

/// A learner of that level with nobody to duel.
class BotDuel : public OnlineTest, public testing::WithParamInterface<std::tuple<DuelGame, Link, int>> {
protected:
    DriverOptions options(Link link)
    {
        if (link == Link::offline) return {};
        DriverOptions options = online();
        options.session_server = "127.0.0.1:1"; // Nothing listens there.
        return options;
    }
};

TEST_P(BotDuel, PlaysABotOfTheLearnersLevelToTheResult)
{
    const auto& [game, link, level] = GetParam();
    Driver drive(options(link));
    start_in_town(drive, {.mayor = "Ada"});
    place_learner(drive, level);
    open_minigame(drive, game.mg);
    drive.until_text("Duel", 30s);
    drive.wait(1.5s);
    drive.tap_text("Duel");
    drive.until([] { return exists<enemy_player>() && (the<enemy_player>().stage() == OpponentStage::bot); }, "the bot",
                45s);
    EXPECT_EQ(the<enemy_player>().level, level);
    const std::string bot_name = the<enemy_player>().opponent().name;
    EXPECT_FALSE(bot_name.empty());
    // Nobody answers: the clocks run out, and the bot plays on alone.
    drive.until([] { return exists<gui_mg_multi_result>(); }, "the result", 600s);
    drive.wait(2s);
    const DuelResult duel = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    EXPECT_EQ(duel.opponent.name, bot_name);
    EXPECT_EQ(duel.old_session_id, -1) << "no rematch with a bot";
    EXPECT_FALSE(the<gui_mg_multi_result>().btn_rematch);
    EXPECT_FALSE(duel.opponent.answers_correct.empty()) << "the bot played";
    EXPECT_EQ(exists<obj_emoji_container>(), game.keeps_emotes);
    if (!game.deals_own_stars) {
        EXPECT_EQ(duel.player.stars, 0);
    }
    if (!game.deals_bots_stars) {
        EXPECT_EQ(duel.opponent.stars, 0);
    }
    if (level == 5) drive.shot(fmt::format("bot_duel_{:02}_{}.png", game.mg, static_cast<int>(link)));
}

class DuelBehindDialog : public OnlineTest, public testing::WithParamInterface<DuelGame> {};

// A dialog over a duel, such as the one that says the computer has no microphone, holds the rounds: neither the
// game's clocks nor the bot's thinking go on behind it, and the duel plays on to its result once it is gone.
TEST_P(DuelBehindDialog, HoldsTheBotAndTheRoundsUntilTheDialogGoes)
{
    Driver drive;
    start_in_town(drive, {.mayor = "Ada"});
    place_learner(drive, 5);
    open_minigame(drive, GetParam().mg);
    drive.until_text("Duel", 30s);
    drive.wait(1.5s);
    drive.tap_text("Duel");
    drive.until([] { return exists<enemy_player>() && (the<enemy_player>().stage() == OpponentStage::bot); }, "the bot",
                45s);
    drive.wait(4s);
    scpGetUserConfirm({.title = "warning", .body = "no_microphone", .isAcknowledge = true});
    const auto dialog = drive.until<p_gui_user_confirm>(3s);
    // Longer than a whole duel of five rounds takes when nobody answers.
    drive.wait(400s);
    EXPECT_FALSE(exists<gui_mg_multi_result>()) << "the duel went on behind the dialog";
    drive.shot(fmt::format("duel_behind_dialog_{:02}.png", GetParam().mg));
    drive.tap(dialog->btn_yes);
    drive.until([] { return exists<gui_mg_multi_result>(); }, "the result once the dialog is gone", 600s);
}

INSTANTIATE_TEST_SUITE_P(Games, DuelBehindDialog, testing::ValuesIn(duel_games),
                         [](const testing::TestParamInfo<DuelGame>& info) { return name_of(info.param); });

/// The case's name, such as "mg8_server_down_level5".
std::string name_of_bot_duel(const testing::TestParamInfo<std::tuple<DuelGame, Link, int>>& info)
{
    return fmt::format("{}_{}_level{}", name_of(std::get<DuelGame>(info.param)),
                       testing::PrintToString(std::get<Link>(info.param)), std::get<int>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Games, BotDuel,
                         testing::Combine(testing::ValuesIn(duel_games),
                                          testing::Values(Link::offline, Link::session_server_down),
                                          testing::Values(3, 5)),
                         name_of_bot_duel);

} // namespace

} // namespace wb
