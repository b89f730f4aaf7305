/*
 * Turns a catalogue entry into a card that can be pressed, and a press into the selection that
 * brings a ghost. read_catalogue gathers the texts, gains and locks that the drawing methods show.
 * A press just runs its checks and starts a short alarm; on_dispatch does the choosing later. The
 * info bubble has its own state, subinfo_closed, which show_bubble flips while bubble_scale
 * follows in a tween.
 */
#include "town/tools/builder/building_info.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/numbers.hpp"
#include "town/images.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/builder/b_ghost_building.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds tap_delay = 0.1s;
constexpr int homes_category = 0;
// Multiplied by 2 - my_level % 3: levels 0, 1 and 2 get an inset of 16, 8 and 0, and level 3, with
// the next picture, starts again at 16.
constexpr double home_size_step = 8;

// Round the card's centre.
constexpr Vec2 card_size{184, 248};
constexpr Rect picture_area{-76, -116, 152, 116};
constexpr Rect label_area{-86, 0, 172, 34};
// A name too long for one line takes two, reaching a little into the foot of the picture.
constexpr Rect two_line_label_area{-86, -14, 172, 48};
constexpr TextStyle name_style{.size = 24};
constexpr Rect lock_text_area{-80, 40, 160, 64};
constexpr Vec2 info_offset{68, -100};
constexpr double cash_row = 52;
constexpr double stars_row = 88;

// Round the middle of the bubble's lower edge.
constexpr double bubble_rise = 146;
constexpr Rect bubble_area{-190, -230, 380, 230};
constexpr Rect name_area{-110, -216, 280, 48};
constexpr Rect description_area{-168, -162, 336, 92};
constexpr double bubble_right_room = 220;
constexpr double counters_gap = 12;

void draw_cost(const Sprite& icon, double left, double row, double size, const std::string& text, double room)
{
    draw_sprite_fitted(icon, {left, row - size / 2 - 2, size + 4, size + 4});
    draw_text(left + size + 9, row, text, {.size = size, .halign = HAlign::left, .max_width = room});
}

} // namespace

void building_info::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::blue, card_size);
}

void building_info::on_spawn()
{
    Super::on_spawn();
    // The info button is an instance of its own and not part of the card's drawing. The card
    // therefore has to hand on its ui_time here, its dismissal in on_user_event and its end in
    // on_destroy.
    subinfo_btn = createButtonTargeted(
        x + info_offset.x, y + info_offset.y, elements_layer(), {this, toggle_bubble},
        {.sprite = spr::button_round, .frame = tone::blue, .size = {42, 42}, .icon = spr::glyph_info});
    subinfo_btn->do_pulse = false;
    subinfo_btn->ui_time = ui_time;
}

void building_info::on_destroy()
{
    destroy_instance(subinfo_btn);
}

void building_info::on_user_event(int event)
{
    switch (event) {
    case close_bubble: return show_bubble(false);
    // A closed bubble passes true and an open one false, so the same event opens and closes it.
    case toggle_bubble: return show_bubble(subinfo_closed);
    case dismiss:
        show_bubble(false);
        perform_event(subinfo_btn, dismiss);
        // The base class must see the dismissal too, or only the bubble and the info button would
        // react.
        [[fallthrough]];
    default: return Super::on_user_event(event);
    }
}

const Type& building_info::ghost_type() const
{
    return type_of<b_ghost_building>();
}

void building_info::read_catalogue()
{
    Super::read_catalogue();
    JobRecord job = job_record(item_id, my_level);
    job.r_friends = 0; // A learner who plays alone can still build everything.
    lock_by(job);

    building_jobs = get_name_dbjob(item_id, my_level);
    building_name = get_name_for_id(item_id);
    building_desc = get_desc_for_id(item_id);
    // A card of level 0 shows the output of level 1.
    const OutputRecord output = output_record(item_id, std::max(my_level, 1));
    // Emptied first, so that reading the catalogue again doesn't list the gains twice.
    gains.clear();
    if (output.plus_pop > 0) gains.push_back({spr::icon_people, output.plus_pop});
    // Happiness that equals the population is left out: 10 and 10 give one entry, 10 and 15 give
    // two.
    if (output.plus_hap > 0 && output.plus_hap != output.plus_pop) gains.push_back({spr::icon_happy, output.plus_hap});
}

void building_info::on_press()
{
    // A dispatch alarm that is still running means the last press hasn't been acted on yet, so a
    // second one is dropped.
    if (!visible || is_imploding || !can_click || alarm[dispatch] > 0 || is_behind_dialog(*this)) return;
    // The info button lies within the card's corner, and a press on it must not also choose the
    // building.
    if (subinfo_btn && subinfo_btn->is_under_pointer()) return;
    can_click = false;
    alarm[unlock] = alarm[dispatch] = frames_in(tap_delay);
    fxPlay(snd::click);
    bounce();
}

