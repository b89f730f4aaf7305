#pragma once

#include "ui/dialogs/confirm_request.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_guiback.hpp"

namespace wb {

/// A yes-or-no question under a ribbon, with which the intro tutorial offers itself. It is opened through
/// scpGetUserConfirm like the ordinary confirm dialog. The caller hears the answer first, then the dialog closes.
class p_gui_ribbon_confirm : public Kind<p_gui_ribbon_confirm, p_guiback>, public ConfirmRequest {
public:
    enum Event {
        answered_no = 1,
        answered_yes = 2,
        close_unanswered = 3,
        build_buttons = 5,
        yes_chosen = 20, ///< Runs `on_yes`.
        no_chosen = 21,  ///< Runs `on_no`.
    };

    double x_offset = 0; ///< Shifts the body sideways.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void add_buttons();
    void report_and_close(std::string_view analytics_event);
    void dismiss();
    void draw_panel() const;
    void draw_ribbon(Rect area) const;

    DelayedCall buttons_due;
    Ref<btn_parent> btn_yes;
    Ref<btn_parent> btn_no;
};

} // namespace wb
