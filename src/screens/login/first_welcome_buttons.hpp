#pragma once

#include "ui/buttons/btn_parent.hpp"

// The buttons of the first town greeting and of the first-welcome panels.
namespace wb {

/// The greeting's "next", with a green ring and an arrow at its right.
class btn_ftw_next : public Kind<btn_ftw_next, btn_parent> {
protected:
    void on_create() override;
    void draw_content() const override;
};

/// The import panel's big sign-in button.
class btn_login_large : public Kind<btn_login_large, btn_parent> {
protected:
    void on_create() override;
};

/// The register panel's two buttons, each with an icon at its left.
class btn_register_account : public Kind<btn_register_account, btn_parent> {
protected:
    void on_create() override;
};

/// Yes, or no once `btn_yes` is cleared and event 1 has run.
class btn_yes_no : public Kind<btn_yes_no, btn_parent> {
public:
    enum Event { apply_choice = 1 };
    bool btn_yes = true;

protected:
    void on_create() override;
    void on_user_event(int event) override;
};

} // namespace wb
