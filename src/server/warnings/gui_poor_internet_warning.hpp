#pragma once

#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {

/// The confirm dialog that comes before an action which needs a good connection, while the connection is slow:
/// `scpGetUserConfirm<gui_poor_internet_warning>({.title = "alert", .body = "poor_connection_try", ...})`.
class gui_poor_internet_warning : public Kind<gui_poor_internet_warning, p_gui_user_confirm> {
private:
    void add_buttons() override;
    void draw_content() const override;
};

/// Its "don't show again" box, which stops these warnings for the rest of the run.
NeverShowAgain never_show_latency_warning();

} // namespace wb
