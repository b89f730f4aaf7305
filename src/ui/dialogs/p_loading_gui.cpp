/*
 * Shows that the game is waiting, with a popup that pairs a changing tip with a spinner or a
 * download bar, and with two smaller panels. The popup is created closed; user events open or
 * close it and ask for another tip, and an alarm replaces the tip as time passes. Other code
 * writes the progress fields, and they are read afresh at each draw. Tips come from the language
 * file, or from the spare list when that file has no entry to offer.
 */
#include "ui/dialogs/p_loading_gui.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/fwd.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/random.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Seconds hint_time = 10s;
constexpr double spinner_speed = 0.4;

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 811, 478);
constexpr Vec2 zavu_at{-238, 0};
constexpr Rect bubble_area{-88, -190, 450, 290};
constexpr Vec2 spinner_at{345, 178};
constexpr Rect bar_area{-88, 162, 390, 34};

/// A tip from the file that ships beside the packages, for when the language file cannot be read.
std::string spare_hint()
{
    // Without the object that holds the spare tips there is simply no tip. The entries are
    // numbered from 1, and the count is taken from the file, so tips can be added there without a
    // change here.
    if (!exists<_meta>()) return "";
    const Xml& tips = the<_meta>().loading_hint_text;
    const int number = random_int(1, static_cast<int>(xml_children(tips, "root.R1").size()));
    return scp_xml_get_node_data(tips, "root.R1." + std::to_string(number));
}

} // namespace

void p_loading_gui::on_create()
{
    // Leaving here keeps `is_modal` false, which tells `on_destroy` that the base class was never
    // set up for this instance.
    if (singleton()) return;
    Super::on_create();
    is_modal = true;
    skip_an = true;
    closed = true;
    set_transition({.fade = true, .linger = 0.05s, .sound = false});
    sprite_index = spr::ui_spinner;
    image_speed = spinner_speed;
    hit_size = {panel_area.width, panel_area.height};
    loading_text = has_localized_string("loading") ? localizedString("loading") : "Loading...";
}

void p_loading_gui::on_destroy()
{
    // The base's cleanup must pair with its setup. An instance that stopped early in `on_create`
    // would otherwise undo what the popup already in place had set up.
    if (is_modal) Super::on_destroy();
}

void p_loading_gui::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case next_hint: return pick_hint();
    }
}

void p_loading_gui::on_alarm(int number)
{
    if (number == hint_is_stale) pick_hint();
}

void p_loading_gui::on_opening()
{
    pick_hint();
}

void p_loading_gui::pick_hint()
{
    const std::string key = "loading_hint_" + std::to_string(random_int(1, hint_count));
    // The key `loading` stands for the whole language file: if it is found, the tip is read from
    // there too.
    hint_text = has_localized_string("loading") ? localizedString(key) : spare_hint();
    // Each pick sets the alarm anew, so a tip asked for by event also gets its full ten seconds.
    alarm[hint_is_stale] = frames_in(hint_time);
}

void p_loading_gui::on_draw_interface()
{
    // During the splash the popup still exists and keeps its state; it just draws nothing.
    if (exists<_splash>()) return;
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_sprite(spr::guide_zavu, zavu_at.x, zavu_at.y, {.frame = guide_pose::waving, .scale = 0.78});
    draw_nine_slice(spr::card, bubble_area, {.frame = tone::blue});
    draw_sprite(spr::icon_hint, bubble_area.centre().x, bubble_area.y + 6, {.scale = 0.55});
    draw_paragraph(bubble_area.grown(-34), hint_text, {.size = 30});
    draw_sprite(sprite_index, spinner_at.x, spinner_at.y, {.frame = to_int(image_index), .scale = 0.6});
    if (use_progress_bar)
        draw_progress();
    else
        draw_text(bar_area.right(), spinner_at.y, loading_text, {.halign = HAlign::right, .max_width = bar_area.width});
}

void p_loading_gui::draw_progress() const
{
    draw_text(bar_area.x + 6, bar_area.y - 24, loading_text, {.size = 26, .halign = HAlign::left});
    draw_bar(bar_area, current_progress, tone::green);
    // Without a known size the bar still shows the share. With a total of 40 and a progress of
    // 0.25, the figures are 10 of 40.
    if (total_progress == 0) return;
    const std::string figures = to_text(total_progress * current_progress) + " MB/" + to_text(total_progress) + " MB";
    draw_text(bar_area.centre().x, bar_area.centre().y, figures, {.size = 20});
}

void loading_notification::on_create()
{
    sprite_index = spr::ui_spinner;
    image_speed = spinner_speed;
}

void loading_notification::on_draw_interface()
{
    // The panel spans from 70 above `y` to 130 below it, so the ribbon, centred 120 below,
    // straddles its lower edge.
    nine_slice_center(spr::panel, x, y + 30, 200, 200);
    draw_self();
    draw_title_ribbon(Rect::centred(x, y + 120, 240, 70), localizedString("loading"), tone::blue);
}

void gui_warn::on_create()
{
    Super::on_create();
    // The text is prepared once, so a change of language does not reach a panel that already
    // exists.
    text = replace_all(localizedString("html5warn"), "<nl>", "#");
}

void gui_warn::on_draw_interface()
{
    const Placed local(placement());
    nine_slice_center(spr::panel, 0, 0, 400, 300);
    draw_paragraph(Rect::centred(0, -6, 350, 240), text);
}

} // namespace wb
