/*
 * Greets a new guest over her dimmed town and hands her on to the register panel.
 * greet_new_guest_in_town tests the conditions and creates the greeting after a wait; the object
 * then locks the camera and removes a context box row, and its destruction puts both back.
 * Pressing next hides only the box: the object lives on as the register panel's parent, so the
 * dimming and the lock outlast the greeting's text. The town's show_first_welcome flag lets the
 * greeting start and is cleared when it ends.
 */
#include "screens/login/gui_first_time_welcome.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "screens/login/first_welcome_buttons.hpp"
#include "screens/login/gui_first_welcome_register_account.hpp"
#include "screens/login/welcome.hpp"
#include "town/interaction/fwd.hpp"
#include "town/town.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

constexpr Seconds greeting_after = 1.5s;
constexpr double dimming = 0.55;

constexpr Vec2 guide_place{250, 520};
constexpr double guide_scale = 1.2 * 0.5; ///< The guide's picture is drawn at twice the size it stands at.
// The greeting hangs from the box's top edge, far enough below it for the marks that Devanagari sets above its line,
// and shrinks to stay above the next button.
constexpr Vec2 text_place{390, 524};
constexpr Vec2 next_place{960, 652};
constexpr TextStyle greeting_style{.font = Font::reading,
                                   .size = 28,
                                   .halign = HAlign::left,
                                   .valign = VAlign::top,
                                   .wrap_width = 600,
                                   .max_height = 90,
                                   .shadow = 1};

} // namespace

void gui_first_time_welcome::on_create()
{
    if (count<gui_first_time_welcome>() > 1) return destroy();
    npc_text = localizedString("first_install_greeting");
    btn_next = createButtonTargeted<btn_ftw_next>(next_place.x, next_place.y, layer_gui_elements, {this, next},
                                                  {.text = localizedString("next")});
    perform_event<gui_context_box>(context_box_event::remove_row);
    perform_event<_room_view_controller>(camera_event::lock);
}

void gui_first_time_welcome::on_destroy()
{
    destroy_instance(btn_next);
    perform_event<gui_context_box>(context_box_event::default_row);
    perform_event<_room_view_controller>(camera_event::unlock);
    // The town can be gone by now, so it is looked up and tested. With the flag cleared,
    // greet_new_guest_in_town returns early until something sets it again.
    if (const auto town = first<_town>()) town->show_first_welcome = false;
}

void gui_first_time_welcome::on_user_event(int event)
{
    switch (event) {
    case next: return open_register_panel();
    case end: return destroy();
    }
}

void gui_first_time_welcome::open_register_panel()
{
    // The draw flag is also the guard against a repeated press: a second next finds it false and
    // opens no second panel.
    if (!draw) return;
    draw = false;
    if (btn_next) btn_next->user_event(btn_parent::dismiss);
    btn_next = {};
    const auto panel = create<gui_first_welcome_register_account>(screen_centre, depth - 1);
    panel->_parent = Ref<>(this);
}

void gui_first_time_welcome::on_draw_interface()
{
    // The dimming comes before the test of draw, so the town stays dark behind the register panel
    // once the box is hidden.
    scp_fade_back(dimming);
    if (!draw) return;
    draw_nine_slice(spr::panel, box_area);
    draw_sprite(spr::guide_zavu, guide_place.x, guide_place.y, {.frame = guide_pose::waving, .scale = guide_scale});
    draw_text(text_place.x, text_place.y, npc_text, greeting_style);
}

bool guest_greeting_shows()
{
    return exists<gui_first_time_welcome>();
}

void greet_new_guest_in_town()
{
    const auto town = first<_town>();
    if (!town || !town->show_first_welcome || global().is_visitor || global().prologue_mode) return;
    if (the<_mgc>().play_first_tutorial || the<_mgc>().tutorial_mode) return;
    the<_mgc>().after(greeting_after, [] {
        // The town is looked up afresh, as the one found before the wait may be gone, and the flag
        // and the greeting's existence can both change within 1.5 seconds.
        const auto town = first<_town>();
        if (town && town->show_first_welcome && !exists<gui_first_time_welcome>())
            create<gui_first_time_welcome>(0, 0, layer_gui_elements);
    });
}

} // namespace wb
