#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Asks a learner in her town to link her account with Facebook, for three stars. Connect hands the link to the
/// Facebook controller and closes; the prompt does not wait for its outcome.
class gui_link_facebook : public Kind<gui_link_facebook, p_modal_gui> {
public:
    enum Event { open_or_close = 0, connect = 3, sign_up = 12, skip = 13, close = 14 };

    /// Where the three stars stand on the screen, as they move with the prompt.
    Rect stars_area() const;

private:
    void on_create() override;
    void on_back() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void link_now();
    void sign_up_by_email();
    void leave(std::string_view analytics_event);
};

} // namespace wb
