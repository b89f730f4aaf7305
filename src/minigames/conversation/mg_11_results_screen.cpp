/*
 * Shows the end of a conversation game in two views that share one set of portrait tiles: a
 * summary with stars and score, and a review that pages through the turns of one person's talk.
 * Buttons, tiles and timers drive it through numbered user events, which on_user_event passes to
 * the private methods. The game and the people have to be set before build_summary arrives, since
 * summarise does its work once. In the review, rw_selected_char decides which exchanges are loaded
 * and curr_sub_convo_index which of them is on view. A new page first clears the chips, the text
 * and the pending timers of the last one.
 */
#include "minigames/conversation/mg_11_results_screen.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/stars.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "runtime/random.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include <fmt/format.h>

namespace wb {

namespace {

// The delayed chips and the delayed marking of a turn join this group, so that clear_turn can
// cancel whatever has not happened yet.
constexpr int sch_choice_spawn_res_scr = 1102;
// Offsets from the screen's centre for a grid three tiles wide, indexed by i % 3 and i / 3. Tile 4
// gets column 1 and row 1, so it stands at (0, -60).
constexpr std::array<double, 3> summary_columns{-190, 0, 190};
constexpr std::array<double, 2> summary_rows{-190, -60};
// One column per tile, indexed directly. Six entries match the limit of six tiles in summarise;
// raising one means raising the other.
constexpr std::array<double, 6> review_columns{-300, -170, -40, 90, 220, 350};
constexpr double review_row = -290;
constexpr double buttons_y = 290;
/// The review's page arrows stand either side of the person's line, above the replies; the previous one keeps between
/// the person's figure and the line. Its back button keeps left of the page number at the foot.
constexpr Vec2 next_arrow{400, -70};
constexpr Vec2 previous_arrow{-245, -70};
constexpr Vec2 figure_at{-600, -250};
constexpr double figure_scale = 0.8;
constexpr double review_back_x = -480;
constexpr Colour title_blue = rgb(0x88D6FD);
constexpr Colour score_yellow = rgb(0xFFDE75);
constexpr Colour grey = rgb(0x808080);
// Upper left corner of the person's text before the extra 40 downwards that show_exchange and
// line_panel both add.
constexpr Vec2 line_at{-145, -185};
constexpr Vec2 line_box{460, 110};

} // namespace

void mg_11_results_npc_avatar::move_to_place(Vec2 place)
{
    tween(x).to(place.x).over(0.3s).ease(Ease::in_out_quad);
    tween(y).to(place.y).over(0.3s).ease(Ease::in_out_quad);
}

void mg_11_results_npc_avatar::on_release()
{
    // Tiles take taps in the review alone, where clickable is on. A tap on the selected tile is
    // dropped, as it would reload the talk and jump back to its first page.
    if (!clickable || selected || exists<gui_card_reward>()) return;
    const Ref<mg_11_results_screen> screen(_parent.id());
    if (!screen) return;
    // Clears every tile first, so that exactly one is selected afterwards.
    for (const auto& tile : screen->characters)
        if (tile) tile->selected = false;
    selected = true;
    // Has to be set before the event, because load_selected reads it to find the talk.
    screen->rw_selected_char = self();
    screen->user_event(mg_11_results_screen::select_tile);
}

void mg_11_results_npc_avatar::on_draw_interface()
{
    const Colour tint = disabled ? grey : colour::white;
    if (selected) draw_circle({x, y}, 54 * image_xscale, colour::yellow, image_alpha);
    // Sizes and offsets follow the tile's scale. At the review's 0.8 the name sits 49.6 below the
    // centre instead of 62.
    const double scale = image_xscale;
    draw_sprite(spr::mg11_frame, x, y,
                {.frame = friend_frame::made, .scale = 0.3 * scale, .tint = tint, .alpha = image_alpha});
    draw_sprite(spr::mg11_portrait, x, y - 3,
                {.frame = char_id, .scale = 0.42 * scale, .tint = tint, .alpha = image_alpha});
    draw_text_outline_auto(x, y + 62 * scale, disabled ? "?" : to_upper(char_name), 22 * scale, 170, colour::white,
                           image_alpha);
}

void mg_11_results_screen::on_create()
{
    unlock_at_value = unlock_value();
    hit_size = {};
}

void mg_11_results_screen::on_user_event(int event)
{
    switch (event) {
    case build_summary: return summarise();
    case open_review: return review();
    case back_to_summary: return back();
    case select_tile: return load_selected();
    case summary_buttons: return add_summary_buttons();
    case turn_page: return step_page();
    case show_turn: return show_exchange();
    // Runs after a delay, so both the chip references and the page index are checked again. Build
    // mode never schedules it, since its tiles are already the right reply.
    case mark_right:
        for (const auto& chip : elements_array)
            if (chip && curr_sub_convo_index < std::ssize(exchanges) &&
                chip->choice_index == exchanges[curr_sub_convo_index].correct)
                chip->highlight(rgb(0x00A000), true);
        return;
    }
}

void mg_11_results_screen::summarise()
{
    // Lets the work happen once. A second build_summary would otherwise add the tiles again and
    // report another finished game.
    if (std::exchange(summarised, true)) return;
    for (std::size_t i = 0; i < arr_people.size() && i < 6; ++i) {
        const PersonEntry& entry = arr_people[i];
        const auto tile =
            create<mg_11_results_npc_avatar>(x + summary_columns[i % 3], y + summary_rows[i / 3], depth - 1);
        tile->char_id = entry.look;
        tile->char_name = entry.name;
        tile->disabled = !entry.met;
        tile->convo_id = entry.question_id;
        tile->_parent = self();
        tile->hit_size = {130, 150};
        characters.push_back(tile);
    }
    // Without a game the score stays 0, and neither the unlock progress nor the finished count is
    // reported.
    total_score = _parent ? conversation_score(_parent->total_made_friend) : 0;
    // The medal needs the score to reach the value read in on_create, and then follows the result
    // of this call.
    if (total_score >= unlock_at_value && _parent) draw_medal = scp_set_mg_unlock_progress(_parent->mg_index);
    score_in_percentage = scr_string_pad_left(std::to_string(total_score), 3, '0');
    if (_parent) scp_upload_times_finished(_parent->mg_index);
    add_summary_buttons();
}

// Called by summarise and again by back, because review dismisses these buttons. Without a game
// none are made, since two of the three send their event straight to it.
void mg_11_results_screen::add_summary_buttons()
{
    if (!_parent) return;
    const auto add = [&](double dx, Callback target, const Sprite& icon, int tone_of) {
        const auto button = summary_buttons_.add(createButtonTargeted<btn_parent>(
            x + dx, y + buttons_y, depth - 2, target,
            {.sprite = spr::button_round, .frame = tone_of, .icon = icon, .scale = 1}));
        // Counterpart of the gui_card_reward check in the tile's on_release.
        button->ignore_click_arr.push_back(Target::all<gui_card_reward>());
        button->doSpeak = false;
        return button;
    };
    _btn_review = add(-120, {this, open_review}, spr::icon_book, tone::purple);
    _btn_replay = add(0, {_parent, p_conversation_game::restart}, spr::glyph_again, tone::blue);
    _btn_finish = add(120, {_parent, p_conversation_game::finish}, spr::glyph_check, tone::green);
}

void mg_11_results_screen::review()
{
    // An empty list has to stop here: the random pick below would otherwise get the range 0 to -1.
    // The flag keeps a second press from adding another set of arrows.
    if (viewing_details || characters.empty()) return;
    viewing_details = true;
    summary_buttons_.dismiss();
    // The arrows share one event, turn_page, and differ in their action, which step_page reads as
    // action_id.
    const auto arrow = [&](Vec2 at, Action which, const Sprite& icon) {
        const auto button = review_buttons_.add(createButtonTargeted<btn_parent>(
            x + at.x, y + at.y, depth - 2, {this, turn_page},
            {.action = which, .sprite = spr::button_round, .frame = tone::blue, .icon = icon, .scale = 0.8}));
        button->doSpeak = false;
        return button;
    };
    _btn_review_back = arrow({review_back_x, buttons_y}, previous, spr::glyph_back);
    // Made like an arrow for its looks, then pointed at back_to_summary. Its action has no effect,
    // as back does not read it.
    _btn_review_back->_target = Target(this);
    _btn_review_back->_target_event = back_to_summary;
    _btn_review_previous = arrow(previous_arrow, previous, spr::glyph_left);
    _btn_review_next = arrow(next_arrow, next, spr::glyph_right);
    // The first person is picked at random, including those who did not become friends.
    rw_selected_char = characters[random_int(0, static_cast<int>(characters.size()) - 1)];
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Lines the tiles up in one row. The first goes to x - 300 and, with -290 + 20, to y -
        // 270.
        characters[i]->move_to_place({x + review_columns[i], y + review_row + 20});
        characters[i]->clickable = true;
        characters[i]->selected = characters[i] == rw_selected_char;
        characters[i]->set_scale(0.8);
    }
    load_selected();
}

