/*
 * Gives the first-welcome panels their shared frame, input boxes, close button and row of sign-in
 * buttons. Each widget made here joins both `widgets` and `hideable`, so `show_panel` can hide
 * them together while the loading popup stands in. Buttons send the event numbers a child chose
 * back to the panel, and `end_set` closes the panel together with the caller in `_parent`.
 */
#include "screens/login/p_first_welcome.hpp"

#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "runtime/services.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/p_btn_text_box.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

// 30 in from the right and top edges of the 800 by 600 panel.
constexpr Vec2 close_offset{370, -270};
constexpr double service_spacing = 130;
constexpr Vec2 service_size{110, 72};

} // namespace

void p_first_welcome::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .sound = false});
    destroy_all<btn_txtbox_clear>();
    // A frame later, so that the rest of a child's own `on_create` has run before the window
    // opens.
    after(Frames{1}, [this] { open_window(); });
}

void p_first_welcome::on_destroy()
{
    hideable.destroy();
    // A panel destroyed in the middle of an attempt still has the popup from `show_panel` up, and
    // this takes it down.
    if (draw == false) scp_destroy_loading_gui();
    if (unlock_game_on_destroy && _parent) destroy_instance(_parent);
    Super::on_destroy();
}

void p_first_welcome::carry_email(const std::string& email)
{
    // Without an e-mail box yet, the address is dropped.
    if (t_pname) t_pname->text = email;
}

Ref<p_btn_text_box> p_first_welcome::add_box(const Type& type, double row_y, std::string_view placeholder_key)
{
    // The position is taken from `x` and `y` once, at creation, in screen coordinates.
    auto box = Ref<p_btn_text_box>(create(type, x + box_x, y + row_y, elements_layer() - 1).id());
    box->inset_w = box_size.x;
    box->inset_h = box_size.y;
    box->text.clear();
    box->placeholder = to_upper(localizedString(placeholder_key));
    hideable.add(box);
    return widgets.add(box);
}

void p_first_welcome::add_email_and_password(double first_row)
{
    t_pname = add_box(type_of<tb_player_name>(), first_row, "type_your_email");
    t_ppass = add_box(type_of<tb_password>(), first_row + 90, "type_your_password");
}

void p_first_welcome::add_close_button(int event)
{
    hideable.add(widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y,
                                                                      elements_layer(), {this, event})));
}

/// A desktop has neither service, and then the phone button stands alone in the middle.
void p_first_welcome::add_service_row(int google_event, int facebook_event, int third_event)
{
    const SocialSignIn& social = platform().social;
    struct Way {
        bool shown;
        int event;
        int tone;
        Sprite icon;
    };
    const Way ways[] = {
        {social.google->available(), google_event, tone::red, spr::welcome_google},
        {social.facebook->available(), facebook_event, tone::blue, spr::welcome_facebook},
        {true, third_event, tone::green, spr::welcome_phone},
    };
    shown_services = static_cast<int>(std::ranges::count_if(ways, &Way::shown));
    // Centres the row: three buttons land at -130, 0 and 130, two at -65 and 65, one at 0.
    double place = -service_spacing * (shown_services - 1) / 2;
    for (const Way& way : ways) {
        if (!way.shown) continue;
        auto button = widgets.add(
            createButtonTargeted<btn_custom_sprite>(x + place, y + service_row_y, elements_layer(), {this, way.event},
                                                    {.frame = way.tone, .size = service_size, .icon = way.icon}));
        button->iconCenter = true;
        // The phone button hides too: alone over the loading popup it would look as if it still worked.
        hideable.add(button);
        // The phone button is shown on every device, so this reference is filled whenever the row
        // is built.
        if (way.event == third_event) btn_third_reg = button;
        place += service_spacing;
    }
}

void p_first_welcome::show_panel(bool shown)
{
    // Keeps the popup calls in pairs: without it, hiding twice would ask for a second loading
    // popup.
    if (draw == shown) return;
    draw = shown;
    hideable.set_visible(shown);
    if (shown)
        scp_destroy_loading_gui();
    else
        scp_create_loading_gui();
}

void p_first_welcome::end_set()
{
    // Set before `destroy`, because `on_destroy` reads it to decide whether `_parent` goes too.
    unlock_game_on_destroy = true;
    destroy();
}

void p_first_welcome::explain(std::string_view title, std::string_view body, int then_event)
{
    // Yes and no both lead to `then_event`, so the panel goes on the same way whichever answer
    // comes back.
    scpGetUserConfirm({.owner = this,
                       .title = std::string(title),
                       .body = std::string(body),
                       .on_yes = [this, then_event] { user_event(then_event); },
                       .on_no = [this, then_event] { user_event(then_event); },
                       .isAcknowledge = true,
                       .must_show = true});
}

std::string p_first_welcome::typed_email() const
{
    return t_pname ? t_pname->text : "";
}

std::string p_first_welcome::typed_password() const
{
    return t_ppass ? t_ppass->text : "";
}

void p_first_welcome::on_draw_interface()
{
    // `show_panel` hides the widgets themselves; this holds back the frame and the captions.
    if (!draw) return;
    const Placed local(placement());
    draw_titled_panel(Rect::centred(0, 0, panel_size.x, panel_size.y), to_upper(localizedString(title_key())));
    draw_rectangle(Rect::centred(0, separator_y, panel_size.x - 80, 4), colour::faded_ink, 0.25);
    draw_content();
}

} // namespace wb
