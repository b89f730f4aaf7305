#pragma once

#include "town/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class obj_color_square2;

/// Paints one town object, from a free picker or from the palette. In another learner's town that is a prank.
class gui_color_slide : public Kind<gui_color_slide, p_modal_gui> {
public:
    enum Event { add_controls = 1, apply = 3, switch_mode = 4, swatch_tapped = 5, reset = 6 };

    Ref<p_building> info_object;
    Colour paint = colour::white; ///< The colour being chosen; pure white is unpainted.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_step() override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build_controls();
    void add_picker();
    void add_swatches();
    void change_mode();
    void apply_paint();

    bool follows_picker = false; ///< From a touch of the picker until a reset.
    Ref<obj_color_square2> cp;
    std::vector<Colour> palette;
};

/// One colour of the palette, which is its `action_id`.
class btn_game_gui_swatch : public Kind<btn_game_gui_swatch, btn_parent> {
public:
    Colour chip;

private:
    void on_create() override;
    void draw_content() const override;
};

} // namespace wb
