#pragma once

#include "runtime/object.hpp"

#include <string>

namespace wb {

/// The tapping hand that shows what to tap next. Its fingertip is its position; its creator destroys it.
class obj_hand_animation : public Kind<obj_hand_animation> {
public:
    double rotat = 0;

private:
    void on_create() override;
    void on_draw_interface() override;
};

/// Dims the whole screen behind a window, and fades with it.
class obj_ui_black : public Kind<obj_ui_black> {
public:
    Ref<> parent;
    double transparency = 0.65;
    double image_alpha_default = 1; ///< Stands in for a parent's alpha.
    Colour color = colour::ink;

private:
    void on_draw_interface() override;
};

/// An overlay just behind `owner` that follows its alpha. The owner destroys it.
Ref<obj_ui_black> dim_behind(Object& owner);

/// A banner with a heading and a line of text that shows for a moment. Several take turns.
class objUnlocked : public Kind<objUnlocked> {
public:
    std::string what;
    std::string text;

private:
    void on_create() override;
    void on_step() override;
    void on_draw_interface() override;

    bool has_turn = false;
};

/// Shows such a banner at a point of the interface view.
void popupInfo(double x, double y, std::string what, std::string text);

} // namespace wb
