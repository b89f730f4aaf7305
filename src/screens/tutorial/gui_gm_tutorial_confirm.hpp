#pragma once

#include "runtime/object.hpp"
#include "ui/panels/widgets.hpp"

namespace wb {

/// Asks a new mayor whether to play the gameplay tutorial. Who declines goes straight to the minigames.
class gui_gm_tutorial_confirm : public Kind<gui_gm_tutorial_confirm> {
public:
    enum Event { answer = 2 };
    enum Action { yes = 0, no = 1 };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void add_buttons();
    void animate(double goal);
    void leave();

    bool is_answered = false;
    bool start_tutorial = false;
    Widgets widgets;
};

} // namespace wb
