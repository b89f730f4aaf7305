#pragma once

#include "runtime/ref.hpp"

#include <vector>

namespace wb {

/// Whether a confirm dialog, an info dialog, the loading popup or a sole window is open. A screen asks this
/// before it takes a tap or the back key.
bool dialog_is_open();

/// Those four types, for a button's `ignore_click_arr`.
std::vector<Target> blocking_dialogs();

/// Whether a confirm or info dialog lies in front of the widget, and so takes its taps.
bool is_behind_dialog(const Object& widget);

/// How far a confirm dialog in front of the window has come in, from 0 to 1. A window of about the dialog's size
/// fades as far, with its buttons, so that its title and close button do not peek out round the dialog's edges.
double dialog_cover(const Object& window);

bool scp_ignore_click_if_object_exists(const std::vector<Target>& objects);

/// The reward cards while they are dealt, which alone take taps then; null without them. The cards define it.
const Object* dealt_cards();

/// Whether a game's leaderboard is open, which holds a panel's close button. The games define it.
bool leaderboard_open();

/// For whatever a confirm dialog switches off when it appears and on again when it goes.
class PausedByConfirm {
public:
    virtual void on_confirm_dialog(bool open) = 0;

protected:
    ~PausedByConfirm() = default;
};

/// How far in front of a confirm dialog its own buttons lie.
inline constexpr int confirm_buttons_lead = 10;

} // namespace wb
