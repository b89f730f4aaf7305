/*
 * Lets buildings in the town speak short lines in bubbles. An alarm makes _emotes look every four
 * seconds whether the moment is fit, pick a building at random and create a gui_emote over it. The
 * bubble then runs by itself: it pops in, follows its building, and leaves when its time is up,
 * when something covers it, when it is tapped or when the building is gone. a_emoting remembers
 * who has spoken, so that others get a turn.
 */
#include "town/emotes.hpp"

#include "art/town.hpp"
#include "core/first_hour.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/random.hpp"
#include "runtime/view.hpp"
#include "speech/voice.hpp"
#include "town/images.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/objects/p_building.hpp"
#include "town/objects/town_taps.hpp"
#include "town/tools/panels/gui_building_info_popup.hpp"
#include "town/town.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Seconds i_check_time = 4s;
constexpr int buildings_for_more_emotes[] = {8, 15, 30, 45};
constexpr int emote_count = 12;

constexpr Seconds i_emote_lifetime = 10s;
constexpr Seconds i_emote_effect_time = 0.35s;
constexpr Seconds slide_time = 0.5s;
constexpr double least_rise = 64;
constexpr double flight = 256;

constexpr double bubble_height = 54;
constexpr double tail = 12;
constexpr double face_size = 40;
constexpr double padding = 9;
constexpr TextStyle line_style{.font = Font::reading, .size = 24, .halign = HAlign::left};

double resting_rise(const p_building& building)
{
    // Tall art lifts the bubble to 70% of its height; 64 is the floor, so art 80 high, which would
    // give 56, still gets 64.
    return std::max(least_rise, 0.7 * town_art_height(building.object_id, building.building_level));
}

/// Where a bubble of that width stands over the building, in the town.
Rect bubble_area(const p_building& building, double width, double rise)
{
    // This is the tip of the tail; the bubble's body stands above it.
    const Vec2 foot = building.position() - Vec2{0, rise};
    return {foot.x - width / 2, foot.y - tail - bubble_height, width, tail + bubble_height};
}

/// A bubble under the heads-up display, under the button over the town hall that collects the taxes, or under the
/// bubble of a tapped building would go unread.
bool is_covered(Rect area)
{
    // The popup's area is compared in town coordinates, so it is tested before the conversion to
    // the interface.
    for (const gui_building_info_popup* info : all<gui_building_info_popup>())
        if (!info->area().empty() && info->area().overlaps(area)) return true;
    const Vec2 top_left = town_to_interface({area.x, area.y});
    const Vec2 bottom_right = town_to_interface({area.right(), area.bottom()});
    const Rect on_screen{top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
    const Target covers[] = {Target::all<btn_parent>(), Target::all<gui_playername>(), Target::all<gui_tax_button>(),
                             Target::all<gui_quick_profile_data>()};
    if (exists<gui_quick_profile_data>() && counters_area().overlaps(on_screen)) return true;
    for (const Target& kind : covers) {
        for (const Object* widget : kind.instances()) {
            // Widgets live in either view, so each is compared with the area in its own
            // coordinates.
            if (widget->visible && widget->bounds().overlaps(widget->view == View::town ? area : on_screen))
                return true;
        }
    }
    return false;
}

double bubble_width(const std::string& text)
{
    // One padding lies before the face, one between face and text, and two after the text, clear
    // of the round end.
    return face_size + measure_text(text, line_style).x + 4 * padding;
}

void show_random_emote(p_building& building)
{
    const Xml& data = the<_meta>().game_data;
    const std::string emote = "root.data.emotes.emote_" + std::to_string(random_int(1, emote_count));
    const int line = random_int(1, xml_int(data, emote + ".count"));
    const std::string key = scp_xml_get_node_data(data, emote + ".text_" + std::to_string(line));
    // An empty key is kept as it is, so the test below gives up on it.
    const std::string text = key.empty() ? key : localized_or_literal(key);
    // Tested at the height where the bubble will come to rest, before anything is created. A
    // refused line is not replaced by another; the next try waits for a later alarm.
    if (text.empty() || is_covered(bubble_area(building, bubble_width(text), resting_rise(building)))) return;

    const auto bubble = create<gui_emote>(building.position(), layer_building_timers);
    bubble->parent = &building;
    bubble->text = text;
    bubble->image_index = xml_int(data, emote + ".image_frame");
}

} // namespace

int emote_limit(int candidates)
{
    const auto is_reached = [&](int needed) { return candidates >= needed; };
    // One bubble is allowed from the start and one more for each threshold reached: 16 candidates
    // pass 8 and 15, which makes 3.
    return 1 + static_cast<int>(std::ranges::count_if(buildings_for_more_emotes, is_reached));
}

void _emotes::on_create()
{
    if (singleton()) return;
    alarm[0] = frames_in(i_check_time);
}

void _emotes::on_alarm(int /*number*/)
{
    // Set again before the early returns, or the first unfit moment would end the checks for good.
    alarm[0] = frames_in(i_check_time);
    if (prologue_runs() || tutorial_question_shows() || tutorial_runs()) return;
    // A window, the tour or Zavu's greeting of a new guest dims the town to speak over it; a townsperson who began to
    // speak there stood half seen beside its panels.
    if (modal_is_showing() || intro_tour_shows() || guest_greeting_shows()) return;
    if (const _town* town = first<_town>().get(); town && !town->disable_open_setting) decide();
}

