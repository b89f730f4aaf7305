#pragma once

#include "data/localisation/localisation.hpp"
#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// The first-start choice: the logo over "new", which starts a guest at once, and "continue", which leads to the
/// sign-in panel.
class gui_add_profile : public Kind<gui_add_profile, p_window>, public LanguageListener {
public:
    enum Event { act = 1 };
    enum Action { start_as_guest = 0, sign_in = 1 };

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_closing() override;
    void on_draw_interface() override;
    void on_language_changed() override;

    void add_buttons();
    void label_buttons();
    void run_action();
    void start_new_learner();

    Ref<btn_parent> btn_new;
    Ref<btn_parent> btn_continue;
    DelayedCall hint;
};

} // namespace wb
