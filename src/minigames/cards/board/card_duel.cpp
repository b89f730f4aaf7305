#include "art/kit.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/p_card_game.hpp"
#include "minigames/framework/pictures.hpp"
#include "minigames/framework/stars.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_cards.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "multiplayer/pieces/duel_search.hpp"
#include "runtime/log.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

namespace {

constexpr Seconds cards_after_a_bot = 2s;
/// Where the spinner waits with the side that takes the host's cards: under the two players' cards, where the
/// search's Cancel button stood.
constexpr Vec2 cards_awaited_at{screen_centre.x, screen_height - 116};
/// The emotes' column stands at the board's left edge, under the learner's score and beside the lower row of cards,
/// its tray clear of the table.
constexpr Vec2 emotes_at{52, 420};

} // namespace

void p_card_game::start_search()
{
    e_name = "??????";
    e_leaderboard_score = "------";
    btn_cancel = widgets.add(make_cancel_button(*this, buttons_layer(), cancel_search));
    // Spinning where the opponent's face will be until one is found.
    destroy_all<obj_loading_screen>();
    const Vec2 spinner_at = search_spinner_place();
    spinner = widgets.add(create<obj_loading_screen>(spinner_at.x, spinner_at.y, buttons_layer()));
    enemy = call_opponent(*this, mg_index, depth, OpponentObject::as_it_is);
}

void p_card_game::stop_search()
{
    if (gameplay_state != mode_taken || mode != duel) return;
    destroy_instance(std::exchange(btn_cancel, {}));
    destroy_instance(std::exchange(spinner, {}));
    destroy_instance(std::exchange(enemy, {}));
    mode = not_chosen;
    gameplay_state = choosing;
    e_name.clear();
    user_event(run_state);
}

void p_card_game::duel_bot_ready()
{
    if (mode != duel || !enemy) return;
    if (gameplay_state == mode_taken) {
        move_to_next_state();
    } else if (gameplay_state != passing) {
        // The link gave up mid-duel: the bot takes the opponent's place where the duel stands, under its own name.
        e_name = enemy->opponent().name;
        e_icon = enemy->opponent().icon;
        e_leaderboard_score = "Offline";
        return bot_takes_over();
    }
    // Found as the bot, or the link was lost before the cards: the bot's duel starts, with this side dealing.
    is_host = true;
    show_opponent();
    e_leaderboard_score = "Offline";
    event_after(cards_after_a_bot, advance);
}

void p_card_game::show_opponent()
{
    destroy_instance(std::exchange(btn_cancel, {}));
    // Tap-and-say pays its finish bonus in a duel; the memory sequence has nothing beyond its six rounds.
    if (mg_index == 5) max_score = card_count * points_per_round + points_per_round;
    // The side that takes the host's cards waits for them: it spins under the two players until they come.
    if (spinner && against_live() && !is_host) {
        spinner->x = cards_awaited_at.x;
        spinner->y = cards_awaited_at.y;
    } else {
        destroy_instance(std::exchange(spinner, {}));
    }
    if (!enemy) return;
    e_name = enemy->opponent().name;
    e_icon = enemy->opponent().icon;
    e_leaderboard_score = enemy->is_bot() ? "Offline" : "Online";
}

bool p_card_game::against_live() const
{
    return mode == duel && enemy && !enemy->is_bot();
}

bool p_card_game::take_dealt_words(const std::vector<int>& question_ids)
{
    std::vector<CardWord> taken;
    for (const int question_id : question_ids) {
        const auto fields =
            scp_mg_analytics_question_recycler_read_record_meta_data(question_id, {"Image_Location", "Word"});
        if (!fields || (*fields)[1].empty()) return false;
        CardWord entry;
        entry.question_id = question_id;
        entry.word = (*fields)[1];
        entry.picture = load_question_picture((*fields)[0]);
        taken.push_back(std::move(entry));
    }
    dealt = std::move(taken);
    // The category is named by this side's content, not by the text the host sent.
    s_category_name_for_draw =
        replace_all(scp_get_human_friendly_category_name(
                        scp_mg_analytics_question_recycler_get_category_name_by_question_id(question_ids.front())),
                    "_", " ");
    return true;
}

void p_card_game::refuse_deal()
{
    log_info("duel: the host's cards cannot be dealt here");
    if (enemy) enemy->user_event(enemy_player::opponent_dropped);
}

void p_card_game::show_emotes()
{
    if (!exists<obj_emoji_container>())
        widgets.add(create<obj_emoji_container>(emotes_at.x, emotes_at.y, buttons_layer()));
}

DuelResult p_card_game::duel_result(std::vector<std::vector<std::string>> user_rounds,
                                    std::vector<std::vector<std::string>> enemy_rounds) const
{
    DuelResult result{.player = {.name = p_name,
                                 .icon = p_icon,
                                 .score = p_score,
                                 .stars = card_duel_stars(p_score),
                                 .rounds = std::move(user_rounds)},
                      .opponent = {.name = e_name,
                                   .icon = std::max(e_icon, 0),
                                   .score = e_score,
                                   .stars = card_duel_stars(e_score),
                                   .answers = enemys_answers,
                                   .answers_correct = enemys_answers_booleans,
                                   .rounds = std::move(enemy_rounds)},
                      .iRound = iRound};
    if (enemy) result.opponent_left = enemy->left_name;
    if (enemy && !enemy->is_bot()) {
        result.opponent_UID = enemy->opponent().id;
        result.old_session_id = enemy->opponent().session_id;
    }
    return result;
}

} // namespace wb
