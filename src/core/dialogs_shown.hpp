#pragma once

// What the core's own messages wait behind, as the dialogs tell it (`ui/dialogs/`).
namespace wb {

/// Whether a confirm dialog stands.
bool confirm_dialog_shows();

/// Whether the loading screen stands.
bool loading_shows();

} // namespace wb