std::vector<p_building*> _emotes::candidates() const
{
    const std::vector<std::string> valid = xml_list(the<_meta>().game_data, "root.data.emotes.valid");
    std::vector<p_building*> buildings = all<p_building>();
    // Keeps buildings that are visible, have no build time and are on the list of valid ids, which
    // holds them as text.
    std::erase_if(buildings, [&](const p_building* building) {
        return building->build_time != 0 || !building->visible ||
               std::ranges::count(valid, std::to_string(building->object_id)) == 0;
    });
    return buildings;
}

void _emotes::decide()
{
    std::vector<p_building*> buildings = candidates();
    const int showing = count<gui_emote>();
    // Once no bubble is left, the buildings that have spoken may speak again.
    if (showing == 0) a_emoting.clear();
    // The limit is taken from all candidates, before those at level 0 and those that have spoken
    // are removed, so it does not shrink as buildings take their turn.
    if (showing >= emote_limit(static_cast<int>(buildings.size()))) return;

    std::erase_if(buildings, [this](p_building* building) {
        return building->building_level == 0 || std::ranges::count(a_emoting, building->self()) > 0;
    });
    if (buildings.empty() || !chance(0.5)) return;
    p_building* speaker = random_item(buildings);
    // Noted before the bubble is tried, so a building whose spot is covered also gives up its
    // turn.
    a_emoting.emplace_back(speaker);
    show_random_emote(*speaker);
}

void gui_emote::on_create()
{
    view = View::town;
    image_alpha = 0;
    set_scale(0);
    // The parent and text are assigned only after create() returns, so whatever depends on them
    // waits for this event.
    event_after(slide_time, pop_in);
}

void gui_emote::on_user_event(int event)
{
    switch (event) {
    case pop_in: return appear();
    case pop_out: return disappear();
    }
}

void gui_emote::appear()
{
    // The building may have gone, or the bubble may already be leaving, by the time the event
    // comes.
    if (!parent || tweening) return;
    // Measured once here; on_step(), bounds() and the drawing all rely on it.
    width = bubble_width(text);
    tween(image_alpha).to(1).over(i_emote_effect_time).ease(Ease::in_quad).ambient();
    tween_scale().to(1).over(i_emote_effect_time).ease(Ease::in_quad).ambient();
    tween(rise).to(resting_rise(*parent)).over(slide_time).ease(Ease::in_quad).ambient();
    event_after(i_emote_lifetime, pop_out);
}

void gui_emote::disappear()
{
    // Several causes can call this, on_step() even on each step once the parent is gone. The flag
    // lets only the first start the tweens.
    if (std::exchange(tweening, true)) return;
    tween(rise).to(rise + flight).over(i_emote_effect_time).ease(Ease::in_quad).ambient();
    // It goes on the step that its fading ends on: gone between the steps, it would change a picture at rest.
    tween(image_alpha).to(0).over(i_emote_effect_time).ease(Ease::in_quad).ambient().then([this] { destroy(); });
}

void gui_emote::on_step()
{
    if (!parent) return disappear();
    // Moved on each step, so the bubble follows its building and the tweened rise shows. Without a
    // parent it stays in place and only fades.
    move_to(parent->position() - Vec2{0, rise});
    // A button that comes over it, or a camera that takes it under one, sends it away.
    if (image_alpha >= 1 && is_covered(bubble_area(*parent, width, rise))) disappear();
}

void gui_emote::on_release()
{
    // A tap meant for a widget or an open dialog above must not make the bubble speak.
    if (tweening || is_pointer_over_widget() || exists<p_modal_gui, p_gui_user_confirm>()) return;
    fxVoice(text);
    disappear();
}

Rect gui_emote::bounds() const
{
    // The position is the tip of the tail, so the box extends upwards from y and grows with the
    // scale.
    const double height = (bubble_height + tail) * image_yscale;
    return Rect::centred(x, y - height / 2, width * image_xscale, height);
}

void gui_emote::on_draw_town()
{
    if (image_alpha <= 0) return;
    const Placed local(placement());
    const Rect bubble{-width / 2, -tail - bubble_height, width, bubble_height};
    // The tail reaches one unit into the bubble, so no gap shows between the two shapes.
    const Vec2 corners[] = {{-tail, -tail - 1}, {tail, -tail - 1}, {0, 0}};
    // The shadow is the same shape, 4 lower and faint, and has to be drawn before the white bubble
    // that covers most of it.
    draw_rounded_rectangle({bubble.x, bubble.y + 4, width, bubble_height}, bubble_height / 2, colour::ink, 0.18);
    draw_rounded_rectangle(bubble, bubble_height / 2, colour::white);
    draw_polygon(corners, colour::white);
    const Rect face{bubble.x + padding, bubble.centre().y - face_size / 2, face_size, face_size};
    draw_sprite_fitted(spr::town_emote_face, face, {.frame = to_int(image_index)});
    draw_text(face.right() + padding, bubble.centre().y, text, line_style);
}

} // namespace wb
