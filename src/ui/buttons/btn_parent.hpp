#pragma once

#include "runtime/draw_text.hpp"
#include "runtime/object.hpp"

#include <string>
#include <vector>

namespace wb {

/// The parent of every button. It pops in, fidgets now and then, and a moment after a tap hands its `action_id` to
/// its target and runs the target's event, then its parent's.
class btn_parent : public Kind<btn_parent> {
public:
    enum Event { dismiss = 0, pulse = 3, wobble = 4, bob = 5, shake = 6, hop = 7, start_following = 8 };
    enum Alarm { dispatch = 0, unlock = 1, spawn = 11 };

    Target _target;
    int _target_event = 0;
    Target _parent;
    int _parent_event = 0;

    std::string text;
    Sprite icon;
    bool can_click = false;
    std::vector<Target> ignore_click_arr; ///< Taps are ignored while any of these exists.

protected:
    void on_create() override;
    void on_user_event(int event) override;
};

/// How a new button is wired and dressed. Name what differs, in this order.
struct ButtonOptions {
    int action = noone;
    std::string text;
    Callback parent;
    Sprite sprite;
    int frame = -1; ///< Below 0 keeps the type's own.
    Vec2 size;      ///< Nine-slices the sprite to this size.
    Sprite icon;
    double scale = 1;
};

Ref<btn_parent> createButtonTargeted(const Type& type, double x, double y, int layer, const Callback& target,
                                     const ButtonOptions& options);

/// Makes a button whose taps run `target`.
template <class Button = btn_parent>
Ref<Button> createButtonTargeted(double x, double y, int layer, const Callback& target,
                                 const ButtonOptions& options = {})
{
    return Ref<Button>(createButtonTargeted(type_of<Button>(), x, y, layer, target, options).id());
}

} // namespace wb
