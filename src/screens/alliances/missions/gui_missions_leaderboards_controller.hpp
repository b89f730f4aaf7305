#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_parent;
class gui_mission_leaderboards;
class gui_missions;

/// The missions window: a full screen with a close button and its tabs, the missions and, for a learner in an
/// alliance, the leaderboards. The gift box opens it on its rewards.
class gui_missions_leaderboards_controller : public Kind<gui_missions_leaderboards_controller, p_modal_gui> {
public:
    enum Event { open_or_close = 0, switch_tab = 1 };
    enum Tab { missions_tab = 0, leaderboards_tab = 1 };

    int action = -1;
    bool force_rewards_screen = false;
    Ref<gui_missions> body;
    Ref<gui_mission_leaderboards> leaderboards;
    Ref<btn_parent> btn_missions;
    Ref<btn_parent> btn_leaderboards; ///< Empty for a learner in no alliance.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_back() override;
    void on_draw_interface() override;

    void show_tab(int tab);

    std::vector<Ref<btn_parent>> tab_buttons;
    Ref<btn_parent> btn_close;
    bool open_first = true;
};

} // namespace wb
