/*
 * Keeps the opponent's state through a sentence duel, from search to result. A search begins with
 * the face cleared and `searching` set, then ends in one of two ways: taken down, which destroys
 * the opponent object, or matched, which keeps that object and copies its face. Later steps read
 * both: the face supplies the result's name and avatar, the object tells learner from bot.
 */
#include "minigames/sentences/sentence_duel.hpp"

#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "server/replies/reply_value.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>

namespace wb {

void sentence_duel_base::put_up_search(Object& game, Widgets& widgets, int layer, int cancel_event, bool spinner)
{
    opponent = {};
    searching = true;
    btn_cancel = put_up_duel_search(game, widgets, layer, cancel_event, spinner);
}

bool sentence_duel_base::take_down_search()
{
    if (!searching) return false;
    searching = false;
    take_down_duel_search(btn_cancel);
    // The exchange empties `enemy` before the destruction starts, so `opponent_is_learner` is
    // already false while it runs.
    destroy_instance(std::exchange(enemy, {}));
    return true;
}

void sentence_duel_base::show_match()
{
    searching = false;
    take_down_duel_search(btn_cancel);
    if (enemy) opponent = face_of(*enemy);
}

bool sentence_duel_base::opponent_is_learner() const
{
    return enemy && !enemy->is_bot();
}

DuelResult sentence_duel_base::duel_result(DuelSide learner, DuelSide rival) const
{
    learner.name = the<_player>().s_curent_acc_chat;
    learner.icon = the<_player>().i_curent_acc_avatar;
    rival.name = opponent.name;
    // An opponent without an avatar gets icon 0.
    rival.icon = opponent.icon.value_or(0);
    DuelResult result{.player = std::move(learner), .opponent = std::move(rival)};
    if (enemy) result.opponent_left = enemy->left_name;
    // Against the bot, or with no opponent object, the id and session keep their defaults.
    if (opponent_is_learner()) {
        result.opponent_UID = enemy->opponent().id;
        result.old_session_id = enemy->opponent().session_id;
    }
    return result;
}

void sentence_duel_base::pass_records(const nlohmann::json& own, const nlohmann::json& opponent_record,
                                      const RecordsTaker& take) const
{
    // This also guards the dereference of `enemy` below.
    if (!opponent_is_learner()) return;
    // Both wrappers are temporaries that end with this statement, so `take` must not keep
    // references to them.
    take(ReplyValue(own), ReplyValue(opponent_record), enemy->opponent().is_host);
}

std::string sentence_duel_base::difficulty(int level, int sub_level)
{
    return fmt::format("{}.{}", level, sub_level);
}

void sentence_duel_base::tell_hand_over_failed(Target game, int finish_event)
{
    if (dialog_is_open()) return;
    scpGetUserConfirm({.title = "async_error",
                       .body = "async_connection_broke",
                       .on_yes = [game, finish_event] { perform_event(game, finish_event); },
                       .isAcknowledge = true});
}

void sentence_duel_base::send_record(const Json& record)
{
    send_session_record(record);
}

} // namespace wb
