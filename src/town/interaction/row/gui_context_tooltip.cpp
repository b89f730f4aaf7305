/*
 * Shows the panel over a mode's buttons and decides whether the confirm button may stay. One frame
 * after creation the evaluate event leads to check, which fills the title, the costs and the lock
 * text from the target building, or picks a reward prompt. Drawing only reads those results, so
 * prices and affordability stay as they were at that frame. The fade_out event ends the panel.
 */
#include "town/interaction/row/gui_context_tooltip.hpp"

#include "art/kit.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/objects/p_building.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// Used for both fading in and fading out.
constexpr Seconds fade_time = 0.25s;

// Round the tooltip's position.
constexpr TextStyle prompt_style{.size = 30, .max_width = 640};
// x is added to the text's width, while y is the pill's whole height.
constexpr Vec2 prompt_padding{64, 68};
constexpr Rect panel{-290, -124, 580, 154};
constexpr Rect title_area{-260, -112, 520, 52};
constexpr Rect cost_area{-260, -56, 520, 56};
constexpr double icon_side = 48;
constexpr double icon_gap = 8;
constexpr double cost_gap = 36;
constexpr TextStyle cost_style{.size = 32, .halign = HAlign::left, .max_width = 130};

/// The key's text, with its "&&var&&" marks replaced in order.
std::string filled_in(std::string_view key, std::initializer_list<std::string> values)
{
    constexpr std::string_view mark = "&&var&&";
    std::string text = localizedString(key);
    // Each value takes the first mark still left, so the values must stand in the text's order. A
    // value without a mark is dropped, and a mark without a value stays visible.
    for (const std::string& value : values) {
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

// Leaves the player only the way back: confirm goes and cancel slides to the middle. A reward's
// cancel button is of another kind and keeps its place.
void withdraw_confirm_button()
{
    perform_event<obj_context_bm_confirm>(btn_parent::dismiss);
    for (Object* cancel : all<obj_context_bm_cancel>()) cancel->tween(cancel->x).to(screen_centre.x).over(0.1s);
}

} // namespace

void gui_context_tooltip::on_create()
{
    tween(image_alpha).from(0).to(1).over(fade_time);
    // The wait lets the creator set the mode and the target, which are still at their defaults
    // here.
    event_after(Frames{1}, evaluate);
}

void gui_context_tooltip::on_user_event(int event)
{
    switch (event) {
    case fade_out: return leave();
    case evaluate: return check();
    }
}

// The back key cancels the mode, as its cancel button does: the town asks nothing while the panel is up.
void gui_context_tooltip::on_key_release(Key key)
{
    if (key != Key::back || is_leaving || dialog_is_open()) return;
    // Collected first and tapped afterwards: one key press taps a single button, the first that is
    // visible and not on its way out.
    std::vector<btn_parent*> cancels;
    for (btn_parent* button : all<obj_context_bm_cancel>()) cancels.push_back(button);
    for (btn_parent* button : all<obj_context_reward_cancel>()) cancels.push_back(button);
    for (btn_parent* button : cancels)
        if (button->visible && !button->is_imploding) return button->tap();
}

void gui_context_tooltip::leave()
{
    // A second fade_out does nothing, so the fade and the removal are not started twice.
    if (std::exchange(is_leaving, true)) return;
    cancel_calls();
    tween(image_alpha).to(0).over(fade_time);
    // 0.3 seconds in all, just past the end of the fade.
    destroy_after(fade_time + 0.05s);
}

void gui_context_tooltip::check()
{
    const p_building* object = cost_target.get();
    // A prompt needs no building, and if the building is gone the panel keeps the text it was
    // given.
    if (!object || cost_mode == Mode::prompt) return;
    if (cost_mode == Mode::reward) return check_reward(*object);

    is_finish_now ? price_finish(*object) : price_job(*object);
    // Confirm stays if no requirement is open and every cost can be paid. In the tutorial it stays
    // whatever the costs say.
    if (in_tutorial_mode() || (t_lock_text.empty() && std::ranges::all_of(costs, &Cost::affordable))) return;
    withdraw_confirm_button();
    // A finish keeps its own title and shows the price in red; a job's title is replaced by the
    // reason it cannot start.
    if (!is_finish_now)
        t_title_text = localizedString(job_lock(object->job) == JobLock::player_level ? "locked" : "context_9");
}

// Level 0 is tested first, so anything not yet built reads "build_now", a plot too. From level 3
// an upgrade names level 4.
void gui_context_tooltip::price_job(const p_building& object)
{
    const JobRecord& job = object.job;
    const std::string name = get_name_for_id(object.object_id);
    if (object.building_level == 0)
        t_title_text = filled_in("build_now", {name});
    else if (object.is_landplot)
        t_title_text = localizedString("context_8");
    else
        t_title_text = filled_in("upgrade_now", {name, std::to_string(object.building_level + 1)});

    const _player& player = the<_player>();
    // Cash and time go through scp_builder_calculate_new_price, stars do not. A price of zero gets
    // no entry.
    if (const int cash = scp_builder_calculate_new_price(job.cost_cash); cash != 0)
        costs.push_back({spr::icon_cash, string_thousands(cash), cash <= player.iCash});
    if (job.cost_star != 0)
        costs.push_back({spr::icon_star, string_thousands(job.cost_star), job.cost_star <= player.iSpecial1});
    // The time has no affordable value of its own and keeps the default true, so it cannot take
    // confirm away.
    costs.push_back({spr::icon_clock, scp_format_time(Seconds(scp_builder_calculate_new_price(job.cost_time)))});
    t_lock_text = job_lock_text(job);
}

// Boosts are preferred to stars: if the player has enough of them, only they are listed. That
// entry needs no check, because has_boosts already is one.
void gui_context_tooltip::price_finish(const p_building& object)
{
    const double sp_need = round_even(config_number("root.R1.special2_boost_cost"));
    const bool has_boosts = the<_player>().iSpecial2 >= sp_need;
    const std::string stars = string_thousands(object.job.speed_up_cost);
    const std::string level = std::to_string(object.building_level + 1);
    if (object.is_landplot)
        t_title_text = filled_in("finish_land_now_star", {stars});
    else
        t_title_text = filled_in(has_boosts ? "finish_upgrade_now" : "finish_upgrade_now_star", {level, stars});

    if (has_boosts)
        costs.push_back({spr::icon_boost, string_thousands(sp_need)});
    else
        costs.push_back({spr::icon_star, stars, scp_afford_speedup(object.job.speed_up_cost)});
}

void gui_context_tooltip::check_reward(const p_building& object)
{
    const bool shortens_job = the<gui_context_box>().mode == ContextMode::shortening_job;
    // Shortening needs a job that is running; the other reward needs an idle building below its
    // top level.
    const bool qualifies = shortens_job ? object.build_time > 0
                                        : object.build_time == 0 && object.building_level < object.building_level_max;
    prompt_string = localizedString(!qualifies ? "invalid_building" : shortens_job ? "context_10" : "context_5");
    if (!qualifies) withdraw_confirm_button();
}

void gui_context_tooltip::on_draw_interface()
{
    const Placed local(placement());
    if (cost_mode == Mode::costs) return draw_costs();
    // Hides prompts and reward texts when tooltips are off; the cost panel above is drawn
    // regardless.
    if (!global().g_tooltips) return;
    const double width = measure_text(prompt_string, prompt_style).x + prompt_padding.x;
    draw_nine_slice(spr::pill, Rect::centred(0, -4, width, prompt_padding.y));
    draw_text(0, -9, prompt_string, prompt_style);
}

void gui_context_tooltip::draw_costs() const
{
    draw_nine_slice(spr::panel, panel);
    // Until check has run the title is empty, so the creator's prompt fills the first frame.
    draw_label(title_area, t_title_text.empty() ? prompt_string : t_title_text, {.size = 30});
    if (!t_lock_text.empty()) {
        draw_label(cost_area, t_lock_text, {.size = 30, .colour = colour::red});
        return;
    }

    const auto width_of = [](const Cost& cost) { return icon_side + icon_gap + measure_text(cost.text, cost_style).x; };
    // Centres the entries around x 0. Half a gap is added back because the loop counts one gap too
    // many. For widths 100 and 150: 18 - 68 - 93 = -143; the second entry starts at -7 and ends at
    // 143.
    double left = cost_gap / 2;
    for (const Cost& cost : costs) left -= (width_of(cost) + cost_gap) / 2;
    const double middle = cost_area.centre().y;
    for (const Cost& cost : costs) {
        TextStyle style = cost_style;
        if (!cost.affordable) style.colour = colour::red;
        draw_sprite_fitted(cost.icon, {left, middle - icon_side / 2, icon_side, icon_side});
        draw_text(left + icon_side + icon_gap, middle, cost.text, style);
        left += width_of(cost) + cost_gap;
    }
}

} // namespace wb
