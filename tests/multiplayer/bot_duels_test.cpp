#include "minigames/framework/result/duel_result.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "support/online.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

/// A learner with nobody to duel: offline, or online while the session server is down.
class BotDuels : public OnlineTest {
protected:
    enum class Link { offline, session_server_down };

    DriverOptions options(Link link)
    {
        if (link == Link::offline) return {};
        DriverOptions options = online();
        options.session_server = "127.0.0.1:1"; // Nothing listens there.
        return options;
    }
};

TEST_F(BotDuels, EachDuelGamePlaysABotOfTheLearnersLevelToTheResult)
{
    for (const int mg : {4, 5, 7, 8, 10})
        for (const Link link : {Link::offline, Link::session_server_down})
            for (const int level : {3, 5}) {
                const std::string name =
                    fmt::format("mg {} {} level {}", mg, link == Link::offline ? "offline" : "server down", level);
                Driver drive(options(link));
                start_in_town(drive, {.mayor = "Ada"});
                place_learner(drive, level);
                open_minigame(drive, mg);
                drive.until_text("Duel", 30s);
                drive.wait(1.5s);
                drive.tap_text("Duel");
                drive.until(
                    [] { return exists<enemy_player>() && (the<enemy_player>().stage() == OpponentStage::bot); },
                    "the bot", 45s);
                EXPECT_EQ(the<enemy_player>().level, level) << name;
                const std::string bot_name = the<enemy_player>().name;
                EXPECT_FALSE(bot_name.empty()) << name;
                // Nobody answers: the clocks run out, and the bot plays on alone.
                drive.until([] { return exists<gui_mg_multi_result>(); }, "the result of " + name, 600s);
                drive.wait(2s);
                const DuelResult duel = the<gui_mg_multi_result>().result.details_as<DuelResult>();
                EXPECT_EQ(duel.opponent.name, bot_name) << name;
                EXPECT_EQ(duel.old_session_id, -1) << name << ": no rematch with a bot";
                EXPECT_FALSE(the<gui_mg_multi_result>().btn_rematch) << name;
                EXPECT_FALSE(duel.opponent.answers_correct.empty()) << name << ": the bot played";
                // The emotes stay at hand over the result, except in the conveyor, which takes them away as it ends.
                EXPECT_EQ(exists<obj_emoji_container>(), mg != 8) << name;
                if (mg == 8) {
                    EXPECT_EQ(duel.opponent.stars, 0) << name << ": only the learner's row of cards fills";
                }
                if (mg == 10) {
                    // The three gaps hand over no stars: both rows of card places stay empty.
                    EXPECT_EQ(duel.player.stars, 0) << name;
                    EXPECT_EQ(duel.opponent.stars, 0) << name;
                }
                if (level == 5) drive.shot(fmt::format("bot_duel_{:02}_{}.png", mg, static_cast<int>(link)));
            }
}

} // namespace

} // namespace wb
