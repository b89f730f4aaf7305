#include "data/localisation/localisation.hpp"
#include "multiplayer/challenge/btn_challenge_leaderboard.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"

#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/leaderboard/gui_leader_board.hpp"
#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "runtime/time.hpp"
#include "screens/social/profile/favorite_game_social.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"
#include "support/minigame.hpp"
#include "support/notifications.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/town.hpp"
#include "town/town_scene.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

constexpr int grammar = 7;

/// Whether somebody holds the game's picture between frames. The challenge window must: a picture loaded anew for each
/// frame is let go after it, and never reaches a window, where a picture shows some frames after it is first drawn.
bool picture_is_held(int mg)
{
    const std::weak_ptr<Picture> pixels = minigame_picture(mg).own_pixels();
    return !pixels.expired();
}

/// Leo challenges Mia from the grammar game's leaderboard, each on a device of their own.
class FriendChallenge : public OnlineTest {
protected:
    void start(Driver& drive, const std::string& mayor, Seconds later)
    {
        drive.game();
        drive.skip_time(later); // A guest's address is made from the time.
        start_in_town(drive, {.mayor = mayor, .town = mayor + " Bay"});
        drive.wait(2s);
    }

    void score(UserId player, int points)
    {
        server.db().run("INSERT INTO scores VALUES (?, ?, ?, 0)", {player, grammar, points});
    }

    /// Leo opens the board of the grammar game and taps the challenge beside Mia.
    Ref<gui_challenge_mg> challenge_from_board(Driver& drive, UserId challengee)
    {
        drive.game();
        place_learner(drive, 3);
        open_selection(drive);
        for (gui_mg_icon* tile : all<gui_mg_icon>())
            if (tile->mg_id == grammar) {
                drive.tap(tile->position() + Vec2{-116, -138});
                break;
            }
        drive.until(
            [challengee] {
                for (btn_challenge_leaderboard* button : all<btn_challenge_leaderboard>())
                    if (button->challengee_id == challengee && button->can_click) return true;
                return false;
            },
            "the challenge button");
        drive.wait(0.5s);
        drive.shot("leaderboard_challenge.png");
        for (btn_challenge_leaderboard* button : all<btn_challenge_leaderboard>())
            if (button->challengee_id == challengee) {
                drive.tap(Ref<>(button->id));
                break;
            }
        drive.until<gui_challenge_mg>();
        return first<gui_challenge_mg>();
    }

    /// The notification of the challenge message, which is named after the message.
    void tap_challenge_notification(Driver& drive)
    {
        drive.game();
        const std::string key = "mgchallenge" + server.db().value("SELECT MAX(id) FROM inbox").dump();
        tap_notification(drive, key, 40s);
    }

    /// Mia has finished each game given that many times; Leo visits her town and opens her profile, whose favourite
    /// games have come. Gives Mia's id.
    UserId visit_the_profile_of_mia(std::initializer_list<std::pair<int, int>> games_finished)
    {
        start(mia, "Mia", 120s);
        const UserId mia_id = the<_player>().iUID;
        for (const auto& [game, times] : games_finished)
            server.db().run("INSERT INTO games_finished VALUES (?, ?, ?)", {mia_id, game, times});
        the<_town>().save_now();
        mia.wait(2s);
        start(leo, "Leo", 60s);
        visit_town(mia_id);
        leo.until([] { return global().is_visitor; }, "the visit");
        leo.wait(3s);
        leo.tap<gui_playername>();
        leo.until([&] { return count<favorite_game_social>() == std::ssize(games_finished); }, "the favourite games");
        leo.wait(1.5s);
        return mia_id;
    }

    Driver leo{online()};
    Driver mia{online()};
};

