#pragma once

#include "ui/buttons/btn_parent.hpp"

// While fingers place buildings and roads, a stick pans the town and a slider zooms it.
namespace wb {

/// For a menu that opens: takes the fingers from the camera and shows the controls. False when they were there
/// already; a menu that got true calls remove_virtual_controls when it closes.
bool show_virtual_controls();
void remove_virtual_controls();
/// For the whole stay in the town, on a device whose fingers cannot pan.
void scp_vjoy_spawn_despawn(bool show, bool spawn);
/// Whether the stick is held or lies under the pointer, so that a tap is not meant for the town.
bool is_stick_in_use();

/// The stick. It pans the camera along the axis on which it is pushed further.
class _vjoy : public Kind<_vjoy> {
public:
    bool moving = false; ///< A finger holds it.

private:
    void on_create() override;
    void on_step() override;
    void on_draw_interface() override;

    void follow_finger();

    int finger = 0;
    Vec2 tilt; ///< Within the unit circle.
};

/// The slider's knob.
class btn_zoom_slide : public Kind<btn_zoom_slide, btn_parent> {
public:
    bool is_active = false; ///< It is being dragged.

private:
    void on_create() override;
    void on_press() override;
    void on_global_release() override;
};

/// The slider: closest at the top, the whole town at the bottom.
class obj_zoom_slide : public Kind<obj_zoom_slide> {
private:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_draw_interface() override;

    Ref<btn_zoom_slide> slide;
};

} // namespace wb