void mg_11_results_screen::load_selected()
{
    // Fills the screen's own list, so the names put in below change this list. With no selection
    // or no game it is empty, and show_exchange then just clears the page.
    exchanges =
        rw_selected_char && _parent ? _parent->exchanges_of(rw_selected_char->convo_id) : std::vector<Exchange>{};
    const std::string player_name = exists<_player>() ? the<_player>().s_curent_acc_chat : "";
    const std::string npc_name = rw_selected_char ? rw_selected_char->char_name : "";
    scp_mg_11_update_string_placeholders_in_arrays(exchanges, player_name, npc_name);
    // Back to the first page before drawing, since the old index may lie beyond the end of a
    // shorter talk.
    curr_sub_convo_index = 0;
    show_exchange();
}

void mg_11_results_screen::clear_turn()
{
    // Cancelled before the list is emptied; a chip still waiting would otherwise turn up among
    // those of the next turn.
    cancel_group(sch_choice_spawn_res_scr);
    // The member is emptied first and the old chips are dismissed from the taken copy, so new
    // chips start from an empty list.
    for (const auto& chip : std::exchange(elements_array, {}))
        if (chip) chip->user_event(btn_parent::dismiss);
    destroy_instance(npc_text_obj);
}

void mg_11_results_screen::show_exchange()
{
    clear_turn();
    const int k = curr_sub_convo_index;
    if (k >= std::ssize(exchanges)) return;
    const Exchange& turn = exchanges[k];
    // The line on view is the one that ended the previous exchange, which the replies of this page
    // answer. Page 0 has none before it, so it shows neither text nor balloon.
    if (k > 0 && !exchanges[k - 1].npc_line.empty())
        npc_text_obj = scp_mg_11_create_npc_text({x + line_at.x, y + line_at.y + 40}, depth - 2,
                                                 exchanges[k - 1].npc_line, line_box.x, line_box.y);
    if (game_type == ReplyMode::build) {
        // Build mode shows the right reply cut into words instead of four options to compare.
        const std::vector<std::string> words = reply_words(turn.options[turn.correct]);
        // The words are captured by value, as the local list is gone when the call runs half a
        // second later.
        after(0.5s, [this, words] {
            for (int i = 0; i < std::ssize(words); ++i) {
                // Nine tiles to a row. Word 10 falls in column 1 of row 1: 116 + 60 = 176 from the
                // left edge of the block, and 60 + 60 = 120 below the centre.
                const Vec2 at{x - (screen_width - 300) / 2.0 + 116 * (i % 9) + 60, y + 60 + 60.0 * (i / 9)};
                elements_array.push_back(scp_mg_11_create_baloon_choice({.at = at,
                                                                         .layer = depth - 3,
                                                                         .text = words[i],
                                                                         .owner = self(),
                                                                         .pressable = false,
                                                                         .tile = true,
                                                                         .width = 108,
                                                                         .height = 50,
                                                                         .background = true}));
            }
        }).in_group(sch_choice_spawn_res_scr);
        return;
    }
    // The options appear at 0, 0.3, 0.6 and 0.9 seconds, at 30, 85, 140 and 195 below the centre.
    // The text is copied into the call, so it does not depend on exchanges staying unchanged.
    for (int i = 0; i < 4; ++i)
        after(0.3s * i, [this, i, text = turn.options[i]] {
            elements_array.push_back(
                scp_mg_11_create_baloon_choice({.at = {x - (screen_width - 100) / 2.0, y + 30 + 55.0 * i},
                                                .layer = depth - 3,
                                                .text = text,
                                                .owner = self(),
                                                .pressable = false,
                                                .index = i,
                                                .round_index = round_index,
                                                .width = 1050,
                                                .background = true,
                                                .pronounce = game_type == ReplyMode::speak}));
        }).in_group(sch_choice_spawn_res_scr);
    // Comes 1.2 seconds in, 0.3 after the last option, so that the chip to mark exists. Being in
    // the same group, it is cancelled when the page changes sooner.
    after(0.3s * 4, [this] { user_event(mark_right); }).in_group(sch_choice_spawn_res_scr);
}

