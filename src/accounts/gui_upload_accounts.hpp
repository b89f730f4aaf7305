#pragma once

#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// The administration page's panel that starts, shows and pauses the bulk upload of the accounts played offline.
class gui_upload_accounts : public Kind<gui_upload_accounts, p_window> {
public:
    enum Event { build_widgets = 1, act = 3, start_over = 4 };
    enum Action { upload = 0, pause_or_resume = 1, back = 2 };
    enum class State { ready = 0, uploading = 1, done = 2, nothing_waiting = 3 };

    State ui_state = State::ready;
    int current_total_acc = 0;
    int acc_uploaded = 0;

    void enter(State next);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void build();
    void run_action();
    void ask_to_upload();
    void toggle_pause();
    void stop_and_recount();
    std::string new_acc_txt() const;

    Ref<btn_parent> pause_button;
    DelayedCall upload_start;
};

} // namespace wb
