#pragma once

#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// The hidden page for whoever looks after the device: the bulk upload, the device group, two switches and the reset
/// of the downloaded content.
class gui_admin_page : public Kind<gui_admin_page, p_window> {
public:
    enum Event { act = 3, switch_bulk_upload = 5 };
    enum Action { switch_password_lock = 2, ask_to_reset = 3 };

    bool processing = false; ///< One of its panels is at work; the page then stays open and does nothing else.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void run_action();
    void download_again() const;
    void toggle_bulk_upload();
    void show_switches();

    bool is_password_lock = false;
    bool do_bulk_upload = false;
    Ref<btn_parent> bulk_switch;
    Ref<btn_parent> password_switch;
    Ref<> upload_ui;
    Ref<> group_ui;
};

} // namespace wb
