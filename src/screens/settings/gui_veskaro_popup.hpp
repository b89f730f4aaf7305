#pragma once

#include "server/replies/inbox_replies.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>

namespace wb {

class btn_parent;

/// The two exchanges with the observers' server that show an answer: adding an observer by the code that the
/// portal typed, and an observer's answer to a request, opened from its notification. A refused link is told.
class gui_veskaro_popup : public Kind<gui_veskaro_popup, p_modal_gui> {
public:
    enum Event { open_or_close = 0, run_state = 1, confirm_add = 5 };
    enum State : int { check_code = 0, not_found = 1, answer = 2, pending = 3, monitoring = 4, error = 5 };
    enum Awaited { awaits_check = 0, awaits_link = 1, awaits_answer = 2 };

    State ui_state = check_code; ///< Set by the creator before the first step.
    std::string observer_code;
    std::string message_id;
    int http_callback = awaits_check;
    std::string observer_name; ///< As the server named the owner of the code, or as her answer did.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_closing() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void start();
    void take_check(const ObserverCodeAnswer& answer);
    void take_link(const std::optional<ObserverCodeAnswer>& answer);
    void take_answer(const std::string& s_detail);
    void link_observer();
    void show_error(std::string_view key);
    void add_ok_button();
    void give_up();

    std::string message; ///< What states 2 to 5 say.
    Ref<btn_parent> btn_confirm;
    Ref<btn_parent> btn_close;
    DelayedCall time_out;
    std::int64_t dialog_seen = -2;
};

} // namespace wb
