/*
 * Checks the bot that stands in when no opponent is found: its level, when it arrives, and how it
 * picks among the choices. practice_duel takes the place of a real game and notes the calls it
 * receives, which the tests read after letting time pass. The bot needs its parent and game number
 * first, and its choices must be laid out before it is told to think.
 */
#include "multiplayer/bot_rules.hpp"
#include "multiplayer/enemy_player.hpp"
#include "support/lone_player.hpp"

#include <nlohmann/json.hpp>

namespace wb {

namespace {

/// A duel game that only notes what its opponent does.
class practice_duel : public Kind<practice_duel>, public duel_window {
public:
    // A count and not a flag, so that a second arrival of the bot would show.
    int bot_ready = 0;
    std::vector<OpponentPick> picks;

    int duel_game() const override { return 7; }
    std::string duel_difficulty() const override { return "1.1"; }
    void duel_matched() override {}
    void duel_bot_ready() override { ++bot_ready; }
    void duel_records(const nlohmann::json&, const nlohmann::json&) override {}
    void duel_opponent_pick(const OpponentPick& pick) override { picks.push_back(pick); }
    int duel_exit_event() const override { return 9; }
};

class BotTest : public LonePlayerTest {
protected:
    Ref<enemy_player> bot()
    {
        game = create<practice_duel>();
        Ref<enemy_player> opponent = create<enemy_player>();
        opponent->_parent = game;
        opponent->mg_index = 7;
        return opponent;
    }

    Ref<practice_duel> game;
};

} // namespace

TEST(BotRules, LevelComesFromThePlacementAndThePlays)
{
    struct Case {
        int placement, plays, level;
    };
    // More plays do not always mean a higher level: with placement 0, seven plays give 2 and eight
    // give 1.
    for (const auto [placement, plays, level] : {Case{0, 14, 5}, Case{0, 7, 2}, Case{0, 8, 1}, Case{6, 0, 1},
                                                 Case{6, 4, 2}, Case{3, 10, 4}, Case{5, 13, 5}, Case{2, 3, 2}})
        EXPECT_EQ(bot::level_for(placement, plays), level) << placement << " after " << plays << " plays";
    EXPECT_EQ(bot::slowest_reaction(5), 3);
    EXPECT_EQ(bot::wrong_chance(5), 0.15);
    EXPECT_EQ(bot::slowest_reaction(9), 10);
}

TEST_F(BotTest, StandsInAfterAFewSecondsWithANameAndAFace)
{
    const Ref<enemy_player> opponent = bot();
    drive.wait(2.5s);
    EXPECT_EQ(game->bot_ready, 0);
    drive.until([&] { return game->bot_ready == 1; }, "the bot", 6s);
    EXPECT_TRUE(opponent->is_bot());
    EXPECT_FALSE(opponent->opponent().name.empty());
    EXPECT_TRUE(game->round_may_start);
    EXPECT_EQ(opponent->level, 1);
    drive.wait(10s);
    EXPECT_EQ(game->bot_ready, 1);
}

TEST_F(BotTest, ARightPickPressesTheRightChoiceWhereverItLies)
{
    const Ref<enemy_player> opponent = bot();
    drive.until([&] { return game->bot_ready == 1; }, "the bot", 9s);
    opponent->level = 5;
    int right = 0;
    for (int round = 0; round < 40; ++round) {
        // Moves the right choice through all six places in turn.
        const int where = round % 6;
        opponent->_interactable.assign(6, DuelChoice{.text = "no"});
        opponent->_interactable[where] = {.text = "yes", .right = true};
        opponent->user_event(enemy_player::think);
        drive.wait(0.9s);
        ASSERT_EQ(game->picks.size(), static_cast<std::size_t>(round)) << "answered before a second had passed";
        // With the 0.9 s already waited this allows 3.1 s, just over the slowest reaction of a
        // level 5 bot.
        drive.until([&] { return game->picks.size() == static_cast<std::size_t>(round) + 1; }, "the pick", 2.2s);
        const OpponentPick pick = game->picks.back();
        ASSERT_NE(pick.index, OpponentPick::none);
        // Holds for wrong picks too: the reported verdict must match the choice pressed.
        EXPECT_EQ(pick.index == where, pick.right);
        right += pick.right;
    }
    // A wrong chance of 0.15 gives about 34 right picks in 40; the lower bound leaves room for
    // luck.
    EXPECT_GT(right, 25) << "a level-5 bot is wrong about one time in seven";
}

TEST_F(BotTest, TimeUpPressesAWrongChoiceAndSilencesTheThinking)
{
    const Ref<enemy_player> opponent = bot();
    drive.until([&] { return game->bot_ready == 1; }, "the bot", 9s);
    opponent->_interactable = {{"yes", true}, {"no", false}, {"maybe", false}};
    opponent->user_event(enemy_player::think);
    opponent->user_event(enemy_player::forced_wrong_pick);
    // The forced pick arrives within the event itself, with no time passing.
    ASSERT_EQ(game->picks.size(), 1u);
    EXPECT_EQ(game->picks[0].index, 1);
    EXPECT_FALSE(game->picks[0].right);
    // Longer than the slowest reaction of 10 s, so a thought still running would have added a
    // second pick.
    drive.wait(11s);
    EXPECT_EQ(game->picks.size(), 1u);
}

TEST(DuelRecords, KindIsTheDataTypeOrNothing)
{
    EXPECT_EQ(record_kind({{"data_type", "round_ready"}}), "round_ready");
    // A missing record and a type that is not text both give an empty kind instead of an error.
    EXPECT_EQ(record_kind(nlohmann::json()), "");
    EXPECT_EQ(record_kind({{"data_type", 3}}), "");
}

} // namespace wb
