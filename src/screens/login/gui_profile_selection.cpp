#include "screens/login/gui_profile_selection.hpp"

#include "accounts/account_removal.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/gui_user_notice.hpp"
#include "screens/login/welcome_style.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr int acc_threshold = 10; ///< More accounts than this make a grid.

constexpr Vec2 panel_size{635, 629};
constexpr Vec2 more_page_size{1228, 662};
constexpr Vec2 add_button_size{403, 70};
constexpr double round_scale = 0.75;

} // namespace

void gui_profile_selection::on_create()
{
    scp_delete_empty_guest_account(true);
    delete_accounts_without_uid();
    Super::on_create();
    open_time = wb::open_time;
    set_transition({.closed_at = Vec2{x, above_screen}, .ease = Ease::out_back, .linger = 0s, .sound = false});
    open_window();
}

void gui_profile_selection::on_opened()
{
    arrived = true;
    build_list();
}

void gui_profile_selection::on_destroy()
{
    Super::on_destroy();
    if (!closed) destroy_all<btn_profile_select>();
}

void gui_profile_selection::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_window();
    case build: return build_list();
    case build_tiles: return replace_tiles();
    case act: return run_action();
    case open_more_page: return open_pages();
    case leave_more_page: return return_to_main_view();
    }
}

void gui_profile_selection::build_list()
{
    acc_count = scp_get_number_of_accounts();
    is_empty = acc_count == 0;
    is_grid = show_more_page || acc_count > acc_threshold;
    replace_tiles();
    widgets.dismiss();
    add_buttons();
    if (is_empty) open_welcome_terminal(TerminalState::first_start);
}

void gui_profile_selection::add_buttons()
{
    const auto add = [this](Vec2 place, const ButtonOptions& options) {
        return widgets.add(create_welcome_button(place, depth - 4, {this, act}, options));
    };
    const auto add_round = [&](Vec2 place, Action action, const Sprite& icon, int frame) {
        add(place, {.action = action, .sprite = spr::button_round, .frame = frame, .icon = icon, .scale = round_scale});
    };
    const ButtonOptions wide_add{
        .action = add_profile, .frame = tone::green, .size = add_button_size, .icon = spr::glyph_plus};

    if (show_more_page) {
        btn_add_profile = add({1013.5, 93.5}, wide_add);
        add_round({90, 93.5}, show_less, spr::glyph_back, tone::blue);
        add_round({97.5, 360}, previous_page, spr::glyph_left, tone::yellow);
        add_round({1190.5, 360}, next_page, spr::glyph_right, tone::yellow);
    } else if (is_grid) {
        btn_show_more = add({889, 588.5}, {.action = show_more, .frame = tone::blue, .size = {456, 70}});
        add_round({1171.5, 588.5}, add_profile, spr::glyph_plus, tone::green);
    } else {
        btn_add_profile = add({hosted_panel_centre.x, 584}, wide_add);
    }
    label_buttons();
}

void gui_profile_selection::on_language_changed()
{
    label_buttons();
}

void gui_profile_selection::label_buttons()
{
    if (btn_add_profile) btn_add_profile->text = localizedString("add_new_player");
    if (btn_show_more) btn_show_more->text = localizedString("show_more");
}

void gui_profile_selection::on_closing()
{
    view_change.cancel();
    scroll_lock.cancel();
    destroy_all<btn_profile_select>();
}

void gui_profile_selection::run_action()
{
    if (closed || view_change.pending() || scroll_lock.pending() || overlay_active()) return;
    switch (action_id) {
    case add_profile:
        Analytics_SendEvent("WelcomeAddProfile");
        return open_welcome_terminal(TerminalState::first_start);
    case show_more:
        the<gui_profile_terminal>().send_guide_away();
        for (gui_user_notice* notice : all<gui_user_notice>()) notice->set_hidden(true);
        return swap_view(open_more_page, screen_centre.y);
    case show_less: return swap_view(leave_more_page, hosted_panel_centre.y);
    case previous_page: return turn_page(-1);
    case next_page: return turn_page(1);
    }
}

/// The panel leaves upwards and comes down again in its other shape.
void gui_profile_selection::swap_view(Event arrival, double resting_y)
{
    dismiss_tiles();
    widgets.dismiss();
    tween(y).to(above_screen).over(open_time).ease(Ease::in_back);
    view_change = after(open_time, [this, arrival, resting_y] {
        user_event(arrival);
        tween(y).to(resting_y).over(open_time).ease(Ease::out_back);
        view_change = event_after(open_time, build);
    });
}

void gui_profile_selection::open_pages()
{
    show_more_page = true;
    x = screen_centre.x;
}

void gui_profile_selection::return_to_main_view()
{
    show_more_page = false;
    x = hosted_panel_centre.x;
    acc_cur_disp_idx = 1;
    for (gui_user_notice* notice : all<gui_user_notice>()) notice->set_hidden(false);
    perform_event<gui_profile_terminal>(gui_profile_terminal::build_widgets);
}

void gui_profile_selection::remove_account(btn_profile_select& tile)
{
    const int current_deleted_id = tile.acc_index;
    if (current_deleted_id == no_account) return;
    tile.user_event(btn_profile_select::disappear);
    scp_delete_account_by_index(current_deleted_id);
    acc_count = scp_get_number_of_accounts();
    for (btn_profile_select* other : all<btn_profile_select>())
        if (other->acc_index > current_deleted_id) --other->acc_index;

    if (!is_grid) acc_cur_disp_idx = std::clamp(acc_cur_disp_idx, 1, std::max(1, acc_count - page_size() + 1));
    slide_tiles(open_time, open_time);
    view_change = after(open_time, [this] {
        if (acc_count == 0) {
            is_empty = true;
            open_welcome_terminal(TerminalState::first_start);
        } else if (acc_cur_disp_idx <= acc_count) {
            add_missing_tiles();
        } else if (acc_count > acc_threshold) {
            turn_page(-1);
        } else {
            swap_view(leave_more_page, hosted_panel_centre.y);
        }
    });
}

void gui_profile_selection::on_draw_interface()
{
    const Vec2 size = show_more_page ? more_page_size : panel_size;
    nine_slice_center(spr::panel, x, y, size.x, size.y);
    if (closed) return;
    if (scrolls()) draw_scroll_bar();
    if (show_more_page) draw_text(x, y + 282, fmt::format("{}/{}", acc_page(), acc_tot_page()), {.size = 28});
    if (is_empty) {
        draw_sprite(spr::icon_people, x, y - 20, {.alpha = 0.5});
        draw_text(x, y + 80, localizedString("no_player_available"), {.alpha = 0.5});
    }
}

} // namespace wb
