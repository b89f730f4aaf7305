#include "multiplayer/duel_responders.hpp"

#include "multiplayer/enemy_player.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

constexpr std::array duel_games{4, 5, 7, 8, 10};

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
    return std::ranges::count(duel_games, game) != 0 ? duel_session_responder : nullptr;
}

} // namespace wb