TEST_F(FriendChallenge, AChallengeFromTheBoardReachesTheChallengedPlayersInbox)
{
    start(leo, "Leo", 60s);
    const UserId leo_id = the<_player>().iUID;
    start(mia, "Mia", 120s);
    const UserId mia_id = the<_player>().iUID;
    score(mia_id, 900);
    score(leo_id, 300);

    const Ref<gui_challenge_mg> sent = challenge_from_board(leo, mia_id);
    leo.until([&] { return sent->ui_state == gui_challenge_mg::waiting; }, "the wait");
    leo.wait(2.5s);
    EXPECT_EQ(sent->played_mg_index, grammar);
    EXPECT_EQ(sent->challengee_name, "Mia");
    EXPECT_FALSE(exists<gui_mg_select>());
    ASSERT_EQ(requests_to("setChallengeMultiplayer.php"), 1);
    EXPECT_EQ(server.received("setChallengeMultiplayer.php").back().text("oid"), std::to_string(mia_id));
    EXPECT_LT(sent->seconds_left(), 180);
    leo.shot("challenge_waiting.png");
    EXPECT_TRUE(leo.shows(localizedString("cards_waiting_for_opponent")));
    EXPECT_TRUE(picture_is_held(grammar)) << "the challenger's window shows no picture of the game";

    // Mia's poll brings the challenge; its notification opens it.
    tap_challenge_notification(mia);
    mia.until([] { return exists<gui_challenge_mg>() && !the<gui_challenge_mg>().is_closed; }, "the challenge");
    mia.wait(1.5s);
    const Ref<gui_challenge_mg> received = first<gui_challenge_mg>();
    EXPECT_EQ(received->ui_state, gui_challenge_mg::incoming);
    EXPECT_EQ(received->challenger_name, "Leo");
    EXPECT_EQ(received->played_mg_index, grammar);
    EXPECT_GT(received->seconds_left(), 100);
    EXPECT_EQ(server.received("setMessageStatus.php").back().text("status"), "2");
    mia.shot("challenge_incoming.png");
    EXPECT_TRUE(picture_is_held(grammar)) << "the challenged player's window shows no picture of the game";
    EXPECT_TRUE(mia.shows(localized_seconds(received->seconds_left()))) << "the seconds left, with their unit";
    // Play stands on the board, not astride its lower edge.
    const std::vector<Label> labels = mia.labels();
    const auto play =
        std::ranges::find_if(labels, [](const Label& label) { return label.text == localizedString("play"); });
    ASSERT_NE(play, labels.end());
    EXPECT_LE(play->area.bottom() + 16, received->y + 225);

    // Declining is closing: Mia's dialog goes and Leo's waits on.
    mia.key(Key::back);
    mia.gone<gui_challenge_mg>();
    EXPECT_EQ(the<_town>().challengee_id, 0);
    leo.game();
    EXPECT_TRUE(exists<gui_challenge_mg>());
}

TEST_F(FriendChallenge, AChallengerWhoseTimeRunsOutMayChallengeAgain)
{
    start(leo, "Leo", 60s);
    start(mia, "Mia", 120s);
    const UserId mia_id = the<_player>().iUID;
    score(mia_id, 900);

    const Ref<gui_challenge_mg> sent = challenge_from_board(leo, mia_id);
    leo.until([&] { return sent->ui_state == gui_challenge_mg::waiting; }, "the wait");
    leo.wait(179s);
    EXPECT_EQ(sent->ui_state, gui_challenge_mg::waiting);
    leo.until([&] { return sent->ui_state == gui_challenge_mg::time_up; }, "the time-up", 5s);
    leo.wait(1s);
    leo.shot("challenge_time_up.png");
    leo.until([&] { return sent->ui_state == gui_challenge_mg::game_choice; }, "the choice again", 5s);
    EXPECT_EQ(requests_to("setChallengeMultiplayer.php"), 1);
    leo.wait(1.5s);
    leo.tap_text("Play");
    leo.until([&] { return requests_to("setChallengeMultiplayer.php") == 2; }, "the second challenge");
    EXPECT_EQ(server.received("setChallengeMultiplayer.php").back().text("mg"), std::to_string(grammar));
}

