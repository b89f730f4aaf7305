/*
 * Runs two whole games in one process against a shared game server and session server, and checks
 * that what one side of a duel shows is mirrored on the other. Lookups such as the<>() answer for
 * the game that was selected or stepped last, so the tests call game() on a driver before they
 * read its state. While one driver is tapped or waited on alone, the other stands still;
 * both_until lets them advance together and so lets their records cross.
 */
#include "drive/virtual_speech.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "town/town.hpp"

namespace wb {

namespace {

/// Leo and Mia on two devices, one game server and one session server, play the card duels against each other.
class CardDuelLink : public OnlineTest {
protected:
    // The listener is opened on port 0, which leaves the choice to the system, so the real port
    // has to be asked for here.
    DriverOptions player()
    {
        DriverOptions options = online();
        options.session_server = "127.0.0.1:" + std::to_string(listener.port());
        return options;
    }

    // The drivers are built here and not with the fixture because their options need the
    // listener's port. Both learners get the same placing, and their names are what the opponent's
    // board must show.
    void SetUp() override
    {
        leo.emplace(player());
        mia.emplace(player());
        for (auto& [drive, name] : {std::pair{&*leo, "Leo"}, std::pair{&*mia, "Mia"}}) {
            start_in_town(*drive, {.mayor = name});
            place_learner(*drive, 3);
        }
    }

    /// Opens the game and picks the duel on one device.
    template <class Game>
    void choose_duel(Driver& drive, int mg)
    {
        // Selects this device's game before the window is opened and its buttons are looked up.
        drive.game();
        Game& game = *open_minigame(drive, mg).template as<Game>();
        drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
        drive.tap(game.duel_button);
    }