void building_info::on_dispatch()
{
    if (!may_dispatch()) return;
    if (in_tutorial_mode()) {
        // A locked card, or a press at another step of the tutorial, changes nothing: it leaves
        // before the step is counted as done and before any ghost or selection is touched.
        if (i_locked || tutorial_state() != tutorial_step::pick_card) return;
        tutorial_step_done();
    }
    perform_event<_builder>(_builder::erase_off);
    perform_event<building_info>(close_bubble);
    // A locked card can't be selected, but pressing it still clears the earlier choice, so no
    // ghost of another building stays in hand.
    if (i_locked) {
        destroy_active_ghost();
        return deselect_store_cards();
    }
    track_selection();
    select();
}

void building_info::show_bubble(bool shown)
{
    // Opening an open bubble or closing a closed one ends here, which keeps the running tween from
    // starting over.
    if (shown != subinfo_closed) return;
    // Must come before the flag flips. This card still counts as closed, so it ignores the event
    // itself while another card's bubble shuts; after the flip it would close its own again.
    if (shown) perform_event<building_info>(close_bubble);
    subinfo_closed = !shown;
    stop_tweens(bubble_scale);
    tween(bubble_scale).to(shown ? 1 : 0).over(0.3s).ease(shown ? Ease::out_back : Ease::in_sine);
    if (subinfo_btn) {
        subinfo_btn->icon = shown ? spr::glyph_cross : spr::glyph_info;
        subinfo_btn->image_index = shown ? tone::red : tone::blue;
    }
}

void building_info::on_draw_interface()
{
    Super::on_draw_interface();
    if (bubble_scale > 0) draw_bubble();
}

void building_info::draw_content() const
{
    draw_card_face();
    if (selected) draw_sunray(picture_area.centre(), 0.36);
    // Three levels share a picture, so the cheaper homes are shown smaller.
    const double inset = my_category == homes_category ? home_size_step * (2 - my_level % 3) : 0;
    draw_town_picture(item_id, my_level + 1, picture_area.grown(-inset), colour::white,
                      {.tint = i_locked ? colour::silver : colour::white, .alpha = i_locked ? 0.6 : 1});
    // The name may shrink to 70 percent, from 24 to 16.8, to stay on one line. If it would need to
    // be smaller still, it gets the taller area.
    const bool one_line = fitted_label_size(label_area, building_jobs, name_style) >= name_style.size * 0.7;
    draw_label(one_line ? label_area : two_line_label_area, building_jobs, name_style);
    if (!i_locked) return draw_costs();
    draw_sprite(spr::icon_lock, picture_area.centre().x, picture_area.centre().y, {.scale = 0.5});
    draw_paragraph(lock_text_area, t_lock_text, {.size = 21, .colour = colour::faded_ink});
}

void building_info::draw_costs() const
{
    draw_rounded_rectangle({-82, 34, 164, 72}, 14, colour::white, 0.7);
    draw_cost(spr::icon_cash, -76, cash_row + 2, 26, "$" + t_cost_cash, 116);
    draw_cost(spr::icon_star, -76, stars_row, 19, string_thousands(cost_star), 28);
    draw_cost(spr::icon_clock, -14, stars_row, 19, t_cost_time, 64);
}

// The middle is held at or left of screen_width - 410 (220 of room plus half the bubble's 380),
// then pushed right of the counters if they exist. That second limit is applied last, so it wins
// where the two conflict. The lower edge is at y - 146, 22 above the card's top at y - 124.
Rect building_info::bubble_on_screen() const
{
    // The first card's bubble would otherwise hide the end of the stars.
    double middle = std::min(x, screen_width - bubble_right_room - bubble_area.width / 2);
    if (exists<gui_quick_profile_data>())
        middle = std::max(middle, counters_area().right() + counters_gap + bubble_area.width / 2);
    return {middle + bubble_area.x, y - bubble_rise + bubble_area.y, bubble_area.width, bubble_area.height};
}

void building_info::draw_bubble() const
{
    const Rect on_screen = bubble_on_screen();
    // Taking away bubble_area.x, which is -190, turns the left edge back into the middle, so the
    // bubble grows out of the middle of its lower edge.
    const Placed local({on_screen.x - bubble_area.x, y - bubble_rise, bubble_scale, bubble_scale});
    draw_nine_slice(spr::panel, bubble_area);
    draw_level_badge(std::max(my_level, 1), {name_area.x - 34, name_area.centre().y}, 52);
    draw_label(name_area, building_name, {.size = 30, .halign = HAlign::left});
    draw_paragraph(description_area, building_desc, {.size = 22});
    draw_gains(gains, {0, -44}, 110);
}

} // namespace wb
