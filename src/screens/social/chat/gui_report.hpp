#pragma once

#include "runtime/values.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>
#include <vector>

namespace wb {

class btn_checkbox;
class p_btn_text_box;

/// Reporting a player who was unkind: one of three reasons, or the learner's own words.
class gui_report : public Kind<gui_report, p_modal_gui> {
public:
    enum Event { open_or_close = 0, build_widgets = 1, ok_pressed = 3, close_silently = 4 };
    static constexpr int reasons_group = 1;

    UserId iUID = 0;       ///< Who reports; the learner unless the opener says otherwise.
    std::string report_ID; ///< Whom she reports.
    std::string reason;
    bool report_sent = false;
    bool no_message = false;

    std::vector<Ref<btn_checkbox>> reasons; ///< The three reasons and "other", in order.
    Ref<p_btn_text_box> box;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void send_report();
};

} // namespace wb
