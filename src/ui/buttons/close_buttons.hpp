#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// Whether a friend's challenge is open: it holds the side panels' close buttons, and a game's quit asks of the
/// challenge rather than of the game. The challenge defines it.
bool challenge_window_open();

/// The red close button of a window.
class btn_game_gui_close : public Kind<btn_game_gui_close, btn_parent> {
protected:
    void on_create() override;
    void on_press() override;
};

/// The close button of a side panel: it closes its `_parent`, a p_window, while that is open.
class btn_settings_close : public Kind<btn_settings_close, btn_parent> {
public:
    enum Event { record_offset = 2 };

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_dispatch() override;
};

/// The quit button of a minigame. It asks first; yes runs its target's event, no its parent's.
class btn_gui_confirm_no : public Kind<btn_gui_confirm_no, btn_parent> {
public:
    enum Event { confirmed = 1, declined = 2 };

    bool skip_confirm = false;

    // What the analytics hear of a game that is left early.
    int game_mode = 0;
    std::string message;
    int round_count = 0;
    int total_pep = 0;   ///< Friends made in a conversation game.
    Seconds game_time{}; ///< The uptime at which the game opened; the button's own creation unless set.

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_tapped() override;
    void on_dispatch() override;

private:
    void quit();
    void report_early_exit() const;
};

/// The buttons of a town panel: a tap on one dismisses them all, and the panel's close button, the one with the same
/// target, goes with them.
class p_btn_game_gui : public Kind<p_btn_game_gui, btn_parent> {
protected:
    void on_dispatch() override;
    void on_destroy() override;
};

} // namespace wb
