/*
 * Presents the month's taxes: it takes the figures once, slides the report in, and pays when the
 * report closes. OK sends the bags off and schedules the closing, while the leaderboard shares the
 * same panel and blocks collecting as long as it is shown. The bags are objects of their own,
 * which move and land without the report, so its destruction has to decide whether they may live
 * on. The same figures feed the panel, the bags and the payment, so the three agree.
 */
#include "player/screens/gui_taxes.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/hud_counters.hpp"
#include "player/screens/gui_tax_money.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "town/town_figures.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/panels/context_row.hpp"

namespace wb {
namespace {

// The panel reaches 440 to the right of its centre, so its edge waits at -72, left of the zero
// line.
constexpr Vec2 waiting_place{-512, screen_centre.y - 10};

// Round the report's centre.
constexpr Rect panel_area{-440, -272, 880, 524};
constexpr Vec2 bag_places[] = {{-346, -122}, {-298, -122}, {-366, -88}, {-278, -88}, {-322, -84}};
constexpr double bag_scale = 0.56;
// Wide enough for the longer names of the leaderboard, "Mejores ciudades" or "Thị trấn hàng đầu", at their full size.
constexpr Vec2 button_offset{186, 304};
// With centres 186 to either side and a width of 352, the buttons leave a gap of 20 between them.
// They start 10 below the panel's lower edge.
constexpr Vec2 button_size{352, 84};

constexpr Seconds closing_delay = 1.3s;

/// Reports the two events under their names, or those they have in the guided tutorial, and lets that go on.
void note_step(std::string_view plain_name, std::string_view tutorial_name, std::string_view second_name)
{
    // In the tutorial the opening sends "TutorialCollectTax" and "TutorialNotifTaxOpen", otherwise
    // "MetaCollectTax" and "NotifTaxOpen". Whether a step is marked done depends on tutorial_mode,
    // a separate check.
    const bool guided = tutorial_runs();
    Analytics_SendEvent(guided ? tutorial_name : plain_name);
    Analytics_SendEvent(std::string(guided ? "Tutorial" : "").append(second_name));
    if (the<_mgc>().tutorial_mode) tutorial_step_done();
}

} // namespace

void open_tax_report()
{
    // While a report exists, further calls do nothing, so two can't pay for the same month.
    if (!exists<gui_taxes>()) create<gui_taxes>(waiting_place, layer_gui_elements);
}

void gui_taxes::on_create()
{
    Super::on_create();
    the<_player>().user_event(_player::stop_tax_timer);
    scp_refresh_town_cache();
    // Taken after the timer is stopped and the town cache refreshed, and before the bags, which
    // split the collected sum.
    figures = current_tax_figures();

    set_transition({.closed_at = position(), .open_at = Vec2{screen_centre.x, y}, .ease = Ease::in_out_sine});
    add_money_bags();
    event_after(Frames{11}, open_or_close);
}

void gui_taxes::on_back()
{
    // The report cannot be declined: the key takes OK, or leaves the leaderboard for the figures.
    if (shows_board) return user_event(switch_view);
    // The button exists only once the opening has finished; until then the key does nothing.
    if (b_yes) b_yes->tap();
}

void gui_taxes::on_destroy()
{
    Super::on_destroy();
    // When a collecting report closes, some bags are still on their way and destroy themselves on
    // landing. In any other case nobody would send them off, so they go with the report.
    if (!closed || !is_collecting) remove_money_bags();
}

void gui_taxes::on_room_end()
{
    destroy();
}

void gui_taxes::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case show_buttons: return add_report_buttons();
    case accept: return send_money_bags();
    case switch_view: return toggle_board();
    case board_action: return act_on_board();
    case board_timed_out: board.status = CityLeaderboard::Status::timed_out; return;
    case rebuild_buttons: return change_buttons();
    }
}

void gui_taxes::on_opening()
{
    the<_player>().iTaxCollected = 0;
    scp_player_save();
    withdraw_notification("tax");
    note_step("MetaCollectTax", "TutorialCollectTax", "NotifTaxOpen");
}

void gui_taxes::on_opened()
{
    after(0.25s, [this] {
        // The report may have begun to close during the pause, and then it should get neither
        // sound nor buttons.
        if (closed) return;
        fxPlay(snd::tax_report);
        user_event(show_buttons);
    });
}

void gui_taxes::on_closing()
{
    // One save holds both the payment and the end of the month, so that quitting can neither lose nor repeat it.
    scp_player_add_cash(figures.collected);
    perform_event<_player>(_player::collect_taxes);
    after(open_time, [] { ask_context_row(&ContextRow::bring_default_row); });
    note_step("NotifCollectTaxesExit", "TutorialNotifCollectTaxesExit", "NotifTaxOK");
}

void gui_taxes::add_money_bags()
{
    for (const Vec2 place : bag_places) {
        // Placed round the screen's centre, where the report will stand, and not round its waiting
        // place, because the bags do not slide in with it.
        const auto bag = create<gui_tax_money>(Vec2{screen_centre.x, y} + place, elements_layer());
        bag->set_scale(bag_scale);
        // Each of the five bags carries an equal share: 1000 collected makes 200 a bag.
        bag->money_content = figures.collected / std::size(bag_places);
        bag->destination = hud_cash_position();
        money_bags.push_back(bag);
    }
}

void gui_taxes::remove_money_bags()
{
    // The exchange empties the list before the bags are destroyed, so a second call finds nothing
    // to remove.
    for (const auto bag : std::exchange(money_bags, {})) destroy_instance(bag);
}

void gui_taxes::add_report_buttons()
{
    // Placed from the report's current x, so it has to have reached its open place first. The
    // button is kept because the back key taps it.
    b_yes = widgets.add(createButtonTargeted(x - button_offset.x, y + button_offset.y, elements_layer(), {this, accept},
                                             {.text = localizedString("ok"),
                                              .sprite = spr::button,
                                              .frame = tone::green,
                                              .size = button_size,
                                              .icon = spr::glyph_check}));
    widgets.add(createButtonTargeted(x + button_offset.x, y + button_offset.y, elements_layer(), {this, switch_view},
                                     {.text = localizedString("tax_leaderboard"),
                                      .sprite = spr::button,
                                      .frame = tone::blue,
                                      .size = button_size,
                                      .icon = spr::icon_trophy}));
}

void gui_taxes::send_money_bags()
{
    // Nothing is collected while the leaderboard is shown, and a second OK is ignored, as it would
    // send the bags again and toggle the window once more.
    if (shows_board || std::exchange(is_collecting, true)) return;
    // The bags leave at 0.6, 0.8, 1.0, 1.2 and 1.4 seconds. The first lands at about 1.27, just
    // before the report starts to close at 1.3, and the last one leaves after that.
    for (Seconds delay = 0.6s; const auto bag : money_bags) {
        bag->event_after(delay, gui_tax_money::fly);
        delay += 0.2s;
    }
    event_after(closing_delay, open_or_close);
}

void gui_taxes::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString(shows_board ? "top_player" : "tax_report"));
    // Two separate checks instead of a choice, so that figures and leaderboard can both be drawn
    // while one fades into the other.
    if (figures_alpha > 0) {
        const Placed faded({.alpha = figures_alpha});
        draw_tax_figures(figures);
    }
    if (board_alpha > 0) {
        const Placed faded({.alpha = board_alpha});
        board.draw();
    }
}

} // namespace wb
