/*
 * Passes the server link's JSON answers to the duel's opponent. Each responder casts its target to
 * `enemy_player` and hands the answer on unread, so an answer whose target is another kind of
 * object is dropped. The game's traits decide whether a session responder exists.
 */
#include "multiplayer/duel_responders.hpp"

#include "minigames/framework/traits.hpp"
#include "multiplayer/enemy_player.hpp"

namespace wb {
namespace {

enemy_player* opponent_in(Object& target)
{
    return dynamic_cast<enemy_player*>(&target);
}

} // namespace

void async_mg7_login_responder(Object& target, const nlohmann::json& answer)
{
    if (enemy_player* opponent = opponent_in(target)) opponent->take_login_answer(answer);
}

void async_mg7_game_found_responder(Object& target, const nlohmann::json& answer)
{
    if (enemy_player* opponent = opponent_in(target)) opponent->take_search_answer(answer);
}

void duel_session_responder(Object& target, const nlohmann::json& answer)
{
    if (enemy_player* opponent = opponent_in(target)) opponent->take_session_answer(answer);
}

TcpResponder async_get_responder_script(int game)
{
    return minigame_traits(game).duels ? duel_session_responder : nullptr;
}

} // namespace wb
