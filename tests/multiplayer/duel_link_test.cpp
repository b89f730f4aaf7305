#include "data/localisation/localisation.hpp"
#include "multiplayer/_async_TCP.hpp"
#include "multiplayer/enemy_player.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"
#include "support/learner.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// A duel game that notes what its opponent does, and writes what the test gives it.
class practice_duel : public Kind<practice_duel>, public duel_window {
public:
    int matched = 0;
    int bot_ready = 0;
    nlohmann::json own;
    nlohmann::json opponent;
    int polls = 0;

    int duel_game() const override { return 7; }
    std::string duel_difficulty() const override { return "1.1"; }
    void duel_matched() override { ++matched; }
    void duel_bot_ready() override { ++bot_ready; }
    void duel_records(const nlohmann::json& mine, const nlohmann::json& theirs) override
    {
        own = mine;
        opponent = theirs;
        ++polls;
    }
    void duel_opponent_pick(const OpponentPick&) override {}
    int duel_exit_event() const override { return 9; }
};

/// Leo and Mia on two devices, one game server and one session server, both on this machine.
class DuelLink : public OnlineTest {
protected:
    DriverOptions player()
    {
        DriverOptions options = online();
        options.session_server = "127.0.0.1:" + std::to_string(listener->port());
        return options;
    }

    void SetUp() override
    {
        leo.emplace(player());
        mia.emplace(player());
        start_in_town(*leo, {.mayor = "Leo"});
        start_in_town(*mia, {.mayor = "Mia"});
    }

    static Ref<practice_duel> open_duel(Driver& drive)
    {
        drive.game();
        const Ref<practice_duel> game = create<practice_duel>();
        const Ref<enemy_player> opponent = create<enemy_player>();
        opponent->_parent = game;
        opponent->mg_index = 7;
        return game;
    }

    /// Steps both games in turn until the condition holds on both.
    void both_until(const std::function<bool()>& condition, std::string_view what, Seconds limit = 40s)
    {
        for (int frame = 0; frame < frames_in(limit); ++frame) {
            bool held = true;
            for (Driver* drive : {&*leo, &*mia}) {
                drive->step();
                held = held && condition();
            }
            if (held) return;
        }
        FAIL() << "never " << what;
    }

    session::SessionServer sessions{session::tokens_of(server)};
    std::optional<session::SessionListener> listener{std::in_place, sessions, 0};
    std::optional<Driver> leo;
    std::optional<Driver> mia;
};

TEST_F(DuelLink, TwoLearnersAreMatchedSeeEachOthersRecordsAndTheSurvivorIsToldOfALostOpponent)
{
    const Ref<practice_duel> leo_game = open_duel(*leo);
    const Ref<practice_duel> mia_game = open_duel(*mia);
    both_until([] { return exists<practice_duel>() && the<practice_duel>().matched == 1; }, "matched");

    mia->game();
    const std::int64_t session = the<enemy_player>().session_id;
    EXPECT_EQ(the<enemy_player>().name, "Leo");
    EXPECT_FALSE(the<enemy_player>().is_bot);
    const bool mia_hosts = mia_game->is_host;
    leo->game();
    EXPECT_EQ(the<enemy_player>().name, "Mia");
    EXPECT_EQ(the<enemy_player>().session_id, session);
    EXPECT_NE(leo_game->is_host, mia_hosts) << "exactly one side is host";

    // The same confirmations, seen on many polls, start the duel once.
    both_until([] { return the<practice_duel>().polls >= 4; }, "polled");
    both_until([] { return the<practice_duel>().matched == 1; }, "still once");

    leo->game();
    send_session_record({{"data_type", "round_ready"}, {"round", 1}, {"picked", "a & b = c"}});
    both_until(
        [] {
            const practice_duel& game = the<practice_duel>();
            const nlohmann::json& record = the<enemy_player>().name == "Leo" ? game.opponent : game.own;
            return record_kind(record) == "round_ready" && record.value("picked", "") == "a & b = c";
        },
        "the record on both sides");

    mia.reset();
    leo->until([] { return exists<p_gui_user_confirm>(); }, "the dropped dialog", 30s);
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_opponent_dropped"));
    EXPECT_EQ(the<p_gui_user_confirm>().yes_event_user, 9);
}

TEST_F(DuelLink, ADownSessionServerLeavesTheBotAfterFiveAttempts)
{
    listener.reset();
    const Ref<practice_duel> game = open_duel(*leo);
    leo->until([&] { return game->bot_ready == 1; }, "the bot", 20s);
    EXPECT_TRUE(the<enemy_player>().is_bot);
    EXPECT_FALSE(the<enemy_player>().name.empty());
    EXPECT_TRUE(the<_async_TCP>()._stop_listening_to_server);
    EXPECT_TRUE(the<_async_TCP>().scheduled_calls_list.empty());
}

} // namespace
} // namespace wb