TEST_F(FriendChallenge, AnExpiredChallengeSaysSoAndAnUnknownMessageIsAnError)
{
    start(leo, "Leo", 60s);
    const UserId leo_id = the<_player>().iUID;
    start(mia, "Mia", 120s);
    const UserId mia_id = the<_player>().iUID;
    score(mia_id, 900);
    challenge_from_board(leo, mia_id);
    leo.until([&] { return requests_to("setChallengeMultiplayer.php") == 1; }, "the challenge");
    server.db().run("UPDATE challenges SET expires_at = 0");

    tap_challenge_notification(mia);
    mia.until_text("This challenge is over. Challenge your friend back another time!");
    mia.wait(1.5s);
    EXPECT_EQ(first<gui_challenge_mg>()->ui_state, gui_challenge_mg::expired);
    mia.shot("challenge_expired.png");
    mia.tap_text("OK");
    mia.gone<gui_challenge_mg>();

    // A message the server does not know ends in an apology, and is not announced again.
    mia.run_script("action 81 987654");
    mia.until<p_gui_user_confirm>();
    mia.until_text("The server has a problem. Please try again later.");
    mia.wait(1s);
    mia.tap(Ref<>(the<p_gui_user_confirm>().btn_yes));
    mia.gone<gui_challenge_mg>();
    (void)leo_id;
}

TEST_F(FriendChallenge, AFavouriteGameOnAVisitedProfileChallengesTheHostToIt)
{
    const UserId mia_id = visit_the_profile_of_mia({{grammar, 5}, {2, 3}});
    leo.shot("profile_favourites_visit.png");

    for (favorite_game_social* tile : all<favorite_game_social>())
        if (tile->mg_id == grammar) {
            leo.tap(Ref<>(tile->id));
            break;
        }
    leo.until<gui_challenge_mg>();
    const Ref<gui_challenge_mg> dialog = first<gui_challenge_mg>();
    EXPECT_TRUE(dialog->mg_index_injected);
    EXPECT_EQ(dialog->played_mg_index, grammar);
    EXPECT_EQ(dialog->challengee_id, mia_id);
    EXPECT_EQ(dialog->challengee_name, "Mia");
    leo.until([&] { return requests_to("setChallengeMultiplayer.php") == 1; }, "the challenge");
}

/// The back key takes the challenge away, and leaves the profile it was opened from for the next press. A favourite
/// game that is not a duel game opens the choice of the duel games over the profile.
TEST_F(FriendChallenge, TheBackKeyClosesTheChallengeBeforeTheProfileBehindIt)
{
    constexpr int scramble = 1;
    visit_the_profile_of_mia({{scramble, 5}});
    leo.tap<favorite_game_social>();
    leo.until([] { return exists<gui_challenge_mg>() && !the<gui_challenge_mg>().is_closed; }, "the challenge");
    leo.wait(1.5s);
    EXPECT_EQ(the<gui_challenge_mg>().ui_state, gui_challenge_mg::game_choice);
    leo.shot("challenge_over_profile.png");
    // The chosen game's picture, framed, stands whole above Play.
    const auto buttons = all<btn_parent>();
    const auto play =
        std::ranges::find_if(buttons, [](const btn_parent* button) { return button->text == localizedString("play"); });
    ASSERT_NE(play, buttons.end()) << leo.dump();
    EXPECT_LT(the<gui_challenge_mg>().chosen_picture().grown(6).bottom(), leo.box(**play).y) << leo.dump();

    ASSERT_TRUE(exists<gui_player_profile>());
    leo.key(Key::back);
    leo.gone<gui_challenge_mg>(3s);
    leo.wait(1s);
    EXPECT_TRUE(exists<gui_player_profile>()) << "the profile stays";
    leo.key(Key::back);
    leo.gone<gui_player_profile>(3s);
}

