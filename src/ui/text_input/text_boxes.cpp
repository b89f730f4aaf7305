/*
 * Configures the ready-made kinds of text box on top of p_btn_text_box. Each on_create calls its
 * base first and then overrides the defaults, so a digit box's children inherit its keyboard and
 * add their own width or masking. Boxes that call destroy_older_twins replace an earlier one of
 * their kind.
 */
#include "ui/text_input/text_boxes.hpp"

#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

constexpr int name_limit = 16;

// The check for _login comes before callers read names from it, and short-circuiting skips the
// account count while the login shows.
bool is_in_own_town()
{
    return !global().show_login && exists<_login>() && scp_get_number_of_accounts() > 0;
}

} // namespace

void tb_password::on_create()
{
    Super::on_create();
    is_password = true;
    placeholder = localizedString("enter_password");
}

void tb_password_2::on_create()
{
    Super::on_create();
    destroy_older_twins();
    is_password = true;
}

void tb_player_name::on_create()
{
    Super::on_create();
    destroy_older_twins();
    placeholder = localizedString("enter_email");
    keyboard_kind = KeyboardKind::email;
}

void tb_player_city::on_create()
{
    Super::on_create();
    destroy_older_twins();
    limit = name_limit;
    can_space = true;
    says_refusal = false; // The names panels say it under the box, with the name's other notices.
    if (is_in_own_town()) text = the<_login>().city_name;
}

void tb_player_chat::on_create()
{
    Super::on_create();
    destroy_older_twins();
    limit = name_limit;
    can_space = true;
    says_refusal = false; // The names panels say it under the box, with the name's other notices.
    if (is_in_own_town()) text = the<_login>().username;
}

void tb_normal_input::on_create()
{
    Super::on_create();
    destroy_older_twins();
    can_space = true;
}

void p_digit_box::on_create()
{
    Super::on_create();
    number_only = true;
    keyboard_kind = KeyboardKind::digits;
}

void p_digit_box::on_keyboard_closed()
{
    // The parent's event runs before the base handles the closing, so the parent sees the box as
    // it was until then.
    perform_event(parent_, parent_user_event);
    Super::on_keyboard_closed();
}

void tb_numbers_only::on_create()
{
    Super::on_create();
    inset_w = 120;
}

void tb_enter_pin::on_create()
{
    Super::on_create();
    inset_w = 240;
    is_password = true;
}

void tb_game_input::on_create()
{
    Super::on_create();
    placeholder.clear();
    uses_overlay = false;
    // The button is placed from bounds() one frame later, so a position or size given right after
    // creation still counts.
    after(Frames{1}, [this] {
        btn_c = createButtonParented<btn_txtbox_clear>(bounds().right() + 40, y, elements_layer(), {this, clear});
    });
}

void tb_game_input::on_destroy()
{
    Super::on_destroy();
    destroy_instance(btn_c);
}

void btn_txtbox_clear::on_create()
{
    Super::on_create();
    set_face(spr::button_close, 0, {64, 64});
    do_pulse = false;
    // Clearing leaves the keyboard open, so typing can go on.
    hide_key = false;
}

void btn_txtbox_clear::on_dispatch()
{
    // While a confirmation dialog exists, the tap is dropped.
    if (!exists<p_gui_user_confirm>()) Super::on_dispatch();
}

} // namespace wb