void mg_11_results_screen::step_page()
{
    // Any action other than next steps back. With three exchanges, next on index 2 gives 3 and is
    // clamped to 2; with none, the upper bound is held at 0.
    const int moved = std::clamp(curr_sub_convo_index + (action_id == next ? 1 : -1), 0,
                                 std::max(0, static_cast<int>(exchanges.size()) - 1));
    // At either end nothing moved, so the chips are not cleared and spawned again.
    if (moved == curr_sub_convo_index) return;
    curr_sub_convo_index = moved;
    show_exchange();
}

void mg_11_results_screen::back()
{
    // Also cancels chips still waiting, which would otherwise appear on top of the summary.
    clear_turn();
    viewing_details = false;
    review_buttons_.dismiss();
    add_summary_buttons();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The same grid formula as in summarise, so the tiles return to where they started.
        characters[i]->move_to_place({x + summary_columns[i % 3], y + summary_rows[i / 3]});
        characters[i]->clickable = characters[i]->selected = false;
        characters[i]->set_scale(1);
    }
}

void mg_11_results_screen::on_destroy()
{
    // The chips, buttons and tiles are instances of their own and have to be removed along with
    // the screen.
    clear_turn();
    summary_buttons_.destroy();
    review_buttons_.destroy();
    for (const auto& tile : characters) destroy_instance(tile);
}