    /// Steps both games in turn until the condition holds on both.
    void both_until(const std::function<bool()>& condition, std::string_view what, Seconds limit = 60s)
    {
        // The limit is counted in frames of game time. In each pass both games are stepped, even
        // when the condition has already failed for Leo, and it must hold for both in the same
        // pass. Mia is stepped second, so her game is the one selected afterwards.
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

    // Lists the ids in board order, so comparing two lists checks the cards and their places at
    // once. It leaves the given driver's game selected.
    template <class Game>
    std::vector<int> cards_of(Driver& drive)
    {
        drive.game();
        std::vector<int> ids;
        for (const auto card : the<Game>().image_objects_list) ids.push_back(card->question_id);
        return ids;
    }

    // The order of these members matters: the listener refers to the sessions, and the drivers
    // come last so that they are destroyed first, while the servers they talk to still exist.
    session::SessionServer sessions{session::tokens_of(server)};
    session::SessionListener listener{sessions, 0};
    std::optional<Driver> leo;
    std::optional<Driver> mia;
};

TEST_F(CardDuelLink, TapAndSayShowsBothTheSameCardsAndEndsWithMirroredScores)
{
    choose_duel<gui_mg_5>(*leo, 5);
    choose_duel<gui_mg_5>(*mia, 5);
    // The cards and the running clock are awaited as well as the state, since the lines below
    // compare and tap the cards.
    both_until(
        [] {
            const gui_mg_5& game = the<gui_mg_5>();
            return game.gameplay_state == p_card_game::playing && game.image_objects_list.size() == 6 &&
                   game.elapse_time;
        },
        "both playing");
    EXPECT_EQ(cards_of<gui_mg_5>(*leo), cards_of<gui_mg_5>(*mia)) << "the same cards in the same order";
    leo->game();
    EXPECT_EQ(the<gui_mg_5>().e_name, "Mia");
    EXPECT_EQ(the<gui_mg_5>().e_leaderboard_score, "Online");
    leo->shot("mg5_link_leo.png");
    mia->game();
    mia->shot("mg5_link_mia.png");

    // Leo says his first card right; Mia says hers wrong.
    for (auto& [drive, right] : {std::pair{&*leo, true}, std::pair{&*mia, false}}) {
        drive->game();
        gui_mg_5& game = the<gui_mg_5>();
        const auto card = game.image_objects_list[0];
        // What will be said is set up before the tap that starts the listening.
        drive->speech().say(right ? card->word : "umbrella");
        // The card takes a tap only once its own animation is over and the clock runs.
        drive->until([&] { return card->can_click && !card->sequence_playing && game.elapse_time; }, "the card");
        drive->tap(card);
        drive->until([&] { return !game.users_answers.empty(); }, "the verdict", 30s);
    }
    // Each side has answered while the other stood still, so only stepping both brings the answers
    // across.
    both_until([] { return the<gui_mg_5>().enemys_answers.size() == 1; }, "each other's answer", 15s);
    leo->game();
    // Leo's game has been told of Mia's wrong answer, worth 0; hers has been told of his right
    // one, worth 40.
    EXPECT_EQ(the<gui_mg_5>().e_score, 0);
    mia->game();
    EXPECT_EQ(the<gui_mg_5>().e_score, 40);
    mia->shot("mg5_link_mia_sees_leo.png");

    // Five of the six cards are left unsaid on each side, so the limit has to cover the rest of
    // the play.
    both_until([] { return exists<gui_mg_multi_result>(); }, "the results on both sides", 120s);
    leo->game();
    // Kept as a copy, because the comparison below comes after the switch to Mia's game.
    const DuelResult leo_sees = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    leo->wait(8s);
    leo->shot("mg5_link_result_leo.png");
    mia->game();
    const DuelResult mia_sees = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    EXPECT_EQ(leo_sees.player.score, mia_sees.opponent.score);
    EXPECT_EQ(leo_sees.opponent.score, mia_sees.player.score);
    EXPECT_EQ(leo_sees.player.answers, mia_sees.opponent.answers);
    EXPECT_NE(leo_sees.old_session_id, -1);

    // Neither has a star, and each turns the one card that a round holds at the least.
    for (Driver* drive : {&*leo, &*mia}) {
        drive->game();
        reach_result_buttons(*drive);
    }

    // Leo asks for a rematch, and Mia's button turns into the acceptance of his offer.
    both_until([] { return the<gui_mg_multi_result>().btn_rematch && the<gui_mg_multi_result>().b_finish; },
               "the rematch buttons", 20s);
    leo->game();
    leo->wait(0.5s);
    leo->tap(the<gui_mg_multi_result>().btn_rematch);
    // One condition is evaluated in both games: in Leo's the first flag is set by his own tap, in
    // Mia's the second by his offer. Hence the "or".
    both_until(
        [] {
            return the<gui_mg_multi_result>().rematch_requested ||
                   the<gui_mg_multi_result>().rematch_opponent_requested;
        },
        "the offer", 10s);
    leo->game();
    leo->shot("mg5_link_rematch_asked.png");
    mia->game();
    const gui_mg_multi_result& offered = the<gui_mg_multi_result>();
    EXPECT_EQ(offered.btn_rematch->action_id, gui_mg_multi_result::accept_rematch);
    EXPECT_TRUE(sessions.sessions().contains(offered.new_session_id))
        << "Mia holds the session that Leo's offer opened";
    EXPECT_NE(offered.new_session_id, mia_sees.old_session_id) << "a new one, not the duel's";
}

TEST_F(CardDuelLink, MemorySequencePlaysTheSameOrderAndTheQuickerSideTakesTheRound)
{
    choose_duel<gui_mg_4>(*leo, 4);
    choose_duel<gui_mg_4>(*mia, 4);
    both_until(
        [] {
            const gui_mg_4& game = the<gui_mg_4>();
            return game.gameplay_state == p_card_game::playing && game.round_may_start && game.elapse_time;
        },
        "both tapping round 1");
    EXPECT_EQ(cards_of<gui_mg_4>(*leo), cards_of<gui_mg_4>(*mia));
    leo->game();
    // Copied, not referred to, since the next line selects the other game.
    const std::vector<int> order = the<gui_mg_4>().d_sequence_list;
    mia->game();
    EXPECT_EQ(the<gui_mg_4>().d_sequence_list, order) << "the same hidden order";

    leo->game();
    // The id is taken from Leo's side and used to look up the session on the server, where writes
    // counts the records written. Reading it before the tap leaves out the writes of dealing and
    // starting.
    const std::int64_t session = the<enemy_player>().opponent().session_id;
    const int writes_before = sessions.sessions().at(session).writes;
    {
        gui_mg_4& game = the<gui_mg_4>();
        // The hidden order holds positions in the card list, so its first entry leads to the card
        // to tap. That single tap completes round 1.
        leo->tap(game.image_objects_list[game.d_sequence_list[0]]);
    }
    // Mia taps nothing. Leo's answer alone must end the round on her side too, and it goes down
    // there as a 0 among her answers.
    both_until([] { return the<gui_mg_4>().iRound == 2; }, "round 2 on both sides", 30s);
    // Leo's answer and each side's ready for round 2, and a ready written again at most: each record when it changes.
    EXPECT_LE(sessions.sessions().at(session).writes - writes_before, 5);
    leo->game();
    EXPECT_EQ(the<gui_mg_4>().iCorrect, 1) << "the round is judged once";
    EXPECT_EQ(the<gui_mg_4>().p_score, 40);
    mia->game();
    EXPECT_EQ(the<gui_mg_4>().e_score, 40);
    EXPECT_EQ(the<gui_mg_4>().users_answers_booleans, std::vector<int>{0}) << "too slow";
    mia->shot("mg4_link_mia_round2.png");
}

} // namespace

} // namespace wb
