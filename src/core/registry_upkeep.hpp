#pragma once

// What the start-up controller does with the device's accounts.
namespace wb {

/// A new installation starts without accounts. A registry that was left behind is kept under another name.
void set_aside_inherited_registry();

/// When "reset_qr" is 1, resets every account's learning and reward decks, once.
void reset_learning_if_asked();

/// The last account's language, else the device's if the game has it; and the English accent that was chosen.
void restore_language_and_accent();

/// Opens the sign-in panel to make the displayed account a registered one.
void open_account_upgrade();

} // namespace wb
