#pragma once

#include "runtime/sprite.hpp"
#include "runtime/values.hpp"
#include "server/replies/inbox_replies.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>

namespace wb {

/// What the server says of one event: its title, text, link and picture.
struct EventMessage {
    std::string t_title;
    std::string t_body;
    std::string t_link; ///< Without its "http://".
    std::string t_image_link;
    Sprite spr_event; ///< Empty until it has come, and when it cannot.
    Vec2 picture_scale{1, 1};
};

/// Shows an event that the server announces in the inbox, with the next one when it names one, and a link to visit.
/// It fetches the message, marks its notification read for the poll, and tells the server whether to offer it again:
/// its tick box starts ticked, for "no".
class gui_event_popup : public Kind<gui_event_popup, p_modal_gui> {
public:
    enum Event { open_or_close = 0, add_buttons = 1, send_status = 2, tick = 3 };
    enum Alarm { time_out = 0 };
    enum Status { offer_again = 1, offer_no_more = 2 };

    std::string event_tag; ///< The notification key, "newevent" or "eventend" and the message id.
    std::string m_id;
    UserId p_id = 0;
    int stat = offer_again;
    bool tick_init = true;
    bool b_next_event = false;
    EventMessage current;
    EventMessage next;

    /// For the opener: the notification key, from which the message id follows.
    void show(std::string key);

    /// Where the panel stands, and the next event's box within it (empty without one), in interface coordinates.
    Rect panel_box() const;
    Rect next_box() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_opened() override;
    void on_closing() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void fetch();
    void take_detail(const std::optional<MessageDetailAnswer>& answer);
    void take_picture(bool is_next, Sprite picture);
    void open_when_ready(bool is_next);
    void create_buttons();
    void toggle_tick();
    void tell_status() const;
    void give_up(std::string_view title, std::string_view body);
    void close_unshown();
    void draw_event(const EventMessage& message, Rect area, double picture_height, double text_top,
                    double text_room) const;

    bool shown = false;
    bool message_failed = false; ///< The server does not know the message, or failed on it.
    bool closing_unshown = false;
    std::string next_header;
};

} // namespace wb