/// The same two, with a session server beside the game server.
class AcceptedChallenge : public OnlineTest {
protected:
    DriverOptions player()
    {
        DriverOptions options = online();
        options.session_server = "127.0.0.1:" + std::to_string(listener->port());
        return options;
    }

    /// Steps both games in turn until the condition holds on both.
    void both_until(const std::function<bool()>& condition, std::string_view what, Seconds limit = 40s)
    {
        for (int frame = 0; frame < frames_in(limit); ++frame) {
            bool held = true;
            for (Driver* drive : {&leo, &mia}) {
                drive->step();
                held = held && condition();
            }
            if (held) return;
        }
        FAIL() << "never " << what;
    }

    session::SessionServer sessions{session::tokens_of(server), session::challenges_of(server)};
    std::optional<session::SessionListener> listener{std::in_place, sessions, 0};
    Driver leo{player()};
    Driver mia{player()};
};

TEST_F(AcceptedChallenge, OpensTheDuelOfEachDuelGameInOneSessionOnBothDevices)
{
    leo.game();
    leo.skip_time(60s);
    start_in_town(leo, {.mayor = "Leo", .town = "Lion Bay"});
    mia.game();
    mia.skip_time(120s);
    start_in_town(mia, {.mayor = "Mia", .town = "Sun Town"});
    const UserId mia_id = the<_player>().iUID;
    place_learner(mia, 3);
    leo.game();
    place_learner(leo, 3);

    // Leo challenges Mia to each duel game in turn, and she takes each challenge from its notification.
    server.db().run("INSERT INTO scores VALUES (?, ?, 700, 0)", {mia_id, 7});
    for (const int game : gui_challenge_mg::available_mg_indexes) {
        SCOPED_TRACE(game);
        leo.game();
        if (game == 7) {
            // From the game's leaderboard, as a child finds her there.
            open_selection(leo);
            for (gui_mg_icon* tile : all<gui_mg_icon>())
                if (tile->mg_id == game) {
                    leo.tap(tile->position() + Vec2{-116, -138});
                    break;
                }
            leo.until([] { return exists<btn_challenge_leaderboard>(); }, "the challenge button");
            leo.wait(1s);
            leo.tap<btn_challenge_leaderboard>();
        } else {
            // As a friend's profile challenges her to a game.
            scp_challenge_player_to_minigame(layer_challenge_dialog, mia_id, "Mia", 0, game);
        }
        leo.until(
            [] { return exists<gui_challenge_mg>() && the<gui_challenge_mg>().ui_state == gui_challenge_mg::waiting; },
            "the wait");
        leo.wait(2s);

        mia.game();
        const std::string key = "mgchallenge" + server.db().value("SELECT MAX(id) FROM inbox").dump();
        tap_notification(mia, key, 40s);
        mia.until([] { return exists<gui_challenge_mg>() && the<gui_challenge_mg>().challenge_id != 0; }, "the detail");
        mia.wait(2s);
        mia.tap_text("Play");

        both_until([] { return !exists<gui_challenge_mg>() && exists<enemy_player>(); }, "the duel on both sides");
        leo.game();
        const std::int64_t session = the<enemy_player>().opponent().session_id;
        EXPECT_NE(session, 0);
        EXPECT_EQ(the<enemy_player>().opponent().name, "Mia");
        EXPECT_TRUE(the<_town>().friend_challenge());
        mia.game();
        EXPECT_EQ(the<enemy_player>().opponent().session_id, session);
        EXPECT_EQ(the<enemy_player>().opponent().name, "Leo");
        ASSERT_TRUE(the<_town>().friend_challenge());
        EXPECT_EQ(the<_town>().friend_challenge()->challenge_data.size(), 2u);
        EXPECT_EQ(sessions.sessions().at(session).game, game);
        if (game == 4) {
            mia.wait(2s);
            mia.shot("challenge_duel_started.png");
            // The joined session waits behind the search panel, whose Cancel button would cover the cards' category.
            const gui_mg_4& cards = the<gui_mg_4>();
            ASSERT_TRUE(cards.btn_cancel && !cards.s_category_name_for_draw.empty());
            EXPECT_FALSE(mia.shows(to_upper(cards.s_category_name_for_draw)));
        }
        // Both see the other's records: the duel is under way between them, neither plays the bot.
        both_until([] { return (the<enemy_player>().stage() == OpponentStage::confirmed); }, "the handshake");
        leo.wait(10s);
        mia.wait(10s);
        for (Driver* drive : {&leo, &mia}) {
            drive->game();
            EXPECT_TRUE(exists<enemy_player>() && !the<enemy_player>().is_bot());
            quit_minigame(*drive);
            EXPECT_FALSE(exists<enemy_player>()) << "leaving the duel leaves its session";
        }
        close_selection(mia); // Her next challenge comes in the town's notifications.
        close_selection(leo);
    }
}

