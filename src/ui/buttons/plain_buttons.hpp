#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The plain labelled button of dialogs and tabs. A screen can keep it locked through the next automatic unlock.
class btn_simple_rect : public Kind<btn_simple_rect, btn_parent> {
public:
    enum Event { unlock_now = 9 };
    enum Alarm { forced_unlock = 2 };

    bool delayed_click_enable = true; ///< False skips the next automatic unlock.
    bool settings_menu_btn = false;

protected:
    void on_user_event(int event) override;
    void on_alarm(int number) override;
};

/// A small button of the three-button dialogs. Dismissed, it goes at once.
class btn_person_rect_small : public Kind<btn_person_rect_small, btn_parent> {
protected:
    void on_create() override;
    void on_user_event(int event) override;
};

/// The button of the account screens. It keeps still.
class btn_login_rect : public Kind<btn_login_rect, btn_parent> {
protected:
    void on_create() override;
    void on_release() override;
};

/// The button of options and of the word review.
class btn_ribbon_rect : public Kind<btn_ribbon_rect, btn_parent> {
protected:
    void on_create() override;
    void on_dispatch() override;
};

/// A button of any size, given to the factory as `.size`.
class btn_custom_sprite : public Kind<btn_custom_sprite, btn_parent> {
public:
    bool iconCenter = false; ///< The icon sits in the middle, over no label.

protected:
    void draw_content() const override;
};

/// One of a set of choices, which all leave once one is taken.
class btn_simple_ribbon : public Kind<btn_simple_ribbon, btn_parent> {
public:
    bool auto_dismiss = true;

protected:
    void on_create() override;
    void on_dispatch() override;
};

} // namespace wb