void mg_11_results_screen::on_draw_interface()
{
    if (viewing_details) return draw_review();
    draw_summary();
}

void mg_11_results_screen::draw_summary() const
{
    draw_nine_slice(spr::panel, Rect::centred(x, y - 110, 640, 310));
    draw_title_ribbon(Rect::centred(x, y - 265, 340, 76), localizedString("friends"), tone::blue);
    draw_nine_slice(spr::panel, Rect::centred(x, y + 150, 640, 190));
    // The first star_won cards are drawn as won and the rest as empty.
    for (int i = 0; i < most_stars; ++i)
        draw_sprite(spr::mg_card, x - 150 + 75.0 * i, y + 105,
                    {.frame = i < star_won ? card_slot::won : card_slot::empty});
    draw_text(x - 90, y + 192, to_text(total_score),
              {.size = 56, .colour = score_yellow, .outline = 4, .back = colour::ink});
    draw_sprite(spr::mg_thumb, x - 10, y + 190,
                {.frame = total_score > 0 ? thumb::up : thumb::try_again, .scale = 0.7});
    if (draw_medal) draw_sprite(spr::mg_medal, x + 265, y + 105, {.scale = 0.6});
    // The bar takes a fraction: a score of 80 fills 0.8 of it.
    draw_bar(Rect::centred(x + 130, y + 192, 170, 30), total_score / 100.0, tone::green);
    draw_text(x + 260, y + 192, score_in_percentage + "%", {.size = 26, .colour = colour::ink});
}

Rect mg_11_results_screen::review_panel() const
{
    // Word tiles need less room: the panel spans 15 to 165 below the centre. For four options it
    // spans -10 to 240, which holds the chips from 30 to 195.
    const bool built = game_type == ReplyMode::build;
    return Rect::centred(x, y + (built ? 90 : 115), screen_width - 80, built ? 150 : 250);
}

Rect mg_11_results_screen::figure_box() const
{
    // Uses the same corner, scale and half height as the figure in draw_review; change them
    // together.
    return {x + figure_at.x, y + figure_at.y, spr::mg11_people.width * figure_scale,
            spr::mg11_people.height / 2.0 * figure_scale};
}

Rect mg_11_results_screen::line_panel() const
{
    // Adds a margin of 30 at the sides and 15 above and below the text. The result is 520 by 140,
    // centred at (85, -90), which leaves the two page arrows outside it.
    return Rect::centred(x + line_at.x + line_box.x / 2, y + line_at.y + 40 + line_box.y / 2, line_box.x + 60,
                         line_box.y + 30);
}

void mg_11_results_screen::draw_review() const
{
    draw_sprite(spr::mg11_square, screen_centre.x, screen_centre.y, {.frame = 1, .scale = 1, .tint = rgb(0x707070)});
    if (rw_selected_char) {
        const Rect upper{0, 0, double(spr::mg11_people.width), spr::mg11_people.height / 2.0};
        const int look = rw_selected_char->char_id;
        // Looks 0 to 8 are frames of the first sheet. The second holds the rest in reverse: look 9
        // is frame 1 and look 10 is frame 0.
        const Sprite sheet = look < 9 ? Sprite(spr::mg11_people) : Sprite(spr::mg11_people_2);
        draw_sprite_part(sheet, upper, x + figure_at.x, y + figure_at.y,
                         {.frame = look < 9 ? look : 10 - look, .scale = figure_scale});
    }
    // The balloon depends on the text object, so it goes when clear_turn destroys the line.
    if (npc_text_obj) draw_nine_slice(spr::mg11_partner_panel, line_panel());
    draw_nine_slice(spr::mg11_reply_panel, review_panel());
    draw_text_outline_auto(x, y + buttons_y,
                           fmt::format("{} / {}", curr_sub_convo_index + 1, std::max<std::size_t>(exchanges.size(), 1)),
                           26);
}

} // namespace wb
