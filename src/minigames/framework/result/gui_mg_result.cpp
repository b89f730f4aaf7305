/*
 * Runs the screen that follows a finished minigame: it opens after a short delay, takes in the
 * game's figures, counts a good play towards the next unlock and offers play again and finish. Its
 * own events drive it: on_opening schedules read_results, build_buttons adds or restores the
 * buttons, and hand_over replaces the usual finish when a game has been unlocked. The flags
 * start_draw, has_buttons and is_closing record how far it has got and keep steps from running
 * twice or too late. The buttons report to the game's window through the ids that the opener
 * stores in result.
 */
#include "minigames/framework/result/gui_mg_result.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "runtime/log.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/result_buttons.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace wb {

class obj_emoji_container;

namespace {

constexpr int plays_before_reminder = 3;

// On the standard panel's lower edge, towards its corners: below the guide, the cards and the score, where the panel
// holds nothing. The room beside the panel is too narrow for "Play again" on one line. A label too long for the face
// still takes two lines, and the two labels are drawn at one size.
constexpr Vec2 corner_button_size{210, 66};
constexpr double corner_text_size = 26;
constexpr Vec2 again_at{gui_mg_result::standard_panel.x + gui_mg_result::corner_button_inset,
                        gui_mg_result::finish_at.y};
constexpr double board_buttons_y = 646;
constexpr Vec2 arrow_offset{330, -100};

Seconds spawn_time()
{
    return global().g_ui_time * 1.5;
}

} // namespace

void gui_mg_result::on_create()
{
    if (singleton()) return;
    Super::on_create();
    // Half as long again as the interface time: with g_ui_time at 0.4 s this is 0.6 s, and the
    // linger below becomes 1.5 - 0.6 = 0.9 s. From 1 s upwards the linger stays at zero instead of
    // going negative.
    open_time = spawn_time();
    // It slides in from the left, and goes out the way it came; the window's buttons may outlive the slide.
    set_transition({.closed_at = Vec2{x - 150, y},
                    .fade = true,
                    .ease = Ease::out_expo,
                    .linger = std::max(Seconds{0}, Seconds{1.5s - open_time})});
    perform_event<p_gui_user_confirm>(p_window::open_or_close);
    // Kept in a member so that give_up_opening can cancel it while the window is still closed.
    opening = after(0.35s, [this] { open_window(); });
    if (const auto town = first<_town>()) town->end_rematch();
    // Taken once, so take_results measures the play against the mark that held when the screen was
    // created.
    unlock_at_value = unlock_value();
}

void gui_mg_result::on_destroy()
{
    Super::on_destroy();
    arrows.destroy();
}

void gui_mg_result::on_user_event(int event)
{
    switch (event) {
    // The screen opens by itself, so event 0 from outside always means that it is to go, even before it has shown.
    case open_or_close: return closed ? give_up_opening() : close_window();
    case read_results: return take_results();
    case leave: return stop_tweens(image_alpha_1);
    case build_buttons: return add_buttons();
    case hand_over: return announce_unlock();
    case action: return do_action();
    }
}

void gui_mg_result::on_opening()
{
    event_after(open_time / 2, read_results);
    int& played = the<_player>().mg_played_counter;
    // Climbs from 0 to plays_before_reminder and stops there; a negative count is left untouched.
    if (played >= 0 && played < plays_before_reminder) ++played;
}

void gui_mg_result::on_closing()
{
    // Set first, because add_buttons, announce_unlock and give_up_opening return at once when they
    // see it. An event that arrives late then cannot put buttons on a departing screen.
    is_closing = true;
    user_event(leave);
    destroy_all<obj_emoji_container>();
    arrows.dismiss();
}

// Ends a screen that has not opened yet. It cancels the pending opening, runs the closing steps by
// hand and schedules its own destruction; a second call finds is_closing set and does nothing.
void gui_mg_result::give_up_opening()
{
    if (is_closing) return;
    opening.cancel();
    on_closing();
    widgets.dismiss();
    destroy_after(1.5s);
}

