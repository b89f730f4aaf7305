#pragma once

#include "minigames/framework/result/duel_result.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "multiplayer/duel_window.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_search.hpp"
#include "player/_player.hpp"
#include "server/replies/reply_value.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace wb {

/// What the duels of the three sentence games share: the opponent object and the search for it, the exchange of
/// records with a live opponent (`Exchange`, which asks `ExchangeGame` of the game), and the duel's result. The
/// window `Game` inherits it beside its window class; it has a `mode`, `search_cancelled` and `finish` events, and
/// the recycler's level.
template <class Game, class Exchange, class ExchangeGame>
class sentence_duel : public duel_window, private ExchangeGame {
public:
    Ref<enemy_player> enemy;
    Ref<btn_parent> btn_cancel;
    bool searching = false;
    DuelFace opponent; ///< Its name, avatar and "Online" or "Offline", once the match is found.

    bool is_duel() const { return game().mode == duel_mode; }
    bool against_live_opponent() const { return is_duel() && enemy && !enemy->is_bot && duel; }

protected:
    ~sentence_duel() = default;

    std::optional<Exchange> duel;

    /// Puts up the search's button among the window's `widgets`, on `layer`, and calls the opponent with a fresh
    /// exchange.
    void search_for_opponent(Widgets& widgets, int layer, OpponentObject which, bool spinner = true)
    {
        opponent = {};
        round_may_start = false;
        searching = true;
        btn_cancel = put_up_duel_search(game(), widgets, layer, Game::search_cancelled, spinner);
        duel.emplace(static_cast<ExchangeGame&>(*this));
        enemy = call_opponent(game(), game().mg_index, game().result_layer(), which);
    }

    /// The learner gave up waiting: the search goes, and the opponent object and the exchange with it. False when
    /// there was no search.
    bool end_search()
    {
        if (!searching) return false;
        searching = false;
        take_down_duel_search(btn_cancel);
        destroy_instance(std::exchange(enemy, {}));
        duel.reset();
        return true;
    }

    /// The search found the opponent: it goes, and the cards show her.
    void show_match()
    {
        searching = false;
        take_down_duel_search(btn_cancel);
        if (enemy) opponent = face_of(*enemy);
    }

    /// What the duel result shows: the learner as she is signed in and the opponent as the cards show her, each
    /// with what they scored and answered. A live opponent also names herself and the session, for a rematch.
    DuelResult duel_result(DuelSide learner, DuelSide rival) const
    {
        learner.name = the<_player>().s_curent_acc_chat;
        learner.icon = the<_player>().i_curent_acc_avatar;
        rival.name = opponent.name;
        rival.icon = opponent.icon.value_or(0);
        DuelResult result{.player = std::move(learner), .opponent = std::move(rival)};
        if (enemy && !enemy->is_bot) {
            result.opponent_UID = enemy->opponent_UID;
            result.old_session_id = enemy->session_id;
        }
        return result;
    }

private:
    Game& game() { return static_cast<Game&>(*this); }
    const Game& game() const { return static_cast<const Game&>(*this); }

    std::string duel_difficulty() const override
    {
        return fmt::format("{}.{}", game().cats_difficulty, game().cats_sub_diff);
    }

    void duel_matched() override
    {
        if (duel && is_duel()) duel->matched(is_host);
    }

    void duel_records(const nlohmann::json& own, const nlohmann::json& opponent_record) override
    {
        if (!duel || !enemy || enemy->is_bot) return;
        duel->on_records(ReplyValue(own), ReplyValue(opponent_record), enemy->is_host);
    }

    int duel_exit_event() const override { return Game::finish; }

    /// The host's hand-over was broken: unless a dialog is open already, the learner is told so and leaves.
    void hand_over_failed() override
    {
        if (dialog_is_open()) return;
        scpGetUserConfirm({.t__ = game().self(),
                           .title = "async_error",
                           .body = "async_connection_broke",
                           .yes_event_user = Game::finish,
                           .isAcknowledge = true});
    }

    void write_record(Json record) override { send_session_record(record); }
};

} // namespace wb
