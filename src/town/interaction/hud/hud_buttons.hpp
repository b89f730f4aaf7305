#pragma once

#include "town/interaction/hud/gift_count.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// Whether a window, a minigame, a slide under the pointer or a town mode keeps taps from the heads-up display.
bool is_hud_blocked();

/// A round button at the top right. It shows with the player panel, and a tap runs its context action.
class p_hud_button : public Kind<p_hud_button, btn_parent> {
public:
    enum Event { enable_soon = 9 };

    bool override_visible = false; ///< Somebody else sets `visible`.
    bool should_hide = false;      ///< It needs the server, and the game is offline.
    bool _disabled = false;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_press() override;
    void on_enter() override;
    void on_dispatch() override;

    virtual bool is_offered() const;
};

class btn_open_settings : public Kind<btn_open_settings, p_hud_button> {
    void on_create() override;
    void on_press() override;
};

/// Opens the mission rewards. Its badge counts the rewards and gifts that wait.
class btn_giftbox : public Kind<btn_giftbox, p_hud_button>, public GiftCount {
public:
    int n_gift = 0;

private:
    void on_create() override;
    void draw_content() const override;
};

/// Has the buff bar open the weekly challenge.
class btn_event_calendar : public Kind<btn_event_calendar, p_hud_button> {
    void on_create() override;
    void on_dispatch() override;
    bool is_offered() const override;
};

} // namespace wb