void gui_mg_result::take_results()
{
    // The exchange lets the body run once, whether the scheduled event or add_buttons comes first.
    // A second run would upload, log and count the same play again.
    if (std::exchange(start_draw, true)) return;
    score = score_result(mg_index, result);
    // Either source can open the review; a flag already set on the screen is not cleared by the
    // result.
    review = review || result.review;
    tween(image_alpha_0).to(1).over(spawn_time() * 0.35).ease(Ease::in_out_expo);
    tween(entrance).to(1).over(spawn_time() * 1.2);
    tween(beckon).to(1).over(0.5s).ease(Ease::in_out_sine).play(Play::patrol);

    scp_upload_times_finished(mg_index);
    const bool logs_cards = minigame_traits(mg_index).logs_cards;
    // Games that do not log their cards report a fixed score of 1.
    scp_log_event("MGFinish", fmt::format("MG_index = {}, score = {}", mg_index, logs_cards ? score.cards : 1));
    // Both conditions must hold, and a score exactly at the mark is enough.
    if (score.counts_progress && score.total_score >= unlock_at_value) count_play();
}

bool gui_mg_result::awaits_cards() const
{
    // The reference is looked up from the stored id, so the answer is false when the game's window
    // no longer exists.
    const Ref<p_gui_mg_parent> game(result.parent);
    return !has_buttons && !is_closing && game && game->owes_cards();
}

void gui_mg_result::count_play()
{
    draw_medal = scp_set_mg_unlock_progress(mg_index);
    if (!draw_medal) return;
    tween(image_scale_1).from(medal_pop_from).to(1).over(1.3s).ease(medal_pop);
    // The glow waits 1.3 s, as long as the pop above lasts, then swings back and forth until the
    // leave event stops it.
    tween(image_alpha_1).to(1).delay(1.3s).over(0.5s).play(Play::patrol);
    fxPlay(snd::sparkle);
}

// Runs again after a page turn and when a hidden screen returns, so it has to cope with buttons
// that are already there.
void gui_mg_result::add_buttons()
{
    if (is_closing) return;
    // What the finish button does depends on whether this play has unlocked a game.
    if (!start_draw) user_event(read_results);
    // Before has_buttons is set below, which limits the review button to the first pass.
    if (const Ref<p_gui_mg_parent> game(result.parent); game && offers_review && !has_buttons)
        game->scp_mg_review_create_review_button();
    has_buttons = true;
    const bool has_pages = minigame_traits(mg_index).last_page != nullptr;
    if (has_pages) add_page_buttons();
    unlocked_mg = game_to_announce(mg_index);
    const bool is_board = has_score_board(mg_index);
    // With page arrows the pair on a score board moves 60 to the left: play again stands at -60
    // and finish at +40 from the centre, instead of 0 and +100.
    add_play_buttons(screen_centre.x - (is_board && has_pages ? 60 : 0), is_board);
}

void gui_mg_result::add_play_buttons(double board_x, bool is_board, double board_scale)
{
    const auto dressed = [&](int action_number, std::string_view label) {
        if (is_board) return ButtonOptions{.action = action_number, .scale = board_scale};
        return ButtonOptions{.action = action_number,
                             .text = localizedString(label),
                             .sprite = spr::button,
                             .size = corner_button_size,
                             .text_size = corner_text_size};
    };
    const Ref<> window(result.parent);
    // A button still in place is kept, while one that is missing or already on its way out is
    // replaced. The same test guards finish.
    if (!b_again || b_again->is_imploding) {
        const Vec2 at = is_board ? Vec2{board_x, board_buttons_y} : again_at;
        b_again = widgets.add(createButtonTargeted<btn_gui_next>(at.x, at.y, layer_reward_gui_elements,
                                                                 {window, result.restart_event},
                                                                 dressed(result.play_again_act_id, "mg7_play_again")));
        b_again->is_play_again_btn = true;
        b_again->icon = is_board ? Sprite(spr::glyph_again) : Sprite();
        b_again->ignore_click_arr.push_back(Target::all<gui_card_reward>());
    }
    if (!b_finish || b_finish->is_imploding) {
        const Vec2 at = is_board ? Vec2{board_x + 100, board_buttons_y} : finish_at;
        // With a game to announce, finish comes back to this screen as hand_over, which closes the
        // window itself; otherwise it sends the window its finish event.
        const Callback target = unlocked_mg > 0 ? Callback{this, hand_over} : Callback{window, result.finish_event};
        b_finish = widgets.add(createButtonTargeted<btn_gui_yes_text>(at.x, at.y, layer_reward_gui_elements, target,
                                                                      dressed(result.finish_act_id, "mg7_finish")));
        if (!is_board) b_finish->icon = {};
        b_finish->ignore_click_arr.push_back(Target::all<gui_card_reward>());
    }
    if (!is_board) match_corner_labels();
}

