/*
 * Shows the admin window with two switches, a reset button and two embedded panels, for the bulk
 * upload and the device group. The buttons send their events back to the page, which changes its
 * own flag, the stored device settings and, where one exists, the running copy together. The flags
 * are read before the window opens, because on_opened draws the switches from them. The panels are
 * objects of their own, so the page closes and destroys them itself.
 */
#include "accounts/gui_admin_page.hpp"

#include "accounts/account_record.hpp"
#include "accounts/fwd.hpp"
#include "accounts/gui_device_group.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "server/http/requests.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

constexpr Seconds fade_time = 0.25s;

// Round the page's centre.
constexpr Rect panel_area = Rect::centred(0, 10, 1120, 620);
// Offsets are added to the page's position for buttons and used directly in drawing, where the
// placement already supplies it.
constexpr Vec2 close_offset{540, -285};
constexpr double panels_x = -265;
constexpr double panel_rise = 130;
constexpr double switches_x = 70;
constexpr double first_row_y = -130;
constexpr double row_spacing = 140;

constexpr TextStyle label_style{.size = 28, .halign = HAlign::left, .wrap_width = 390, .max_height = 100};

void show_switch(Ref<btn_parent> button, bool on)
{
    // The switches exist only once the window has opened.
    if (!button) return;
    button->image_index = on ? tone::green : tone::grey;
    button->icon = on ? spr::glyph_check : spr::glyph_minus;
}

} // namespace

void gui_admin_page::on_create()
{
    // The lock comes from the stored settings, the bulk upload from the running state in `_meta`.
    is_password_lock = device_accounts().always_need_password;
    do_bulk_upload = the<_meta>().do_bulk_upload;
    Super::on_create();
    open_time = fade_time;
    set_transition({.fade = true, .linger = fade_time, .sound = false});
    open_window();
}

void gui_admin_page::on_destroy()
{
    Super::on_destroy();
    destroy_instance(upload_ui);
    destroy_instance(group_ui);
}

void gui_admin_page::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // A close request is dropped while the page is processing.
        if (!processing) close_window();
        return;
    case act: return run_action();
    case switch_bulk_upload: return toggle_bulk_upload();
    }
}

void gui_admin_page::on_opened()
{
    // Each button reports to this page with the given event; buttons that share `act` are told
    // apart by their action.
    const auto add = [this](Vec2 offset, int event, const ButtonOptions& options) {
        const auto button =
            widgets.add(createButtonTargeted(x + offset.x, y + offset.y, elements_layer(), {this, event}, options));
        button->ignore_click_arr = blocking_dialogs();
        button->do_pulse = false;
        button->ui_time = fade_time;
        return button;
    };
    add(close_offset, open_or_close, {.sprite = spr::button_close});
    bulk_switch = add({switches_x, first_row_y}, switch_bulk_upload, {.sprite = spr::button_round});
    // The three rows lie at -130, 10 and 150 from the centre, and the labels in on_draw_interface
    // use the same steps.
    password_switch = add({switches_x, first_row_y + row_spacing}, act,
                          {.action = switch_password_lock, .sprite = spr::button_round});
    add({switches_x, first_row_y + 2 * row_spacing}, act,
        {.action = ask_to_reset, .sprite = spr::button_round, .frame = tone::red, .icon = spr::glyph_again});
    show_switches();

    // The panel's centre is 10 below the page's, so the two panels land at -120 and 140.
    upload_ui = create<gui_upload_accounts>(x + panels_x, y + panel_area.centre().y - panel_rise, elements_layer());
    group_ui = create<gui_device_group>(x + panels_x, y + panel_area.centre().y + panel_rise, elements_layer());
}

void gui_admin_page::show_switches()
{
    show_switch(bulk_switch, do_bulk_upload);
    show_switch(password_switch, is_password_lock);
}

void gui_admin_page::on_closing()
{
    // The event is a toggle, so it closes a panel only if that panel is open.
    perform_event(upload_ui, open_or_close);
    // A panel that still waits for its group's members has not opened, and would open at the toggle.
    if (const auto group = Ref<gui_device_group>(group_ui.id()); group && group->closed)
        destroy_instance(group_ui);
    else
        perform_event(group_ui, open_or_close);
}

void gui_admin_page::run_action()
{
    if (processing) return;
    if (action_id == switch_password_lock) {
        is_password_lock = !is_password_lock;
        change_device_accounts([this](DeviceAccounts& device) { device.always_need_password = is_password_lock; });
        // The page remains open, so the button has to be recoloured at once.
        show_switches();
    } else if (is_online()) {
        // Every action other than the lock is the reset. It needs a connection, as the content is
        // downloaded anew, and starts only after a yes.
        scpGetUserConfirm(
            {.owner = this, .title = "alert", .body = "friend_code_sure", .on_yes = [this] { download_again(); }});
    } else {
        scpGetUserConfirm({.title = "alert", .body = "device_offline", .isAcknowledge = true});
    }
}

void gui_admin_page::download_again() const
{
    // Clears the stored mark as well as the running ones below, so the content does not count as
    // unpacked after a restart either.
    change_device_accounts([](DeviceAccounts& device) { device.package_extracted = 0; });
    _package& packages = the<_package>();
    packages.package_extracted = packages.xml_loaded = false;
    packages.force_download = packages.need_download_notif = true;
    // The check runs half a second later and finds the flags set above.
    packages.event_after(0.5s, _package::check_packages);
}

void gui_admin_page::toggle_bulk_upload()
{
    // Three places hold this switch: the page, the running state and the stored need_auto_upload.
    // They have to change together.
    the<_meta>().do_bulk_upload = do_bulk_upload = !do_bulk_upload;
    change_device_accounts([this](DeviceAccounts& device) { device.need_auto_upload = do_bulk_upload; });
    show_switches();
}

void gui_admin_page::on_draw_interface()
{
    // Drawn before the placement applies; everything after it is measured from the page's centre.
    scp_fade_back(image_alpha);
    const Placed local(placement());
    draw_titled_panel(panel_area, to_upper(localizedString("admin")));
    // The order must match the rows of buttons in on_opened. The second text depends on whether
    // the lock is on.
    const std::string_view labels[] = {"bulk_upload", is_password_lock ? "password_required" : "require_password",
                                       "reset_data"};
    for (int row = 0; row < std::ssize(labels); ++row)
        draw_text(switches_x + 68, first_row_y + row * row_spacing - 4, localizedString(labels[row]), label_style);
}

} // namespace wb
