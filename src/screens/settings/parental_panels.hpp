#pragma once

#include "runtime/object.hpp"
#include "screens/settings/parental_rules.hpp"

#include <cstdint>
#include <string>

// What the three parental panels share: their boxes and buttons, their messages, and the ways from one to the next.
namespace wb {

class btn_parent;
class p_btn_text_box;
class Widgets;

/// A box for a PIN, shown as stars, that the panel destroys itself.
Ref<p_btn_text_box> make_pin_box(const Object& panel, Vec2 at, std::string_view placeholder);

/// A box for a day, a month or a year, with the placeholder of the key ("date_day" and so on).
Ref<p_btn_text_box> make_date_box(const Object& panel, Vec2 at, std::string_view placeholder_key, int limit,
                                  Callback on_keyboard_closed = {});

/// The green tick that stays after a tap.
Ref<btn_parent> add_confirm_button(const Object& panel, Widgets& widgets, Vec2 at, int event);

/// "Please try again in 2 minutes", for a PIN or an answer that must wait.
std::string wait_message(std::int64_t seconds);

/// Tells the parent that accounts.xml could not be written, so nothing is kept after the game ends.
void report_not_saved(Target panel, int event_after = no_event);

Today today();

// The next panel comes two frames later, through the misc controller, so that the one that leaves is gone first.
void reopen_parental_settings();
void open_pin_setup_later();
void open_pin_setup_now();
void open_pin_check_later(bool guards_setup);
void reopen_settings();

} // namespace wb
