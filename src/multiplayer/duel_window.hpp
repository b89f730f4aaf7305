#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace wb {

/// The opponent's answer to the question on screen, which the game then shows as the opponent's press.
struct OpponentPick {
    static constexpr int none = -1;

    int index = none;       ///< Into the choices the game last handed over; `none` when there are no choices to press.
    bool right = false;     ///< The bot chose to answer right; for a human, whether the pressed choice is right.
    bool timed_out = false; ///< The opponent let the time run out: nothing is pressed.
};

/// What the opponent object (`enemy_player`) needs of a duel game's window. Each of the five duel games inherits it
/// beside its window class, so that the opponent and its bot drive every game the same way.
class duel_window {
public:
    bool is_host = false;         ///< This side chooses the questions and writes them for the other.
    bool round_may_start = false; ///< The opponent is ready: a bot that is set up, or a round's ready pair.

    /// The opponent saw the pair of confirmations (or joined a rematch): this side is host when `host`.
    void matched(bool host)
    {
        is_host = host;
        duel_matched();
    }

    /// The opponent's bot is set up: the game may start its round against it.
    void bot_ready()
    {
        round_may_start = true;
        duel_bot_ready();
    }

    /// The search found no game: this side deals for the bot that stands in.
    void search_refused() { is_host = true; }

    /// The game's number, one whose traits say that it duels.
    virtual int duel_game() const = 0;

    /// The search's difficulty, the game's level and sub-level in the recycler, such as "2.1".
    virtual std::string duel_difficulty() const = 0;

    /// The match is confirmed by both sides (or a rematch joined), and `is_host` is settled: start the duel as the
    /// game does after the handshake (the host chooses and writes the first questions).
    virtual void duel_matched() = 0;

    /// The bot is set up (its name, picture and level are on the opponent): start the game against it, as host.
    virtual void duel_bot_ready() = 0;

    /// A poll's records, after the common steps (emotes, online status, re-login) and the handshake: the game's own
    /// dispatch on the opponent record's "data_type". A missing record is an empty object.
    virtual void duel_records(const nlohmann::json& own, const nlohmann::json& opponent) = 0;

    /// The opponent answers now: the bot at the end of its thinking, or a human's answer replayed.
    virtual void duel_opponent_pick(const OpponentPick& pick) = 0;

    /// The window's user event that ends the game and returns to the selection: what every "async_error" dialog of
    /// the duel runs.
    virtual int duel_exit_event() const = 0;

protected:
    ~duel_window() = default;
};

} // namespace wb
