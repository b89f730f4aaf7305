#pragma once

// What the start-up controller does with the device's accounts.
namespace wb {

/// Whether the device holds accounts: what tells a new installation from one that a child has played on.
bool device_holds_accounts();

/// When the device asks to (`DeviceAccounts::reset_qr`), resets every account's learning and reward decks, once.
void reset_learning_if_asked();

/// The last account's language, else the device's if the game has it; and the English accent that was chosen.
void restore_language_and_accent();

/// Opens the sign-in panel to make the displayed account a registered one.
void open_account_upgrade();

} // namespace wb
