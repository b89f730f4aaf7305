#pragma once

#include "multiplayer/duel_window.hpp"
#include "multiplayer/session_link_listener.hpp"
#include "player/minigame_file.hpp"
#include "runtime/object.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// One of the choices the opponent can press: an answer button, a word chip, a word or a card.
struct DuelChoice {
    std::string text;
    bool right = false;
};

/// How far the opponent has come. It starts, then searches, or joins a challenge's or a rematch's session; it plays a
/// human from the moment one is matched or a session is joined, and the handshake confirms the pair. On any failure it
/// turns into the bot, which is set up a little later and then plays.
enum class OpponentStage {
    starting,    ///< Created: logs in, joins or turns to the bot on the next frame.
    matchmaking, ///< Logging in on the session link and searching for a game.
    joined,      ///< A human is matched, or a challenge's or a rematch's session joined; the handshake is open.
    confirmed,   ///< Both sides confirmed the match (or the rematch began): the host is settled.
    bot_set_up,  ///< The bot stands in: its set-up is due.
    bot,         ///< The bot is named and plays.
};

/// A human opponent as the match, the challenge or the rematch names them. The opponent object keeps the one it met
/// here; a bot that stands in puts its own name and avatar in their place, and a human's id and session stay.
struct HumanOpponent {
    std::int64_t session_id = -1;
    UserId id = -1;
    std::string name;
    int icon = 0;
    bool is_host = false; ///< The opponent's "Is_Host" after a match or a challenge; the learner's own in a rematch.
};

/// The opponent of a duel game. The game window creates it when the learner picks the duel, or at once in a friend
/// challenge or a rematch, and sets `_parent` and `mg_index`. It finds or joins a session on the session server,
/// writes the learner's records and polls both, and passes the opponent's steps to the game (`duel_window`). On any
/// failure it becomes a bot of the learner's level, which answers right or wrong after a while, so that a duel
/// always goes on. The game treats both roles alike.
class enemy_player : public Kind<enemy_player>, public SessionLinkListener {
public:
    enum Event {
        refresh_choices = 0,
        think = 1,
        pick = 2,
        forced_wrong_pick = 3,
        opponent_dropped = 4,
        join = 13,
        write_own_record = 15
    };
    enum Alarm {
        matchmaking_timeout_alarm = 0,
        start_alarm = 2,
        session_poll_alarm = 3,
        search_poll_alarm = 4,
        bot_set_up_alarm = 11
    };

    Ref<Object> _parent; ///< The game window, which is a `duel_window`.
    int mg_index = 0;

    int level = 1; ///< Of the bot, 1 to 5.
    int mg0_result = 0;

    std::vector<DuelChoice> obj_interactable; ///< What the opponent can press now.
    std::vector<DuelChoice> _interactable;    ///< Written by the game; `refresh_choices` takes it over.
    int last_pick = 0;                        ///< The bot's last chosen entry, kept when none qualifies.
    std::string opponent_answer_text;         ///< A human opponent's answer to the question on screen.
    std::string data_from_mg;                 ///< The learner's last record, as JSON.

    /// The live opponent whose link gave up mid-duel, after which the bot played on: the result says that they left.
    std::string left_name;

    bool game_finished = false; ///< The three-blank game's last blank is settled: no choice is right any more.

    static constexpr Seconds matchmaking_timeout = 35s;
    static constexpr Seconds timer_get_data_cooldown = 3s;
    static constexpr Seconds timeout_wait_for_opponent_if_he_drops = 20s;
    static constexpr Seconds bot_after_lost_link = 5s;
    /// A live duel in which neither side took a step for so long has stalled; longer than any game's clock.
    static constexpr Seconds stalled_duel = 120s;

    /// The game's window as a duel window; null once it is gone.
    duel_window* window() const;

    OpponentStage stage() const { return stage_; }

    /// Who plays the other side: the human met, and the bot's name and avatar once it stands in. The session is -1
    /// for the bot from the start and after a search gives up.
    const HumanOpponent& opponent() const { return opponent_; }

    /// Plays, or is about to play, as the bot: until a human is matched, and after the link gave up.
    bool is_bot() const { return stage_ != OpponentStage::joined && stage_ != OpponentStage::confirmed; }

    /// A live opponent: a human is matched or a session joined.
    bool is_live() const { return !is_bot() && opponent_.session_id != -1; }

    /// A human is matched, or a session joined: the opponent plays them from now on.
    void meet(const HumanOpponent& human);

    /// The link gave up: the bot takes over 5 s later.
    void on_session_link_lost() override;

    /// A message of its own that the link dropped ends the duel, once the learner has read why.
    void on_message_dropped(const Object* asker) override;

    /// Plays the human's session from its answers (the common steps, the handshake, then the game's dispatch).
    void take_session_answer(const nlohmann::json& answer);

    /// Takes a matchmaking answer that names a game (Part of the search).
    void take_match(const nlohmann::json& answer);
    void take_login_answer(const nlohmann::json& answer);
    void take_search_answer(const nlohmann::json& answer);

    /// Starts the rematch's game, once the rematch session is joined.
    void async_continue_rematch_mode();

    /// The learner's file of this game, opened when the bot is set up.
    const MinigameFile* player_data() const { return data_file ? &*data_file : nullptr; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_alarm(int number) override;
    void on_user_event(int event) override;
    void on_step() override;

    void start();
    void join_session();
    void give_up_search();
    void poll_session();
    void poll_search();
    void write_record();
    void take_emote(const nlohmann::json& answer);
    bool take_records(const nlohmann::json& answer, nlohmann::json& own, nlohmann::json& opponent);
    void take_answer_without_records(const nlohmann::json& answer);
    void show_connection_broke();
    void turn_to_bot(Seconds delay);
    void confirm();
    void set_up_bot();
    void start_thinking();
    void answer();
    OpponentPick human_pick() const;
    void answer_wrong_now();
    void show_dropped();

    OpponentStage stage_ = OpponentStage::starting;
    HumanOpponent opponent_;
    std::optional<MinigameFile> data_file;
    DelayedCall reaction;    ///< The bot's thinking, which ends in its pick.
    Seconds held_reaction{}; ///< What was left of its thinking when a dialog came over the game.
    DelayedCall opponent_dropped_timer;
    DelayedCall user_dropped_timer;
    bool relogin_asked = false; ///< The server lost this login and the object logged in again.

    void watch_progress(const nlohmann::json& opponent);
    std::string opponent_step;    ///< The opponent's last record that made sense.
    std::string own_step;         ///< This side's last record, as it wrote it.
    std::int64_t step_frame = -1; ///< When either side last took a step.
    bool told_stalled = false;
};

/// The one way a game writes its own record into the duel session: sent as the learner's private record while the
/// opponent is a human with a known session; against the bot, or before the session is known, it is dropped.
void send_session_record(const nlohmann::json& record);

/// The record's "data_type", or "" for a missing or empty record.
std::string record_kind(const nlohmann::json& record);

} // namespace wb
