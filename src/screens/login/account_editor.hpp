#pragma once

// Opens the editor of the signed-in account's e-mail or password, over whatever is showing.
namespace wb {

/// An account whose e-mail is verified first proves the present e-mail and password.
void open_email_editor();
void open_password_editor();

/// Gives the signed-in e-mail account a phone number, or another one, with a code sent to it.
void open_phone_link_editor();

/// Changes the phone number of a phone account, with a code sent to the new number.
void open_phone_number_editor();

} // namespace wb
