/*
 * Shows a card that grows in, gets its buttons once the opening time is over, and destroys itself
 * after shrinking away. open_or_close toggles on closed, which changes at the start of a tween, so
 * it tells where the card is heading and not what is seen. The button and the links all come back
 * through act, where action_id tells them apart. Two alphas are multiplied when the card is drawn:
 * image_alpha belongs to opening and closing, hidden_alpha to set_hidden, so neither tween
 * disturbs the other.
 */
#include "screens/login/gui_user_notice.hpp"

#include "accounts/account_record.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/welcome.hpp"
#include "screens/login/welcome_style.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

// The box stands just above the guide's line, a card of its own with a gap between the two. Its lines have the room
// that Burmese needs for the marks above and below them.
constexpr Vec2 box_size{786, 160};
constexpr double text_left = 30; ///< Of the view: the box runs off its left edge, as the guide's line does.
// The heights of the lines count from the object's y, the middle of the box. It reaches 80 up and
// 80 down, so -54 and 52 lie inside it.
constexpr double title_y = -54;
constexpr double body_y = -2;
constexpr double body_width = 460;
constexpr double body_height = 60;
constexpr double links_y = 52;
constexpr double link_text_size = 20;
constexpr double link_spacing = 210; ///< Room for "Condiciones de uso" at the links' own size.
constexpr double link_width = 200;
// Half the width less 52: 786 / 2 - 52 = 341, which puts the button 52 inside the right edge.
constexpr Vec2 close_offset{box_size.x / 2 - 52, 0};
constexpr double close_lift = 40; ///< The button makes room for a dialog's lower edge.
constexpr Colour link_colour = rgb(0x3589A4);

// Both members are localisation keys, so a language can bring its own address as well as its own
// label.
struct NoticeLink {
    std::string_view label;
    std::string_view address;
};

constexpr NoticeLink links[] = {{"privacy_policy", "privacy_link"}, {"view_tos_text", "view_tos_link"}};

/// An English text in place of one that the language lacks.
std::string text_or(std::string_view key, std::string_view english)
{
    const std::string text = localizedString(key);
    // An underscore is taken as the mark of a bare key, such as data_collection_title. A
    // translation that contains one is therefore replaced by the English text.
    const bool missing =
        text.empty() || text == "String Not Found" || text.starts_with("<error") || text.find('_') != std::string::npos;
    return missing ? std::string(english) : text;
}

} // namespace

void gui_user_notice::on_create()
{
    image_alpha = 0;
    // closed starts as true, so this first open_or_close opens the box.
    event_after(Frames{1}, open_or_close);
}

void gui_user_notice::on_destroy()
{
    widgets.destroy();
}

void gui_user_notice::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return closed ? open() : close();
    case act: return run_action();
    case build_widgets: return build();
    }
}

void gui_user_notice::open()
{
    closed = false;
    tween(image_alpha).to(1).over(open_time);
    tween(image_scale_1).to(1).over(open_time).ease(Ease::out_back);
    event_after(open_time, build_widgets);
}

void gui_user_notice::close()
{
    // Set first, so that a build_widgets still to come makes no buttons on a shrinking box.
    closed = true;
    cancel_calls();
    tween(image_alpha).to(0).over(open_time);
    tween(image_scale_1).to(0).over(open_time).ease(Ease::in_back);
    widgets.dismiss();
    destroy_after(0.5s);
}

void gui_user_notice::build()
{
    // A second call while the buttons stand would double them.
    if (closed || !widgets.empty()) return;
    btn_confirm = widgets.add(create_welcome_button(position() + close_offset, depth - 1, {this, act},
                                                    {.action = close_for_good,
                                                     .sprite = spr::button_round,
                                                     .frame = tone::green,
                                                     .icon = spr::glyph_check,
                                                     .scale = 0.75}));
    // The links are placed at x 100 and 310; with a width limit of 200 and a spacing of 210, 10
    // stay free between them.
    double left = text_left;
    for (const NoticeLink& link : links) {
        const auto button = widgets.add(scp_create_text_only_button(left + 70, y + links_y, depth - 1,
                                                                    localizedString(link.label), {this, act},
                                                                    {.action = follow_link,
                                                                     .colour = link_colour,
                                                                     .max_width = link_width,
                                                                     .underline = true,
                                                                     .url = localizedString(link.address)}));
        button->text_size = link_text_size;
        left += link_spacing;
    }
}

void gui_user_notice::on_language_changed()
{
    // The links are labelled when they are made.
    if (closed || widgets.empty()) return;
    // build does nothing while widgets holds anything, so the old buttons go first. The title and
    // the body need no such step, as they are looked up at each draw.
    widgets.destroy();
    build();
}

void gui_user_notice::run_action()
{
    if (dialog_is_open() || exists<p_loading_gui>() || overlay_active() || closed) return;
    if (action_id == close_for_good) {
        // The choice is recorded before the box goes. Following a link leaves both the box and
        // this setting as they are.
        change_device_accounts([](DeviceAccounts& device) { device.show_user_notice = false; });
        return close();
    }
    if (action_id == follow_link && !url.empty()) open_web_address(url);
}

Rect gui_user_notice::box() const
{
    // Full size at any moment, whatever the scale has reached; covering_top tests the scale
    // itself.
    return Rect::centred(x, y, box_size.x, box_size.y);
}

std::optional<double> gui_user_notice::covering_top() const
{
    // The scale alone would not do: Ease::out_back carries it past 1 before it settles. The
    // product of the alphas also rules out a box that is hidden or still fading.
    if (closed || image_scale_1 < 1 || image_alpha * hidden_alpha < 1) return std::nullopt;
    return box().y;
}

void gui_user_notice::set_hidden(bool hidden)
{
    // closed is not touched, so a hidden box is still open and can be shown again. The buttons
    // change at once, while the box fades.
    tween(hidden_alpha).to(hidden ? 0 : 1).over(open_time);
    widgets.set_visible(!hidden);
}

void gui_user_notice::on_step()
{
    // Worked out afresh from y at each step, so the lift of 40 does not add up, and it ends with
    // the dialog.
    if (btn_confirm) btn_confirm->y = y + close_offset.y - (dialog_is_open() ? close_lift : 0);
}

void gui_user_notice::on_draw_interface()
{
    const double alpha = image_alpha * hidden_alpha;
    if (alpha <= 0) return;
    nine_slice_center(spr::welcome_speech_box, x, y, box_size.x * image_scale_1, box_size.y * image_scale_1,
                      {.alpha = alpha});
    // The lines do not scale with the box, so they wait until it is about 707 of its 786 wide, and
    // they vanish early when it shrinks.
    if (image_scale_1 < 0.9) return;
    const Placed faded({.alpha = alpha});
    draw_text(text_left, y + title_y, text_or("data_collection_title", "Data Collection Policy"),
              {.size = 26, .halign = HAlign::left, .max_width = 560});
    draw_text(text_left, y + body_y,
              text_or("data_collection_body", "We collect anonymous usage data to#improve user experience."),
              {.size = 19,
               .colour = colour::faded_ink,
               .halign = HAlign::left,
               .wrap_width = body_width,
               .max_height = body_height});
}

} // namespace wb
