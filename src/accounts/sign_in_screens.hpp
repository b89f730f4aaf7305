#pragma once

// The events that the login controller runs on the screens that start an attempt.
namespace wb {

/// Of `gui_simplify_login`.
namespace sign_in_event {
inline constexpr int close = 0;
inline constexpr int proceed_after_login = 6;
inline constexpr int login_answered = 7;
inline constexpr int uploads_answered = 12;
inline constexpr int back_from_error = 15;
} // namespace sign_in_event

/// Of `gui_first_welcome_account_import` and `gui_first_welcome_register_account`.
namespace first_welcome_event {
inline constexpr int close = 0;
inline constexpr int account_not_found = 3;
inline constexpr int show_again = 4;
} // namespace first_welcome_event

} // namespace wb
