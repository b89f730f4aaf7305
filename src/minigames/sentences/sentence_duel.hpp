#pragma once

#include "minigames/framework/result/duel_result.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "multiplayer/duel_window.hpp"
#include "multiplayer/pieces/duel_search.hpp"
#include "runtime/json.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace wb {

class ReplyValue;

/// What the duels of the three sentence games share whatever the game: the opponent object and the search for it,
/// what the duel result says of the two sides, and the messages of a broken hand-over. `sentence_duel` ties it to
/// the game.
class sentence_duel_base : public duel_window {
public:
    Ref<enemy_player> enemy;
    Ref<btn_parent> btn_cancel;
    bool searching = false;
    DuelFace opponent; ///< Its name, avatar and "Online" or "Offline", once the match is found.

protected:
    ~sentence_duel_base() = default;

    /// Forgets the last opponent and puts up the search's button, which runs the game's `cancel_event`.
    void put_up_search(Object& game, Widgets& widgets, int layer, int cancel_event, bool spinner);

    /// The search's button goes, and the opponent object with it. False when there was no search.
    bool take_down_search();

    /// The search found the opponent: it goes, and the cards show her.
    void show_match();

    /// Whether the opponent is a learner rather than the bot.
    bool opponent_is_learner() const;

    /// What the duel result shows: the learner as she is signed in and the opponent as the cards show her, each
    /// with what they scored and answered. A live opponent also names herself and the session, for a rematch.
    DuelResult duel_result(DuelSide learner, DuelSide rival) const;

    using RecordsTaker = std::function<void(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host)>;

    /// Hands a poll's records to the exchange, unless the opponent is the bot.
    void pass_records(const nlohmann::json& own, const nlohmann::json& opponent_record, const RecordsTaker& take) const;

    /// The search's difficulty, such as "2.1".
    static std::string difficulty(int level, int sub_level);

    /// The host's hand-over was broken: unless a dialog is open already, the learner is told so, and the game's
    /// `finish_event` ends it.
    static void tell_hand_over_failed(Target game, int finish_event);

    static void send_record(const Json& record);
};

/// The sentence duel of one game: the exchange of records with a live opponent (`Exchange`, which asks
/// `ExchangeGame` of the game) on top of `sentence_duel_base`. The window `Game` inherits it beside its window class;
/// it has a `mode`, `search_cancelled` and `finish` events, and the recycler's level.
template <class Game, class Exchange, class ExchangeGame>
class sentence_duel : public sentence_duel_base, private ExchangeGame {
public:
    bool is_duel() const { return game().mode == duel_mode; }
    bool against_live_opponent() const { return is_duel() && opponent_is_learner() && duel; }

protected:
    ~sentence_duel() = default;

    std::optional<Exchange> duel;

    /// Puts up the search's button among the window's `widgets`, on `layer`, and calls the opponent with a fresh
    /// exchange.
    void search_for_opponent(Widgets& widgets, int layer, OpponentObject which, bool spinner = true)
    {
        round_may_start = false;
        put_up_search(game(), widgets, layer, Game::search_cancelled, spinner);
        duel.emplace(static_cast<ExchangeGame&>(*this));
        enemy = call_opponent(game(), game().mg_index, game().result_layer(), which);
    }

    /// The learner gave up waiting: the search goes, and the opponent object and the exchange with it. False when
    /// there was no search.
    bool end_search()
    {
        if (!take_down_search()) return false;
        duel.reset();
        return true;
    }

private:
    Game& game() { return static_cast<Game&>(*this); }
    const Game& game() const { return static_cast<const Game&>(*this); }

    std::string duel_difficulty() const override { return difficulty(game().cats_difficulty, game().cats_sub_diff); }

    void duel_matched() override
    {
        if (duel && is_duel()) duel->matched(is_host);
    }

    void duel_records(const nlohmann::json& own, const nlohmann::json& opponent_record) override
    {
        if (!duel) return;
        pass_records(own, opponent_record, [this](const ReplyValue& mine, const ReplyValue& theirs, bool host) {
            duel->on_records(mine, theirs, host);
        });
    }

    int duel_exit_event() const override { return Game::finish; }

    void hand_over_failed() override { tell_hand_over_failed(game().self(), Game::finish); }

    void write_record(Json record) override { send_record(record); }
};

} // namespace wb
