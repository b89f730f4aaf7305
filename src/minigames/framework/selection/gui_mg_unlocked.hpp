#pragma once

#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Announces a game that has just been unlocked, and offers to play it at once.
class gui_mg_unlocked : public Kind<gui_mg_unlocked, p_modal_gui> {
public:
    enum Event { open_or_close = 0, prepare = 1, build_buttons = 2, action = 3 };
    enum Action { finish = 0, play = 1 };

    int mg_index = 0;
    Ref<btn_parent> btn_finish;
    Ref<btn_parent> btn_play;

private:
    void on_create() override;
    void on_back() override;
    void on_user_event(int event) override;
    void on_closing() override;
    void on_draw_interface() override;

    void load_game();
    void add_buttons();
    void do_action();

    std::string game_name;
    Sprite game_icon;
    Sprite game_shot;
    double pictures_alpha = 0;
    double ribbon_growth = 0;
};

} // namespace wb
