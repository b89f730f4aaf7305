#pragma once

#include "server/replies/inbox_replies.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_simple_rect;

/// Asks the learner to rate the game with one to five stars, or later. It tells the server, opens the link that the
/// server may send back, remembers the answer in the account so that the question does not come back too soon, and
/// deals three bronze cards when it closes. Offline it only says why it cannot ask.
class gui_rate_popup : public Kind<gui_rate_popup, p_modal_gui> {
public:
    enum Event { open_or_close = 0, add_button = 1, answer = 2 };
    enum Answer { no_thanks = 0, later = 1, loved_it = 2 };

    int rating = 0; ///< The stars drawn filled.
    bool rated = false;
    bool finish_loading = false; ///< Stars take taps once the button is there.
    bool cancel_rate = false;    ///< Opened offline: its close changes nothing and gives nothing.
    Ref<btn_simple_rect> btn_no;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_key_release(Key key) override;
    void on_step() override;
    void on_draw_interface() override;

    void add_later_button();
    void rate(int stars);
    void take_answer();
    void follow_link(const std::string& link);
    void close_unshown();

    std::string title;
    std::string body;
};

} // namespace wb
