#include "accounts/gui_upload_accounts.hpp"

#include "accounts/_uploader.hpp"
#include "accounts/gui_admin_page.hpp"
#include "accounts/registry.hpp"
#include "accounts/upload_progress.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds fade_time = 0.25s;
constexpr Seconds dot_time = 0.5s;

// Round the panel's centre.
constexpr Rect box_area = Rect::centred(0, 0, 500, 240);
constexpr Vec2 icon_place{-180, -52};
constexpr Rect bar_area{-220, 30, 250, 40};
constexpr double buttons_y = 54;

void pause_uploader(bool paused)
{
    if (const auto uploader = first<_uploader>()) uploader->isPaused = paused;
}

} // namespace

void gui_upload_accounts::on_create()
{
    Super::on_create();
    open_time = fade_time;
    set_transition({.fade = true, .linger = fade_time, .sound = false});
    open_window();
    stop_and_recount();
}

void gui_upload_accounts::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_window();
    case build_widgets: return build();
    case act: return run_action();
    case start_over: return stop_and_recount();
    }
}

void gui_upload_accounts::enter(State next)
{
    ui_state = next;
    if (const auto page = first<gui_admin_page>()) page->processing = ui_state == State::uploading;
    upload_start.cancel();
    if (ui_state == State::uploading) {
        pause_uploader(false);
        upload_start = after(0.5s, scp_upload_all_account_data);
    }
    build();
}

void gui_upload_accounts::build()
{
    const auto add = [this](double offset, const ButtonOptions& options) {
        const auto button =
            widgets.add(createButtonTargeted(x + offset, y + buttons_y, elements_layer(), {this, act}, options));
        button->ignore_click_arr = blocking_dialogs();
        button->do_pulse = false;
        button->ui_time = fade_time;
        return button;
    };
    const auto round = [](Action action, int frame, const Sprite& icon) -> ButtonOptions {
        return {.action = action, .sprite = spr::button_round, .frame = frame, .icon = icon, .scale = 0.8};
    };

    widgets.dismiss();
    if (ui_state == State::uploading) {
        pause_button = add(92, round(pause_or_resume, tone::yellow, spr::glyph_pause));
        add(184, round(back, tone::red, spr::glyph_back));
        return;
    }
    const bool is_ready = ui_state == State::ready;
    const auto button = add(0, {.action = upload,
                                .text = localizedString("upload_now"),
                                .frame = is_ready ? tone::green : tone::grey,
                                .size = {280, 80},
                                .icon = spr::glyph_up});
    if (!is_ready) button->lock();
}

void gui_upload_accounts::run_action()
{
    switch (action_id) {
    case upload: return ask_to_upload();
    case pause_or_resume: return toggle_pause();
    case back: return stop_and_recount();
    }
}

void gui_upload_accounts::ask_to_upload()
{
    if (ui_state != State::ready) return;
    if (!is_online())
        scpGetUserConfirm({.title = "alert", .body = "device_offline", .isAcknowledge = true});
    else if (global().high_latency)
        scpGetUserConfirm<gui_poor_internet_warning>({.owner = this,
                                                      .title = "alert",
                                                      .body = "poor_connection_try",
                                                      .on_yes = [this] { close_window(); },
                                                      .on_no = [this] { close_window(); },
                                                      .isAcknowledge = true});
    else
        enter(State::uploading);
}

void gui_upload_accounts::toggle_pause()
{
    const auto uploader = first<_uploader>();
    if (!uploader || !pause_button) return;
    uploader->isPaused = !uploader->isPaused;
    pause_button->icon = uploader->isPaused ? spr::glyph_play : spr::glyph_pause;
    if (uploader->isPaused)
        upload_start.cancel();
    else
        scp_upload_all_account_data();
}

void gui_upload_accounts::stop_and_recount()
{
    if (ui_state == State::uploading) pause_uploader(true);
    current_total_acc = static_cast<int>(scp_get_all_played_offline_account_index().size());
    acc_uploaded = 0;
    enter(current_total_acc > 0 ? State::ready : State::nothing_waiting);
}

std::string gui_upload_accounts::new_acc_txt() const
{
    switch (ui_state) {
    case State::ready: return fmt::format("{} {}", current_total_acc, localizedString("new_unap"));
    case State::uploading: return localizedString("uploading") + std::string(to_int64(uptime() / dot_time) % 4, '.');
    case State::done: return localizedString("upload_complete");
    default: return localizedString("no_new_data");
    }
}

void gui_upload_accounts::on_draw_interface()
{
    const Placed local(placement());
    draw_nine_slice(spr::card, box_area, {.frame = tone::blue});
    draw_sprite(spr::welcome_upload, icon_place.x, icon_place.y, {.scale = 0.65});
    draw_text(icon_place.x + 60, icon_place.y, new_acc_txt(),
              {.size = 28,
               .colour = ui_state == State::nothing_waiting ? colour::faded_ink : colour::ink,
               .halign = HAlign::left,
               .wrap_width = 345,
               .max_height = 90});
    if (ui_state != State::uploading) return;

    const double upload_prog = scp_safe_divide(acc_uploaded, current_total_acc);
    draw_bar(bar_area, upload_prog, tone::green);
    draw_text(bar_area.centre().x, bar_area.centre().y, fmt::format("{}/{}", acc_uploaded, current_total_acc),
              {.size = 24});
}

void show_accounts_uploaded(int accounts)
{
    const auto panel = first<gui_upload_accounts>();
    if (!panel) return;
    panel->acc_uploaded += accounts;
    // The last batch may arrive after "back", when the panel shows how many are waiting.
    if (panel->ui_state == gui_upload_accounts::State::ready) panel->user_event(gui_upload_accounts::start_over);
}

void show_upload_finished()
{
    const auto panel = first<gui_upload_accounts>();
    if (panel && panel->ui_state == gui_upload_accounts::State::uploading)
        panel->enter(gui_upload_accounts::State::done);
}

void show_upload_failed()
{
    if (const auto panel = first<gui_upload_accounts>())
        scpGetUserConfirm({.owner = panel,
                           .title = "error",
                           .body = "server_error",
                           .on_yes = [panel] { panel->user_event(gui_upload_accounts::start_over); },
                           .on_no = [panel] { panel->user_event(gui_upload_accounts::start_over); },
                           .isAcknowledge = true});
}

} // namespace wb
