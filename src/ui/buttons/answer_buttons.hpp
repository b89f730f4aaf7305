#pragma once

#include "ui/buttons/btn_parent.hpp"

// Yes, no and next. Each is round with its sign, or wide when it is given a label.

namespace wb {

/// After its tap it leaves, and takes every btn_gui_no along.
class btn_gui_yes : public Kind<btn_gui_yes, btn_parent> {
public:
    bool auto_dismiss = true;

protected:
    void on_create() override;
    void on_dispatch() override;
};

/// After its tap it leaves, and takes every btn_gui_yes along. Also the red close button of some windows.
class btn_gui_no : public Kind<btn_gui_no, btn_parent> {
protected:
    void on_create() override;
    void on_dispatch() override;
};

/// Keeps still, and stays after its tap.
class btn_gui_yes_nodismiss : public Kind<btn_gui_yes_nodismiss, btn_parent> {
protected:
    void on_create() override;
};

/// Keeps still, and leaves alone after its tap.
class btn_gui_no_nodismiss : public Kind<btn_gui_no_nodismiss, btn_parent> {
protected:
    void on_create() override;
    void on_dispatch() override;
};

/// A yes button with a back arrow.
class btn_confirm_back : public Kind<btn_confirm_back, btn_parent> {
protected:
    void on_create() override;
    void on_dispatch() override;
};

/// The "finish" button of the result screens.
class btn_gui_yes_text : public Kind<btn_gui_yes_text, btn_parent> {
public:
    bool auto_dismiss = true;

protected:
    void on_create() override;
    void on_dispatch() override;
};

/// A round yes button with its label above it.
class gui_yes_text_top : public Kind<gui_yes_text_top, btn_parent> {
protected:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// "Next" and "play again". After its tap it leaves, and takes every btn_gui_no along.
class btn_gui_next : public Kind<btn_gui_next, btn_parent> {
public:
    bool is_play_again_btn = false;

protected:
    void on_create() override;
    void on_tapped() override;
    void on_dispatch() override;
};

/// A "next" button that stays, and rests for a moment and a half after each tap.
class btn_gui_next_nodismiss : public Kind<btn_gui_next_nodismiss, btn_parent> {
public:
    bool clickable = true;

protected:
    void on_create() override;
    void on_release() override;
    void on_tapped() override;
};

} // namespace wb