// The session server is away for 45 s while Leo waits for Mia's answer: once it is back, her yes reaches him and both
// play the duel in one session, though his connection went and the server forgot his login with it.
TEST_F(AcceptedChallenge, AChallengeThatWaitsThroughAnOutageGoesOnWhenTheServerIsBack)
{
    leo.game();
    leo.skip_time(60s);
    start_in_town(leo, {.mayor = "Leo", .town = "Lion Bay"});
    mia.game();
    mia.skip_time(120s);
    start_in_town(mia, {.mayor = "Mia", .town = "Sun Town"});
    const UserId mia_id = the<_player>().iUID;
    leo.game();
    scp_challenge_player_to_minigame(layer_challenge_dialog, mia_id, "Mia", 0, grammar);
    leo.until(
        [] { return exists<gui_challenge_mg>() && the<gui_challenge_mg>().ui_state == gui_challenge_mg::waiting; },
        "the wait");
    leo.wait(2s);

    const int port = listener->port();
    listener.reset();
    leo.wait(45s);
    listener.emplace(sessions, port);
    leo.wait(4s); // Within the poll of the inbox, that brings Mia the challenge meanwhile.

    mia.game();
    const std::string key = "mgchallenge" + server.db().value("SELECT MAX(id) FROM inbox").dump();
    tap_notification(mia, key, 40s);
    mia.until([] { return exists<gui_challenge_mg>() && the<gui_challenge_mg>().challenge_id != 0; }, "the detail");
    mia.wait(2s);
    mia.tap_text("Play");
    both_until([] { return !exists<gui_challenge_mg>() && exists<enemy_player>(); }, "the duel on both sides", 10s);
    both_until([] { return the<enemy_player>().stage() == OpponentStage::confirmed; }, "the handshake", 10s);
    for (Driver* drive : {&leo, &mia}) {
        drive->game();
        EXPECT_FALSE(the<enemy_player>().is_bot());
    }
}

TEST(ChallengeCarousel, TurnsTheFiveDuelGamesRound)
{
    Driver drive;
    start_in_town(drive);
    const auto dialog = create<gui_challenge_mg>(screen_centre, -175);
    EXPECT_EQ(dialog->selected_game(), 4);
    dialog->action_id = gui_challenge_mg::next_game;
    dialog->user_event(gui_challenge_mg::act);
    EXPECT_EQ(dialog->selected_game(), 5);
    EXPECT_EQ(dialog->displayed_mg, (std::array{10, 4, 5, 8, 7}));
    for (int press = 0; press < 4; ++press) dialog->user_event(gui_challenge_mg::act);
    EXPECT_EQ(dialog->displayed_mg, gui_challenge_mg::available_mg_indexes);
    dialog->action_id = gui_challenge_mg::previous_game;
    dialog->user_event(gui_challenge_mg::act);
    EXPECT_EQ(dialog->selected_game(), 10);
    EXPECT_EQ(dialog->displayed_mg, (std::array{8, 7, 10, 4, 5}));
    dialog->destroy();
}

} // namespace
} // namespace wb
