/*
 * Fetches one announced event by the digits of its notification key and shows it in a modal
 * window, with a box for the next event when the detail names one. The path runs from on_create
 * through fetch and take_detail to take_picture, which opens the window once the deciding picture
 * request has answered; on_opened then schedules create_buttons. One alarm covers the wait from
 * the request to the opening. The flag shown separates the two ways out: toggle_window for an open
 * window, close_unshown for one that was not opened. Both rely on stat, which tell_status sends to
 * the server.
 */
#include "rewards/events/gui_event_popup.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "rewards/inbox/_ping.hpp"
#include "rewards/rewards.hpp"
#include "runtime/json.hpp"
#include "runtime/time.hpp"
#include "server/http/requests.hpp"
#include "server/http/web_pictures.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/buttons/links.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {
namespace {

// Round the popup's centre. With a next event the panel grows to hold it in a box of its own, below the current one.
// Every button stands inside the panel, and the next event's link inside its box, clear of the edges.
constexpr Rect panel_single = Rect::centred(0, 0, 820, 500);
constexpr Rect panel_double = Rect::centred(0, 20, 820, 640);
constexpr Rect current_single = Rect::centred(0, -10, 740, 300);
// The current picture just fits here: 200 high and centred 20 below the middle of this area, at
// -120, it reaches from -220 to -20, the area's bottom edge. A larger
// current_picture_height_double would run over it.
constexpr Rect current_double = Rect::centred(0, -140, 740, 240);
// Spans 25 to 265 downwards, which leaves 75 above the bottom of panel_double at 340 for the tick
// box, centred at 300.
constexpr Rect next_area = Rect::centred(0, 145, 740, 240);
constexpr double title_width = 540; ///< Clear of the close button in the corner.
constexpr double body_width = 365;
constexpr double picture_box = 256;
constexpr double current_picture_height_double = 200;
constexpr double next_picture_height = 128;
constexpr double title1_max_w = 316;
constexpr Vec2 close_inset{60, 60};      ///< From the panel's upper right corner.
constexpr double visit_drop = 20;        ///< The current event's Visit, above the bottom of its part.
constexpr Vec2 next_link_inset{120, 44}; ///< The centre of the next event's Visit, from its box's lower right corner.
constexpr double next_text_room = 90;    ///< Under the next event's text, for its Visit.
constexpr double tick_rise = 40;         ///< The tick box, above the panel's bottom.

// The opener calls show() after the instance is created, so the request waits these frames for
// m_id to be filled in.
constexpr Seconds fetch_wait = Frames{3};
// One limit for the detail and for the picture that opens the window, taken together.
constexpr Seconds fetch_time_out = 7s;
constexpr Seconds buttons_delay = 0.7s;
constexpr Seconds unshown_life = 0.6s;
constexpr std::size_t body_line = 36;

// Gives an empty string for an absent key. A string comes back without its quotes, another kind of
// value as its JSON text, so 5 gives "5" and null gives "null".
std::string text_of(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// Removes one occurrence at most, the first, and gives the text back unchanged when there is none.
std::string without_first(std::string text, std::string_view part)
{
    if (const std::size_t at = text.find(part); at != std::string::npos) text.erase(at, part.size());
    return text;
}

EventMessage read_event(const Json& object, UserId player)
{
    EventMessage message;
    message.t_title = text_of(object, "Title_Text");
    message.t_body =
        scp_split_at_nearest_char(without_first(without_first(text_of(object, "Body_Text"), "\r"), "#"), body_line, 6);
    std::string link = without_first(url_decode(text_of(object, "Link_Text")), "http://");
    // The 9 below is the length of "<user_id>". For player 42, "?u=<user_id>" becomes "?u=42"; a
    // link without the mark stays as it is.
    if (const std::size_t at = link.find("<user_id>"); at != std::string::npos)
        link.replace(at, 9, std::to_string(player));
    message.t_link = link;
    message.t_image_link = url_decode(text_of(object, "Image_Link"));
    return message;
}

// An absent key, null and an empty object all count as no next event. True also promises that the
// key exists, which take_detail needs before it indexes the const detail.
bool names_next_event(const Json& detail)
{
    const auto next = detail.find("next_event");
    return next != detail.end() && next->is_object() && !next->empty();
}

/// Wider than the box, a picture shrinks to it; narrower, it is drawn smaller still, so that small pictures stay small.
double fitted(double size, double box)
{
    // A size of 0 would give a scale of 0, hence the 1. In a box of 256, a size of 512 gets 0.5
    // and fills the box, while 128 also gets 0.5 and is drawn at 64.
    if (size <= 0) return 1;
    return size > box ? box / size : size / box;
}

} // namespace

void gui_event_popup::show(std::string key)
{
    event_tag = std::move(key);
    m_id.clear();
    // Keeps the digits alone, so "newevent123" gives "123". The sign is taken as unsigned because
    // std::isdigit is undefined for negative values.
    std::ranges::copy_if(event_tag, std::back_inserter(m_id), [](unsigned char sign) { return std::isdigit(sign); });
}

void gui_event_popup::on_create()
{
    Super::on_create();
    p_id = the<_player>().iUID;
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    after(fetch_wait, [this] { fetch(); });
}

void gui_event_popup::on_destroy()
{
    restore_context_row();
    Super::on_destroy();
}

void gui_event_popup::on_user_event(int event)
{
    switch (event) {
    // The close button, the back key and the notice of give_up all arrive here; shown decides
    // whether there is a window to close.
    case open_or_close: return shown ? toggle_window() : close_unshown();
    case add_buttons: return create_buttons();
    case send_status: return tell_status();
    case tick: return toggle_tick();
    }
}

void gui_event_popup::on_alarm(int number)
{
    if (number != time_out) return;
    // Only a message that the server did not know or failed on joins the poll's skip list. A slow
    // answer or picture ends in the same notice but leaves the message to be read by later polls.
    if (message_failed && exists<_ping>()) {
        std::vector<std::string>& failed = the<_ping>().error_message_id;
        if (std::ranges::find(failed, m_id) == failed.end()) failed.push_back(m_id);
    }
    Analytics_SendEvent("error_gui_event_popup_failed_event");
    give_up("error_short", "event_error");
}

void gui_event_popup::fetch()
{
    if (!is_online()) {
        raise_notification(event_tag);
        return give_up("no_net", "event_error");
    }
    const auto take_answer = [this](const std::optional<MessageDetailAnswer>& answer) { take_detail(answer); };
    scp_http_request(on_answer<MessageDetailAnswer>(self(), take_answer), "getMessageDetail.php",
                     {{"id", std::to_string(p_id)}, {"message_id", m_id}, {"lang", global().lang}});
    alarm[time_out] = frames_in(fetch_time_out);
    scp_create_loading_gui();
}

// Stops the alarm first, so that it cannot raise a second notice while this one is up.
// Acknowledging the notice sends open_or_close, which leads to close_unshown as long as the window
// has not opened.
void gui_event_popup::give_up(std::string_view title, std::string_view body)
{
    alarm[time_out] = alarm_off;
    scp_destroy_loading_gui();
    scpGetUserConfirm({.owner = this,
                       .title = std::string(title),
                       .body = std::string(body),
                       .on_yes = [this] { user_event(open_or_close); },
                       .isAcknowledge = true});
}

void gui_event_popup::close_unshown()
{
    // A second request to close does nothing, so the status is sent once. The tick box does not
    // exist yet, so stat is still offer_again and the server hears 1.
    if (std::exchange(closing_unshown, true)) return;
    tell_status();
    destroy_after(unshown_life);
}

/// A message that the server does not know is given up at once, one that it failed on when the wait is over, and the
/// inbox skips either from then on; a detail that did not come is given up when the wait is over.
void gui_event_popup::take_detail(const std::optional<MessageDetailAnswer>& answer)
{
    if (!answer) return;
    if (!answer->known || answer->server_failed) {
        message_failed = true;
        // Set to 1, the alarm goes off almost at once, and on_alarm handles this case together
        // with the time-out.
        if (!answer->known) alarm[time_out] = 1;
        return;
    }
    const Json detail = parse_json(answer->s_detail);
    if (!detail.is_object()) {
        scp_destroy_loading_gui();
        alarm[time_out] = alarm_off;
        return close_unshown();
    }
    current = read_event(detail, p_id);
    const bool is_over = text_of(detail, "Status") == "post";
    // The key is built as in _ping::show_event_states, which does not raise a key marked "read":
    // status "post" with id 12 marks "eventend12". The mark lasts until the poll clears event_map.
    if (exists<_ping>()) the<_ping>().event_map[(is_over ? "eventend" : "newevent") + m_id] = "read";

    // Has to be settled before either picture is asked for, since take_picture reads it to choose
    // the height box and to decide which picture opens the window.
    b_next_event = names_next_event(detail);
    if (b_next_event) {
        next = read_event(detail["next_event"], p_id);
        next_header = localizedString("next_event");
        fetch_web_picture(this, next.t_image_link, [this](Sprite picture) { take_picture(true, std::move(picture)); });
    }
    fetch_web_picture(this, current.t_image_link, [this](Sprite picture) { take_picture(false, std::move(picture)); });
}

void gui_event_popup::take_picture(bool is_next, Sprite picture)
{
    EventMessage& message = is_next ? next : current;
    if (picture) {
        const double height_box =
            is_next ? next_picture_height : (b_next_event ? current_picture_height_double : picture_box);
        message.picture_scale = {fitted(picture.width, picture_box), fitted(picture.height, height_box)};
        message.spr_event = std::move(picture);
    }
    // With a next event its picture opens the window, otherwise the current one does. An empty
    // picture counts too, so a failed download does not hold the window back; a current picture
    // that comes later simply replaces the icon.
    if (is_next == b_next_event) open_when_ready(is_next);
}

void gui_event_popup::open_when_ready(bool /*is_next*/)
{
    if (shown) return;
    // Set before open_window, because drawing and closing both depend on it. The alarm stops here
    // as well, or give_up would put its notice over the open window.
    shown = true;
    alarm[time_out] = alarm_off;
    scp_destroy_loading_gui();
    open_window();
}

void gui_event_popup::on_opened()
{
    fxPlay(snd::open);
    Analytics_SendEvent("NewEventPopUpOpen");
    event_after(buttons_delay, add_buttons);
}

void gui_event_popup::on_key_release(Key key)
{
    // As its close button, once that is there.
    if (key == Key::back && shown && !widgets.empty() && takes_back_key(*this)) user_event(open_or_close);
}

void gui_event_popup::create_buttons()
{
    // The event comes with a delay, and the window may have closed in the meantime.
    if (closed) return;
    const Rect panel = b_next_event ? panel_double : panel_single;
    widgets.add(createButtonTargeted<btn_gui_no>(x + panel.right() - close_inset.x, y + panel.y + close_inset.y,
                                                 elements_layer(), {this, open_or_close}, {}));
    const Rect own = b_next_event ? current_double : current_single;
    widgets.add(createButtonLink<btn_link_custom_spr>(x + 190, y + own.bottom() - visit_drop, elements_layer(),
                                                      current.t_link, true, {.text = localizedString("button_visit")}));
    if (b_next_event)
        widgets.add(createButtonLink(x + next_area.right() - next_link_inset.x,
                                     y + next_area.bottom() - next_link_inset.y, elements_layer(), next.t_link, false,
                                     {.text = localizedString("button_visit")}));
    const Ref<btn_never_show> box = widgets.add(createButtonTargeted<btn_never_show>(
        x + panel.x + 150, y + panel.bottom() - tick_rise, elements_layer(), {this, tick}, {}));
    box->label = localizedString("no_show_again");
    // It starts ticked: a message once seen is offered no more unless the learner asks for it.
    box->state = true;
    // Brings stat in line with the ticked box, from offer_again to offer_no_more. tick_init keeps
    // this first call out of the analytics, as it is not the learner's own tick.
    toggle_tick();
}

// The layout rectangles are relative to the popup's centre; adding x and y turns them into
// interface coordinates.
Rect gui_event_popup::panel_box() const
{
    const Rect panel = b_next_event ? panel_double : panel_single;
    return {x + panel.x, y + panel.y, panel.width, panel.height};
}

Rect gui_event_popup::next_box() const
{
    return b_next_event ? Rect{x + next_area.x, y + next_area.y, next_area.width, next_area.height} : Rect{};
}

void gui_event_popup::toggle_tick()
{
    if (stat == offer_again) {
        stat = offer_no_more;
        if (!tick_init) Analytics_SendEvent("NotifNewEventTickDonottNotify");
    } else {
        stat = offer_again;
        Analytics_SendEvent("NotifNewEventUntickDonottNotify");
    }
    tick_init = false;
}

// Sends stat as a number, "1" to offer the event again and "2" to stop. The reply is not used,
// hence the empty handler.
void gui_event_popup::tell_status() const
{
    scp_http_request({}, "setMessageStatus.php",
                     {{"id", std::to_string(p_id)}, {"message_id", m_id}, {"status", std::to_string(stat)}});
}

void gui_event_popup::on_closing()
{
    Analytics_SendEvent("NotifNewEventOK");
    tell_status();
}

void gui_event_popup::draw_event(const EventMessage& message, Rect area, double picture_height, double text_top,
                                 double text_room) const
{
    // The picture box starts 10 inside the area and ends at 266, and the text starts at 296, which
    // leaves a gap of 30.
    const Vec2 picture_at{area.x + picture_box / 2 + 10, area.y + area.height / 2 + 20};
    if (message.spr_event) {
        draw_sprite(message.spr_event, picture_at.x, picture_at.y,
                    {.xscale = message.picture_scale.x * openness, .yscale = message.picture_scale.y * openness});
    } else {
        draw_sprite(spr::icon_hint, picture_at.x, picture_at.y, {.scale = picture_height / 256 * openness});
    }
    // What is left between the title and the link: for the next event 240 - 84 - 90 gives 66, for
    // a single current one 300 - 60 - 60 gives 180.
    const Rect text{area.x + picture_box + 40, area.y + text_top, body_width, area.height - text_top - text_room};
    draw_paragraph(text, message.t_body,
                   {.font = Font::reading, .size = 21, .halign = HAlign::left, .valign = VAlign::top});
}

void gui_event_popup::on_draw_interface()
{
    if (!shown) return;
    draw_backdrop();
    // From here on positions are relative to the popup's centre, so the layout rectangles are used
    // without adding x and y.
    const Placed local(placement());
    const Rect panel = b_next_event ? panel_double : panel_single;
    draw_sunray({panel.x + 60, panel.y + 50}, 0.4, 0.8);
    draw_titled_panel(panel, localizedString("current_event"), tone::purple);
    draw_sprite(spr::icon_hint, panel.x + 60, panel.y + 50, {.scale = 0.55});

    const Rect own = b_next_event ? current_double : current_single;
    draw_label({own.x, own.y, own.width, 50}, current.t_title, {.size = 36, .max_width = title_width});
    draw_event(current, own, b_next_event ? current_picture_height_double : picture_box, 60, 60);
    if (!b_next_event) return;

    draw_nine_slice(spr::panel, next_area, {.scale = 0.5, .tint = colour::sand});
    draw_label({next_area.x, next_area.y + 4, next_area.width, 34}, next_header,
               {.size = 26, .colour = colour::faded_ink});
    const double title_size = 30;
    draw_label({next_area.x + picture_box + 40, next_area.y + 36, title1_max_w, 40}, next.t_title,
               {.size = title_size, .halign = HAlign::left, .max_width = title1_max_w});
    draw_event(next, next_area, next_picture_height, 84, next_text_room);
}

void open_event_message(const std::string& key)
{
    const auto popup =
        create_instance_only_one<gui_event_popup>(screen_centre.x, screen_centre.y, layer_reward_gui_elements);
    popup->show(key);
}

} // namespace wb
