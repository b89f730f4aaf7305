/*
 * Answers whether a dialog holds back taps, keys or the drawing of what lies behind it. Some
 * checks ask only whether a dialog exists, the others compare depths, where the smaller depth is
 * in front.
 */
#include "ui/dialogs/dialog_guard.hpp"

#include "runtime/object.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"

#include <algorithm>

namespace wb {

std::vector<Target> blocking_dialogs()
{
    return {Target::all<p_gui_user_confirm>(), Target::all<gui_alliance_info_dialog>(), Target::all<p_loading_gui>(),
            Target::all<p_sole_window>()};
}

bool dialog_is_open()
{
    return scp_ignore_click_if_object_exists(blocking_dialogs());
}

bool is_behind_dialog(const Object& widget)
{
    // The lead spares a dialog's own buttons: with a confirm dialog at depth 100 and a lead of 10,
    // a widget at 91 is covered and one at 90 is not.
    const auto covers = [&](Target dialogs, int lead) {
        return std::ranges::any_of(dialogs.instances(),
                                   [&](const Object* dialog) { return widget.depth > dialog->depth - lead; });
    };
    if (exists<p_gui_user_confirm>()) return covers(Target::all<p_gui_user_confirm>(), confirm_buttons_lead);
    return covers(Target::all<gui_alliance_info_dialog>(), 1);
}

double dialog_cover(const Object& window)
{
    double cover = 0;
    // The clamp matters because an easing such as in_back carries alpha outside 0 to 1.
    for (const p_gui_user_confirm* dialog : all<p_gui_user_confirm>())
        if (dialog->depth < window.depth) cover = std::max(cover, std::clamp(dialog->image_alpha, 0.0, 1.0));
    return cover;
}

bool scp_ignore_click_if_object_exists(const std::vector<Target>& objects)
{
    return std::ranges::any_of(objects, &Target::exists);
}

} // namespace wb
