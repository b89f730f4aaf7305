/*
 * Takes away or hides the instances that a screen holds.
 */
#include "ui/panels/widgets.hpp"

#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

void Widgets::dismiss()
{
    // The list is emptied before the loop, so a second dismiss finds nothing to close twice, and a
    // widget added by a handler meanwhile stays in the list.
    for (const Ref<> widget : std::exchange(held, {})) {
        if (widget.as<btn_parent>())
            widget->user_event(btn_parent::dismiss);
        else if (const auto window = widget.as<p_window>(); window && !window->closed)
            window->user_event(p_window::open_or_close);
        else
            destroy_instance(widget);
    }
}

void Widgets::destroy()
{
    for (const Ref<> widget : std::exchange(held, {})) destroy_instance(widget);
}

void Widgets::set_visible(bool visible) const
{
    for (const Ref<> widget : held)
        if (widget) widget->visible = visible;
}

} // namespace wb
