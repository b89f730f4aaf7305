#pragma once

#include "player/_player.hpp"
#include "player/mission_requests.hpp"
#include "server/http/continuation.hpp"

#include <optional>

namespace wb {

// Continuations for the requests whose answer the player keeps in its own fields. Each answer type copies itself
// (`copy_to`); nothing is copied when no answer came, but what follows an answer follows all the same.

/// Then counts the gifts, if they wait for their first list (`count_gifts_once`).
template <class Answer>
Continuation kept_by_player(_player& player)
{
    return on_answer<Answer>(player.self(), [&player](const std::optional<Answer>& answer) {
        if (answer) answer->copy_to(player);
        count_gifts_once(player);
    });
}

/// For a request whose answer the player keeps nothing of (its handler has done what there was to do): only counts the
/// gifts, as `kept_by_player` does.
template <class Answer>
Continuation heard_by_player(_player& player)
{
    return on_answer<Answer>(player.self(),
                             [&player](const std::optional<Answer>& /*answer*/) { count_gifts_once(player); });
}

/// For a request after whose answer the player asks for the lists of missions (`request_mission_lists`), whatever it
/// says and when none came.
template <class Answer>
Continuation refreshes_missions(_player& player)
{
    return on_answer<Answer>(player.self(),
                             [&player](const std::optional<Answer>& /*answer*/) { request_mission_lists(player); });
}

/// For a request after whose answer the player saves, whatever it says and when none came.
template <class Answer>
Continuation saved_by_player(_player& player)
{
    return on_answer<Answer>(player.self(),
                             [&player](const std::optional<Answer>& /*answer*/) { player.user_event(_player::save); });
}

/// Then counts the answer towards the player's count of replies (`scp_ex_callback_setup`).
template <class Answer>
Continuation counted_by_player(_player& player)
{
    return on_answer<Answer>(player.self(), [&player](const std::optional<Answer>& answer) {
        if (answer) answer->copy_to(player);
        player.scp_ex_callback_function();
    });
}

} // namespace wb
