/*
 * Runs a modal window that collects one reason for reporting a player and posts it to the server.
 * One frame after creation the window opens, and on_opened builds the checkboxes, the text box and
 * the buttons, whose presses come back as user events. The ok press turns the checked reason into
 * text, sends it and closes; on_closing then reads report_sent and no_message to decide whether to
 * say that nothing was reported. The server's answer goes to the gui_social_b objects, not to this
 * window, which is closing by then.
 */
#include "screens/social/chat/gui_report.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/keyboard.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

// Round the dialog's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 760, 640);
constexpr Rect title_area = Rect::centred(0, -318, 420, 72);
constexpr Rect body_area = Rect::centred(0, -225, 660, 90);
constexpr Vec2 close_offset{360, -300};
constexpr double first_reason_y = -140;
constexpr double reason_pitch = 62;
constexpr double reasons_x = -300;
constexpr Vec2 box_offset{40, 130};
constexpr Vec2 ok_offset{0, 240};
constexpr const char* reason_keys[] = {"report_reason_1", "report_reason_2", "report_reason_3", "other"};
// Index of "other" in both reason_keys and reasons; on_step takes the entries before it as the
// ready-made reasons, so it has to stay last.
constexpr int other_reason = 3;

} // namespace

void gui_report::on_create()
{
    Super::on_create();
    if (iUID == 0 && exists<_player>()) iUID = the<_player>().iUID;
    set_transition({.grow = true});
    after(Frames{1}, [this] { open_window(); });
}

void gui_report::on_destroy()
{
    // The box is kept apart from widgets, so it is destroyed here too, for a window that goes
    // without closing.
    destroy_instance(box);
    Super::on_destroy();
}

void gui_report::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_widgets: return on_opened();
    case ok_pressed: return send_report();
    // The flag is set first because on_closing reads it.
    case close_silently: no_message = true; return close_window();
    }
}

void gui_report::on_opened()
{
    // Both the opening and the build_widgets event lead here; an existing box shows that the
    // widgets already stand.
    if (box) return;
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, close_silently}));
    // Rows run down from first_reason_y: index 3 gives -140 + 62 * 3 = 46, above the text box at
    // 130.
    for (int index = 0; index < 4; ++index) {
        const auto reason = widgets.add(scp_create_checkbox_circle(
            x + reasons_x, y + first_reason_y + reason_pitch * index, elements_layer(),
            {.group = reasons_group, .label = localizedString(reason_keys[index]), .max_width = 560}));
        reasons.push_back(reason);
    }
    box = create<tb_normal_input>(position() + box_offset, elements_layer());
    box->limit = 64;
    box->inset_w = 560;
    box->placeholder = localizedString("report_own_words");
    widgets.add(createButtonTargeted(
        x + ok_offset.x, y + ok_offset.y, elements_layer(), {this, ok_pressed},
        {.text = localizedString("ok"), .sprite = spr::button, .frame = tone::green, .size = {220, 76}}));
}

void gui_report::on_step()
{
    // The learner's own words count only when she chose "other".
    if (!box || reasons.size() < 4) return;
    const bool own_words = !std::ranges::any_of(reasons.begin(), reasons.begin() + other_reason,
                                                [](const auto& reason) { return reason && reason->checked; });
    box->can_click = own_words && !closed;
}

void gui_report::on_key_release(Key key)
{
    if (key == Key::back && !keyboard().is_visible() && takes_back_key(*this)) user_event(close_silently);
}

void gui_report::send_report()
{
    // A second press while the window closes would send the report twice.
    if (closed) return;
    reason.clear();
    for (int index = 0; index < std::ssize(reasons); ++index) {
        if (!reasons[index] || !reasons[index]->checked) continue;
        // Own words of blanks alone trim to nothing and count as no reason. Should several boxes
        // be checked, the last one wins.
        reason = index == other_reason ? (box ? trimmed(box->text) : "") : localizedString(reason_keys[index]);
    }
    if (!reason.empty()) {
        if (!is_online()) {
            // Nothing can go out: the learner is told so and may try again.
            scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
            return;
        }
        // The social controller tells whether the server took it.
        const auto confirm = [](const std::optional<Acknowledgement>& answer) {
            for (gui_social_b* bar : all<gui_social_b>()) bar->show_report_result(answer);
        };
        scp_http_request(on_answer<Acknowledgement>(first<gui_social_b>(), confirm), "reportPlayer.php",
                         {{"id", std::to_string(iUID)}, {"oid", report_ID}, {"reason", replace_all(reason, " ", "_")}});
        // Set once the request is handed over, without waiting for the answer, and before
        // close_window, since on_closing reads it.
        report_sent = true;
        Analytics_SendEvent("ChatActionReportPlayerSuccess");
    }
    // Reached without a reason too; report_sent is then still false and on_closing shows
    // report_none.
    close_window();
}

void gui_report::on_closing()
{
    destroy_instance(box);
    if (no_message) return;
    // A report that went out is confirmed once the server has it (the social controller says so).
    if (!report_sent) scpGetUserConfirm({.title = "report_player", .body = "report_none", .isAcknowledge = true});
}

void gui_report::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, to_upper(localizedString("report_player")), tone::red);
    draw_paragraph(body_area, localizedString("report_inquire"),
                   {.size = 26, .colour = colour::ink, .wrap_width = body_area.width});
}

} // namespace wb
