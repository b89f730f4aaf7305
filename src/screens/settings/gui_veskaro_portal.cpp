/*
 * Lists the player's observers and takes the code of a new one. The list is requested one frame
 * after creation, and the window opens with the reply or after a fixed wait, whichever comes
 * first. take_list sets the rows, their number and the scroll position together, and scrolling and
 * drawing rely on these agreeing. Adding sends nothing from here: a popup gets the code or the
 * known state, and asks for a fresh list once a link is made. While that popup exists, the buttons
 * and the scrolling rest.
 */
#include "screens/settings/gui_veskaro_portal.hpp"

#include "art/kit.hpp"
#include "art/settings.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "screens/settings/gui_veskaro_popup.hpp"
#include "screens/settings/settings.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>
#include <optional>

namespace wb {
namespace {

// Also what opens the window offline, where request_list returns without doing so.
constexpr Seconds open_anyway_after = 3s;
constexpr int drag_step_frames = 4;
constexpr double dimming = 0.6;

// Round the panel's centre: the code box on the left, the observers on the right.
constexpr Rect panel_area = Rect::centred(0, 0, 1100, 540);
constexpr Vec2 close_offset{520, -240};
constexpr Vec2 logo_place{-280, -150};
constexpr Rect intro_area = Rect::centred(-280, -5, 440, 110);
constexpr Vec2 code_box_place{-320, 120};
constexpr Vec2 code_box_size{330, 76};
constexpr Vec2 add_place{-90, 120};
constexpr double list_x = 270;
constexpr double list_width = 460;
constexpr double row_height = 88;
constexpr double row_pitch = 113;
constexpr double first_row_y = -165;
constexpr Rect list_area = Rect::centred(list_x, 5, list_width + 60, 460);
// Comes to 528, just inside the panel's right edge at 550.
constexpr double track_x = list_x + list_width / 2 + 28;
constexpr double track_length = 393;
constexpr double track_centre = 5;
constexpr Vec2 empty_picture{list_x, -60};
constexpr Rect empty_text = Rect::centred(list_x, 90, 420, 90);

constexpr TextStyle name_style{.size = 26, .halign = HAlign::left, .max_width = 300};
constexpr TextStyle code_style{.size = 20, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 300};
constexpr TextStyle intro_style{.size = 24};

// Codes match whatever their case, so "Ab1" and "aB1" are the same observer.
bool same_code(std::string_view a, std::string_view b)
{
    return to_lower(a) == to_lower(b);
}

} // namespace

void gui_veskaro_portal::on_create()
{
    // This instance is counted too, so a second portal removes itself before it requests a list.
    if (count<gui_veskaro_portal>() > 1) return destroy();
    Super::on_create();
    set_transition({.closed_at = Vec2{-screen_centre.x, screen_centre.y},
                    .open_at = screen_centre,
                    .fade = true,
                    .ease = Ease::out_quint});
    after(Frames{1}, [this] { request_list(); });
    after(open_anyway_after, [this] { open_window(); });
}

void gui_veskaro_portal::on_back()
{
    user_event(open_or_close);
}

void gui_veskaro_portal::on_destroy()
{
    // The box is created apart from widgets, so it has to be destroyed by hand. After a normal
    // close the ref is already empty.
    destroy_instance(code_box);
    end_settings_overlay();
    Super::on_destroy();
}

void gui_veskaro_portal::on_user_event(int event)
{
    // fetch_list must still pass, because the popup sends it while it exists itself. Closing or
    // adding waits until the popup is gone.
    if (exists<gui_veskaro_popup>() && (event == open_or_close || event == add)) return;
    switch (event) {
    case open_or_close: return toggle_window();
    case add: return add_observer();
    case fetch_list: return request_list();
    }
}

void gui_veskaro_portal::request_list()
{
    if (!is_online()) return;
    // A list that did not come leaves the last one.
    const auto take_answer = [this](const std::optional<ObserversAnswer>& answer) {
        // When no answer came, take_list works on the previous list again and still opens the
        // window.
        if (answer) parents_list = answer->parents_list;
        take_list();
    };
    scp_http_request(on_answer<ObserversAnswer>(self(), take_answer), "getTeacherList.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
}

void gui_veskaro_portal::take_list()
{
    // A reply without rows leaves what is shown.
    if (!parents_list.empty()) {
        rows = parents_list;
        observer_number = static_cast<int>(rows.size());
        // A shorter list may leave the old position past its end. With two rows more than
        // max_display the position may be 0 to 2; with fewer rows than fit it can only be 0.
        first_index = std::clamp(first_index, 0, std::max(0, observer_number - max_display));
    }
    open_window();
}

void gui_veskaro_portal::on_opened()
{
    widgets.add(createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    widgets.add(createButtonTargeted(x + add_place.x, y + add_place.y, elements_layer(), {this, add},
                                     {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_plus}));
    const auto box = create<tb_player_name>(x + code_box_place.x, y + code_box_place.y, elements_layer() - 1);
    box->placeholder = localizedString("veskaro_placeholder");
    box->inset_w = code_box_size.x;
    box->inset_h = code_box_size.y;
    code_box = box;
}

void gui_veskaro_portal::on_closing()
{
    Analytics_SendEvent("SettingAccountsVeskaroClose");
    // Emptying the ref makes add_observer read an empty code instead of a destroyed box.
    destroy_instance(std::exchange(code_box, {}));
}

void gui_veskaro_portal::add_observer()
{
    if (closed) return;
    Analytics_SendEvent("SettingAccountsVeskaroAdd");
    const std::string code = code_box ? code_box->text : "";
    // Searched from the end, so if two rows share a code, the later one decides which state the
    // popup shows.
    const auto known = std::ranges::find_if(rows.rbegin(), rows.rend(),
                                            [&code](const Observer& row) { return same_code(row.Veskaro_Code, code); });
    auto popup = create<gui_veskaro_popup>(position(), depth - 2);
    // A code not in the list goes to the popup as typed, even an empty one, which the popup
    // refuses without asking the server.
    if (known == rows.rend()) {
        popup->ui_state = gui_veskaro_popup::check_code;
        popup->observer_code = code;
    } else {
        popup->ui_state = known->isMonitored ? gui_veskaro_popup::monitoring : gui_veskaro_popup::pending;
    }
}

void gui_veskaro_portal::scroll_by(int steps)
{
    first_index = std::clamp(first_index + steps, 0, std::max(0, observer_number - max_display));
}

void gui_veskaro_portal::on_step()
{
    Super::on_step();
    // With max_display rows or fewer there is nothing to scroll, so the pointer is not followed.
    if (closed || observer_number <= max_display || exists<gui_veskaro_popup>()) return;
    const Pointer& touch = pointer();
    // list_area is relative to the panel's centre, so it is shifted by x and y before the pointer
    // is tested against it.
    const Rect area{list_area.x + x, list_area.y + y, list_area.width, list_area.height};
    // A drag has to begin inside the list; a finger that slides in from outside moves nothing.
    if (touch.pressed && area.contains(touch.position)) {
        dragging = true;
        drag_y = touch.position.y;
    }
    // Leaving the list ends the drag as lifting the finger does, and coming back needs a new
    // press.
    if (!touch.down || !area.contains(touch.position)) dragging = false;
    // drag_wait counts down only during a drag. Set to 4 after a step, it holds back three frames
    // and lets the fourth through. drag_y keeps the place of the last step, so movement made
    // during the wait still counts.
    if (!dragging || --drag_wait > 0 || touch.position.y == drag_y) return;
    // One row at a time, however far the finger went.
    scroll_by(touch.position.y < drag_y ? 1 : -1);
    drag_y = touch.position.y;
    drag_wait = drag_step_frames;
}

void gui_veskaro_portal::on_wheel(int notches_up)
{
    if (closed || observer_number <= max_display || exists<gui_veskaro_popup>()) return;
    // Turning the wheel up goes back towards the first row.
    scroll_by(notches_up > 0 ? -1 : 1);
}

void gui_veskaro_portal::on_draw_interface()
{
    scp_fade_back(dimming * image_alpha);
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("veskaro_portal"), tone::purple);
    draw_sprite(spr::observer_logo, logo_place.x, logo_place.y);
    draw_paragraph(intro_area, localizedString("veskaro_intro"), intro_style);
    if (rows.empty()) {
        draw_sprite(spr::observer_none, empty_picture.x, empty_picture.y);
        draw_paragraph(empty_text, localizedString("veskaro_no_observer"), intro_style);
        // Leaves before the rows and the slider, which need at least one observer.
        return;
    }
    draw_rows();
    if (observer_number > max_display) draw_slider();
}

void gui_veskaro_portal::draw_rows() const
{
    // Fewer rows than max_display are drawn when the list is short, which keeps the index below
    // within rows.
    const int shown = std::min(max_display, observer_number - first_index);
    for (int slot = 0; slot < shown; ++slot) {
        const Observer& row = rows[first_index + slot];
        // Slot 0 sits at -165 and slot 2 at 61, whatever the scroll position.
        const double centre_y = first_row_y + slot * row_pitch;
        draw_nine_slice(spr::inset, Rect::centred(list_x, centre_y, list_width, row_height));
        const double left = list_x - list_width / 2;
        draw_sprite(row.statusMonitor == "Parent" ? spr::observer_parent : spr::observer_teacher, left + 48, centre_y);
        draw_text(left + 96, centre_y - 14, row.parentName, name_style);
        draw_text(left + 96, centre_y + 20, row.Veskaro_Code, code_style);
        draw_sprite(row.isMonitored ? spr::observer_monitoring : spr::observer_pending, left + list_width - 44,
                    centre_y);
    }
}

void gui_veskaro_portal::draw_slider() const
{
    const double top = track_centre - track_length / 2;
    draw_rounded_rectangle(Rect{track_x - 3, top, 6, track_length}, 3, colour::faded_ink, 0.3);
    // The thumb covers the visible share of the list: with twice as many observers as fit, it is
    // half the track, 196.5 long.
    const double thumb = track_length * max_display / observer_number;
    // Runs from 0 at the first row to 1 at the last position, where the thumb touches the track's
    // end. The caller draws the slider only when observers outnumber max_display, so the divisor
    // is never zero.
    const double share = static_cast<double>(first_index) / (observer_number - max_display);
    draw_rounded_rectangle(Rect{track_x - 6, top + share * (track_length - thumb), 12, thumb}, 6, colour::ink);
}

} // namespace wb
