#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The wide button of the settings and account screens. It can be tapped as soon as it is there.
class btn_setting_element : public Kind<btn_setting_element, btn_parent> {
public:
    enum class IconAlignment { beside_text = 0, centred = 1, right_end = 2 };

    IconAlignment icon_alignment = IconAlignment::beside_text;
    bool disabled = false; ///< Half transparent, and dead.

protected:
    void on_create() override;
    void on_spawn() override;
    void on_step() override;
    void on_release() override;
    void draw_content() const override;
};

/// A radio button with its label to the right. Its screen marks the chosen one with frame 1.
class btn_circle_with_text : public Kind<btn_circle_with_text, btn_parent> {
public:
    bool click_the_text = false;    ///< The label takes taps too.
    double click_text_expand = 180; ///< How far to the right of the circle's centre the label may reach.

    Rect bounds() const override;

protected:
    void on_create() override;
    void draw_content() const override;
};

/// Inherited by the target of tab buttons.
struct TabbedScreen {
    int load_tab = 0;
    bool is_switching_tab = false; ///< The screen sets this when it takes the request.
};

/// A tab. The selected one swells and shines; the others are grey.
class btn_gui_ctab : public Kind<btn_gui_ctab, btn_parent> {
public:
    enum Event { refresh = 1 };

    int tab_num = 0;
    bool state = false; ///< Selected.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_dispatch() override;

    void show_state();
};

} // namespace wb
