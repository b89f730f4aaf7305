#include "multiplayer/enemy_player.hpp"

#include "data/xml/xml.hpp"
#include "minigames/framework/traits.hpp"
#include "multiplayer/bot_rules.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <nlohmann/json.hpp>

#include <numeric>

namespace wb {

namespace {

constexpr std::string_view bot_names_file = "bot_name.xml";
constexpr int first_difficulty = 1;
constexpr int shortest_offline_wait = 3; // Seconds before the bot stands in when the device can't go online.
constexpr int longest_offline_wait = 8;
constexpr double shortest_reaction = 1;
constexpr std::string_view timed_out = "Timed out!";

/// The file the game keeps its plays in: the question module's, which games of one module share.
int data_file_of(int game)
{
    const MinigameTraits& traits = minigame_traits(game);
    return traits.data_file != 0 ? traits.data_file : traits.question_module;
}

} // namespace

duel_window* enemy_player::window() const
{
    return dynamic_cast<duel_window*>(_parent.get());
}

void enemy_player::on_create()
{
    if (singleton()) return;
    alarm[start_alarm] = 1;
}

void enemy_player::on_destroy()
{
    destroyed = true;
    data_file.reset();
}

void enemy_player::on_alarm(int number)
{
    switch (number) {
    case start_alarm: return start();
    case bot_set_up_alarm: return set_up_bot();
    }
}

void enemy_player::on_user_event(int event)
{
    switch (event) {
    case refresh_choices: obj_interactable = _interactable; return;
    case think: return start_thinking();
    case pick: return answer();
    case forced_wrong_pick: return answer_wrong_now();
    case opponent_dropped: return show_dropped();
    case write_own_record: return;
    }
}

void enemy_player::start()
{
    turn_to_bot(Seconds(random_int(shortest_offline_wait, longest_offline_wait)));
}

void enemy_player::turn_to_bot(Seconds delay)
{
    is_bot = true;
    alarm[bot_set_up_alarm] = std::max(1, frames_in(delay));
}

void enemy_player::set_up_bot()
{
    duel_window* game = window();
    if (!is_bot || bot_initialized || !game) return;
    const UserId uid = exists<_player>() ? the<_player>().iUID : 0;
    data_file = MinigameFile::read(data_file_of(mg_index), uid);

    // Entry 1 comes up twice as often as each of the others.
    const Xml names = xmlFromFile(bot_names_file);
    const int entry = std::max(1, random_int(0, xml_int(names, "root.total")));
    const std::string path = "root.person.N" + std::to_string(entry);
    name = scp_xml_get_node_data(names, path + ".name");
    icon = xml_int(names, path + ".icon");

    mg0_result = scp_get_last_eval_score();
    const int played = *data_file ? data_file->difficulty(first_difficulty).times_played : 0;
    level = bot::level_for(mg0_result, played);

    bot_initialized = true;
    game->round_may_start = true;
    game->duel_bot_ready();
}

void enemy_player::start_thinking()
{
    if (is_bot) {
        const double seconds = random_real(shortest_reaction, bot::slowest_reaction(level));
        reaction = after(Seconds(seconds), [this] { user_event(pick); });
    }
    obj_interactable = _interactable;
}

void enemy_player::answer()
{
    duel_window* game = window();
    if (destroyed || !game) return;
    if (!is_bot) return game->duel_opponent_pick(human_pick());

    const bool right = !chance(bot::wrong_chance(level));
    std::vector<int> order(obj_interactable.size());
    std::iota(order.begin(), order.end(), 0);
    shuffle(order);
    std::vector<bool> rights;
    for (const int index : order) rights.push_back(!game_finished && obj_interactable[index].right);
    if (const int at = bot::first_entry(rights, right); at >= 0) c = order[at];
    const bool can_press = !obj_interactable.empty() && bot::first_entry(rights, right) >= 0;
    reaction.cancel();
    game->duel_opponent_pick({.index = can_press ? c : OpponentPick::none, .right = right});
}

OpponentPick enemy_player::human_pick() const
{
    if (opponent_answer_text == timed_out) return {.timed_out = true};
    for (std::size_t i = 0; i < obj_interactable.size(); ++i)
        if (obj_interactable[i].text == opponent_answer_text)
            return {.index = static_cast<int>(i), .right = obj_interactable[i].right};
    log_debug("duel: the opponent's answer is none of the choices on screen");
    return {};
}

void enemy_player::answer_wrong_now()
{
    duel_window* game = window();
    if (!is_bot || destroyed || !game) return;
    reaction.cancel();
    std::vector<bool> rights;
    for (const DuelChoice& choice : obj_interactable) rights.push_back(choice.right);
    const int at = bot::first_entry(rights, false);
    if (at >= 0) c = at;
    game->duel_opponent_pick({.index = at, .right = false});
}

void enemy_player::show_dropped()
{
    duel_window* game = window();
    if (!game) return;
    scpGetUserConfirm({.t__ = _parent,
                       .title = "async_error",
                       .body = "async_opponent_dropped",
                       .yes_event_user = game->duel_exit_event(),
                       .isAcknowledge = true});
}

void send_session_record(const nlohmann::json& record)
{
    if (!exists<enemy_player>()) return log_debug("duel: a record without an opponent: " + record.dump());
    enemy_player& opponent = the<enemy_player>();
    opponent.data_from_mg = record.dump();
    opponent.user_event(enemy_player::write_own_record);
}

std::string record_kind(const nlohmann::json& record)
{
    if (!record.is_object()) return {};
    const auto found = record.find("data_type");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace wb