void gui_mg_result::match_corner_labels()
{
    if (!b_again || !b_finish) return;
    // Each label is set back to the full size before it is measured, so an earlier shrink does not
    // carry over. If one fits at 26 and the other only at 21, both are drawn at 21.
    double size = corner_text_size;
    for (btn_parent* button : {static_cast<btn_parent*>(b_again.get()), static_cast<btn_parent*>(b_finish.get())}) {
        button->label_wraps = true;
        button->text_size = corner_text_size;
        size = std::min(size, button->fitted_text_size());
    }
    b_again->text_size = b_finish->text_size = size;
}

void gui_mg_result::add_page_buttons()
{
    // The arrows are rebuilt on each call because the current page decides which exist: the first
    // page gets no left arrow, the last no right one.
    arrows.dismiss();
    const auto add_arrow = [this](double side, Action turn, const Sprite& sign) {
        arrows.add(createButtonTargeted(screen_centre.x + side * arrow_offset.x, screen_centre.y + arrow_offset.y,
                                        elements_layer(), {this, action},
                                        {.action = turn, .sprite = spr::button_round, .icon = sign, .scale = 0.75}));
    };
    if (curr_page < last_page()) add_arrow(1, next_page, spr::glyph_right);
    if (curr_page > 0) add_arrow(-1, previous_page, spr::glyph_left);
}

void gui_mg_result::do_action()
{
    if (action_id == close) return user_event(open_or_close);
    // Anything but next_page steps back. The clamp holds the ends: on page 2 with last page 2, a
    // further step gives 3 and returns to 2. The inner max keeps the upper bound from falling
    // below 0.
    curr_page = std::clamp(curr_page + (action_id == next_page ? 1 : -1), 0, std::max(last_page(), 0));
    user_event(build_buttons);
}

int gui_mg_result::last_page() const
{
    const auto pages = minigame_traits(mg_index).last_page;
    return pages ? pages(result) : 0;
}

void gui_mg_result::set_hidden(bool hidden)
{
    visible = !hidden;
    // Hiding destroyed the buttons, so showing has to build them again, but only if they had been
    // built before.
    if (!hidden && has_buttons) return user_event(build_buttons);
    arrows.destroy();
    widgets.destroy();
}

void gui_mg_result::announce_unlock()
{
    if (is_closing) return;
    // The window gets no chance to forward, loses its review and closes after 0.45 s; the
    // announcement follows at 1.5 s.
    if (const Ref<p_gui_mg_parent> window(result.parent); window) {
        window->should_forward = false;
        window->scp_mg_review_destroy();
        window->after(0.45s, [window] { window->close_window(); });
    }
    announce_minigame_after(1.5s, unlocked_mg);
    user_event(open_or_close);
}

Ref<gui_mg_result> scp_create_gui_mg_result(int mg, int layer, const MinigameResult& result, bool duel)
{
    if (exists<gui_mg_result>()) {
        log_debug("Could Not Create gui MG result - one already exists.");
        return first<gui_mg_result>();
    }
    // A duel falls back to the plain result screen when the duel type is not defined.
    const Type& type =
        duel && is_defined<gui_mg_multi_result>() ? type_of<gui_mg_multi_result>() : type_of<gui_mg_result>();
    const auto screen = create(type, screen_centre.x, screen_centre.y, layer).as<gui_mg_result>();
    // Filled in after create returns, so code that runs during creation still sees the defaults.
    screen->mg_index = mg;
    screen->result = result;
    return screen;
}

void note_play_again()
{
    for (p_gui_mg_parent* window : all<p_gui_mg_parent>()) window->play_again = true;
}

void report_result_action(std::string_view what)
{
    // Without a result screen there is no game number to report, and nothing is sent.
    if (const auto screen = first<gui_mg_result>())
        Analytics_SendEvent(fmt::format("MG{}Result{}", screen->mg_index, what));
}

} // namespace wb
