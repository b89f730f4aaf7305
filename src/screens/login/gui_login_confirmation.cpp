/*
 * Asks for a stored credential and sends a profile tile its log_in event once the typed answer
 * matches. Opening leads to build, which lays out the buttons and the input box; the confirm
 * button leads to check, which either closes the window and notifies the tile, or sets ui_state to
 * wrong and builds again. ui_state decides what build and on_draw_interface show, so a change to
 * it has to be followed by build.
 */
#include "screens/login/gui_login_confirmation.hpp"

#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/welcome_style.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds fade_time = 0.35s;
constexpr Seconds login_delay = 0.7s;
constexpr double dimming = 0.65;

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 640, 360);
constexpr Vec2 close_place{panel_area.right() - 16, panel_area.y + 16};
constexpr Vec2 confirm_place{0, panel_area.bottom() + 10};
constexpr double box_y = 0.2 * 360;
constexpr double prompt_y = -0.2 * 360;
constexpr Vec2 box_size{534, 75};

constexpr TextStyle prompt_style{.size = 32, .wrap_width = 560, .max_height = 110};

/// What a phone number is, whatever spaces and plus it was stored with.
std::string digits_of(std::string_view number)
{
    std::string digits;
    std::ranges::copy_if(number, std::back_inserter(digits), [](char c) { return c != ' ' && c != '+'; });
    return digits;
}

} // namespace

void gui_login_confirmation::on_create()
{
    Super::on_create();
    open_time = fade_time;
    set_transition({.fade = true, .ease = Ease::out_back, .linger = fade_time, .sound = false});
    // The window opens a frame later, so the creator can still fill in parent, credential_type and
    // parent_credential before build reads them.
    after(Frames{1}, [this] { open_window(); });
}

void gui_login_confirmation::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_widgets: return build();
    case remove_box: return remove();
    case confirm: return check();
    }
}

void gui_login_confirmation::on_opened()
{
    build();
}

bool gui_login_confirmation::asks_for_phone() const
{
    return credential_type == account_kind::phone;
}

void gui_login_confirmation::build()
{
    // build runs again after a wrong answer, but the two buttons are made on the first run only:
    // exchange returns the old false once and true from then on.
    if (!std::exchange(buttons_made, true)) {
        widgets.add(createButtonTargeted(x + close_place.x, y + close_place.y, elements_layer(), {this, open_or_close},
                                         {.sprite = spr::button_close}));
        widgets.add(createButtonTargeted(
            x + confirm_place.x, y + confirm_place.y, elements_layer(), {this, confirm},
            {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_check, .scale = 0.75}));
    }
    // The old box goes and text_alpha falls to 0 before the new tween starts; the other way round,
    // remove would stop the tween just started.
    remove();
    tween(text_alpha).to(1).over(fade_time).delay(fade_time);
    if (ui_state != State::asking) return;
    const Type& box_type = asks_for_phone() ? type_of<tb_phone_number>() : type_of<tb_password>();
    text_box = Ref<p_btn_text_box>(create(box_type, x, y + box_y, elements_layer() - 1).id());
    text_box->inset_w = box_size.x;
    text_box->inset_h = box_size.y;
    text_box->placeholder = localizedString(asks_for_phone() ? "confirm_phone" : "confirm_password");
    widgets.add(text_box);
}

void gui_login_confirmation::remove()
{
    destroy_instance(std::exchange(text_box, {}));
    stop_tweens(text_alpha);
    text_alpha = 0;
}

bool gui_login_confirmation::matches(const std::string& typed) const
{
    // Only the stored number is stripped, so a stored "+44 20 79" is matched by a typed "442079".
    // An empty answer is refused first, or it would match an empty stored number.
    if (asks_for_phone()) return !typed.empty() && typed == digits_of(parent_credential);
    // An empty stored digest matches nothing, whatever is typed.
    return !parent_credential.empty() && scp_hash_password(typed) == parent_credential;
}

void gui_login_confirmation::check()
{
    if (closed) return;
    // Here the press only acknowledges the message: it brings the box back and compares nothing.
    if (ui_state == State::wrong) {
        ui_state = State::asking;
        return build();
    }
    const std::string typed = text_box ? text_box->text : "";
    if (!matches(typed)) {
        ui_state = State::wrong;
        return build();
    }
    close_window();
    // The delay of 0.7 s is twice fade_time, so the window can fade before the tile acts.
    if (parent) parent->event_after(login_delay, btn_profile_select::log_in);
}

void gui_login_confirmation::on_closing()
{
    remove();
}

void gui_login_confirmation::on_draw_interface()
{
    scp_fade_back(dimming * image_alpha);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    // Made after the panel is drawn, so text_alpha fades the words alone.
    const Placed faded({.alpha = text_alpha});
    if (ui_state == State::asking) {
        draw_text(0, prompt_y, localizedString(asks_for_phone() ? "confirm_phone" : "confirm_password"), prompt_style);
        return;
    }
    const std::string what = localizedString(asks_for_phone() ? "phone_number_word" : "password");
    draw_text(0, 0, replace_all(localizedString("invalid_credential"), "&&var&&", what), prompt_style);
}

} // namespace wb
