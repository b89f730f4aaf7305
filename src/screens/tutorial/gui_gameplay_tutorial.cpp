/*
 * Runs the building tutorial over the town as a chain of steps held in tut_state. An advance,
 * asked for from outside or by the watch on the buildings, sends the guide and her box away, waits
 * until they are gone, raises the step by one and lets set_up give the new step its text, button
 * or reward. In every frame on_step looks up the control to point at, and drawing cuts a circle
 * round it out of the dark cover. leave drops the pending calls and fades out, and on_destroy then
 * takes tutorial_mode back and reports the end.
 */
#include "screens/tutorial/gui_gameplay_tutorial.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/fwd.hpp"
#include "player/tax_clock.hpp"
#include "rewards/fwd.hpp"
#include "runtime/input.hpp"
#include "screens/tutorial/story_box.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/p_town_menu.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double darkness = 0.7;
// open_time is one of these two. The guide and her box move one after the other, so a change of
// step takes 2 * open_time: 0.4 s when quick, 1 s when slow.
constexpr Seconds quick = 0.2s;
constexpr Seconds slow = 0.5s;
constexpr Seconds time_to_start_building = 1.5s;
// During the build step, a release closer than this to the tutorial's own position does not
// advance it.
constexpr double dead_centre_radius = 200;

constexpr StoryBox box{Rect::centred(490, 640, 796, 143), 300, 490};
constexpr Vec2 girl_place{153, 500};
constexpr double girl_scale = 0.85;
constexpr double travel = 300;
constexpr Vec2 next_place{842, 636};
constexpr Vec2 back_place{75, 75};

/// From below, unless the foot of the screen would cut it off.
void draw_hand(Vec2 target)
{
    // A target lower than 200 above the foot of the screen gets the hand 44 above it and turned by
    // 180 degrees, in place of 14 below it and upright.
    const bool from_above = target.y > screen_height - 200;
    draw_sprite(spr::hand_tap, target.x, target.y + (from_above ? -44 : 14),
                {.frame = static_cast<int>(uptime().count() * 3), .scale = 0.9, .angle = from_above ? 180.0 : 0.0});
}

} // namespace

void gui_gameplay_tutorial::on_create()
{
    // A menu opened just before, by a mission's "Go" say, would hide the row that the tutorial begins with.
    perform_event<p_town_menu>(town_menu_event::cancel);
    _mgc& game = the<_mgc>();
    game.scheduled_UI = false;
    game.tutorial_mode = true;
    destroy_all<gui_tax_button>(); // The tax report would count as two steps.
    if (!global().settingstutor && global().isFirstLaunch) report_first_hour_view("FirstTutorialBuild");
    if (!global().settingstutor && !global().isFirstLaunch) Analytics_SendEvent("ShowRegTutorialBuild", as_screen_view);
    // The camera stays locked until the house stands, so the learner's grass must be in view from the start.
    show_town_as_at_first();
    // The object begins at not_started, and the next step is set up 2 * 0.2 = 0.4 s from here. In
    // that time the creator can still set call_from_settings, which set_up reads.
    slide(fade_alpha, darkness);
    request_advance();
}

// Runs for each way of ending, so what must be undone in any case stands before the early return.
// A replay from the settings, or a learner who left the town, reports no view and leaves
// tutor_skipped as it was.
void gui_gameplay_tutorial::on_destroy()
{
    _mgc& game = the<_mgc>();
    game.tutorial_mode = false;
    game.npe_alliance_open = game.npe_mission_open = true;
    destroy_instance(btn_next);
    destroy_instance(btn_back_tut);
    // While a modal shows, the camera is not unlocked from here.
    if (!modal_is_showing()) perform_event<_room_view_controller>(_room_view_controller::unlock);
    if (global().settingstutor || left_with_learner) return;
    report_first_hour_view(global().isFirstLaunch ? "MGSelectFirst" : "MGSelectNoFirst");
    if (global().isFirstLaunch) global().tutor_skipped = false;
}

void gui_gameplay_tutorial::on_user_event(int event)
{
    switch (event) {
    case close: return leave();
    case advance: return request_advance();
    case set_up_state: return set_up();
    // The guide goes first and the box follows open_time later, so both are away after 2 *
    // open_time. request_advance waits just that long; a change to one needs the other.
    case step_aside: slide(girl_in, 0); return slide(box_in, 0, open_time);
    case show_guide: slide(girl_in, 1); return slide(box_in, 1, open_time);
    // Both buttons send this event, and action_id tells them apart: next goes on to the learn
    // step, back ends the tutorial.
    case button_action: return action_id == next ? show_learn_button() : leave();
    }
}

void gui_gameplay_tutorial::on_step()
{
    // The build menu frees the camera when it closes, and the new building has to stay in view.
    if (tut_state < tutorial_step::level_up) perform_event<_room_view_controller>(_room_view_controller::lock);
    // Remembered so that the fade below starts on a change alone. Started anew in each frame,
    // slide would stop its own tween again and again and never reach the goal.
    const bool was_lit = spotlight.has_value();
    // Nothing is lit while a step changes or the tutorial closes; draw_cover then darkens the
    // screen evenly.
    spotlight = state_transition || closed ? std::nullopt : find_spotlight(tut_state, first_build);
    // The finished house and the level-up are worth seeing, so this step is dark only while it points.
    if (tut_state == tutorial_step::level_up && was_lit != spotlight.has_value())
        slide(fade_alpha, spotlight ? darkness : 0);
}

void gui_gameplay_tutorial::request_advance()
{
    const bool is_stray_tap = tut_state == tutorial_step::build && pointer().released &&
                              distance(pointer().position, position()) < dead_centre_radius;
    // The exchange has to stand last. It runs when the first two tests are false, so a refused
    // request leaves state_transition alone; set too early, it would block all later advances.
    if (closed || is_stray_tap || std::exchange(state_transition, true)) return;
    user_event(step_aside);
    after(2 * open_time, [this] {
        tut_state = static_cast<TutorialStep>(tut_state + 1);
        state_transition = false;
        set_up();
    });
}

void gui_gameplay_tutorial::set_up()
{
    // Set before anything slides in, because the explanation, and the next step aside, take their
    // speed from it.
    open_time = tut_state == tutorial_step::build || tut_state >= tutorial_step::last_hint ? slow : quick;
    switch (tut_state) {
    case tutorial_step::build:
        if (call_from_settings) {
            btn_back_tut = createButtonTargeted(back_place.x, back_place.y, elements_layer(), {this, button_action},
                                                {.action = back, .sprite = spr::button_round, .icon = spr::glyph_back});
        }
        restore_context_row();
        return explain("new_build_tutorial_1", guide_pose::waving);
    case tutorial_step::pick_card:
    case tutorial_step::confirm_building:
    // These steps have no words: request_advance has already sent the guide and her box away, and
    // they stay away while the spotlight points.
    case tutorial_step::cards: return;
    case tutorial_step::place_building: return explain("new_build_tutorial_2", guide_pose::pointing);
    case tutorial_step::finish_now:
        // The first look waits 1.5 s so that the job can start. A building without a running job
        // counts as finished, and an earlier look could pass over this step at once.
        after(time_to_start_building, [this] { watch_building(); });
        return explain("new_build_tutorial_3", guide_pose::standing);
    case tutorial_step::level_up: return give_level();
    case tutorial_step::last_hint: return offer_last_hint();
    case tutorial_step::learn: restore_context_row(); return explain("new_build_tutorial_4", guide_pose::pointing);
    // A step after learn has no case of its own and ends the tutorial.
    default: return leave();
    }
}

// Text and pose change at once, so this is called while the guide is away. The learn step is the
// exception: its button comes here without a step aside, and the words change in place.
void gui_gameplay_tutorial::explain(const char* text_key, int pose)
{
    tut_text = localizedString(text_key);
    zavu_index = pose;
    user_event(show_guide);
}

// A building that was finished before this step began will not report.
void gui_gameplay_tutorial::watch_building()
{
    // The watch ends itself when the step has moved on.
    if (tut_state != tutorial_step::finish_now) return;
    // Advancing takes 0.4 s, and the next look comes 0.5 s from now, when the step has usually
    // changed. A further request in between is dropped by state_transition. With no buildings at
    // all none_of is true, which also advances.
    if (std::ranges::none_of(all<p_building>(), &p_building::has_running_job)) request_advance();
    after(slow, [this] { watch_building(); });
}

void gui_gameplay_tutorial::give_level()
{
    // When the builders were faster than the learner, the building's row is still up and holds the notification back.
    if (const auto row = first<gui_context_box>(); row && row->context_spawned)
        run_context_action(context_action::close_menu);
    // From this step on, on_step no longer locks the camera, so the unlocking lasts.
    perform_event<_room_view_controller>(_room_view_controller::unlock);
    slide(fade_alpha, 0);
    const _player& player = the<_player>();
    // Gives the whole span from iXpStart to iXpEnd, whatever the learner already has, rounded up
    // and never below 1: a span of 12.5 gives 13, a span of 0 gives 1.
    scp_player_add_xp(std::max(1.0, std::ceil(player.iXpEnd - player.iXpStart)));
}

void gui_gameplay_tutorial::offer_last_hint()
{
    // Looks again in the next frame until the card reward is gone, so that the hint does not come
    // up together with it.
    if (exists<gui_card_reward>()) {
        after(Frames{1}, [this] { offer_last_hint(); });
        return;
    }
    _player& player = the<_player>();
    stop_tax_clock(player);
    player.sTaxTimer = player.event_after(0.5s, _player::tax_batch);
    slide(fade_alpha, darkness);
    explain("languagechange", guide_pose::cheering);
    // open_time is slow here, so the button comes after 1 s, when the guide and her box have both
    // arrived.
    after(2 * open_time, [this] {
        btn_next = createButtonTargeted(
            next_place.x, next_place.y, elements_layer(), {this, button_action},
            {.action = next, .sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_next, .scale = 0.8});
    });
}

void gui_gameplay_tutorial::show_learn_button()
{
    destroy_instance(btn_next);
    // Sets the step directly and not through request_advance, so there is no waiting and the guide
    // stays where she is.
    tut_state = tutorial_step::learn;
    set_up();
}

void gui_gameplay_tutorial::leave()
{
    // A second call does nothing. The flag also makes request_advance refuse and on_step put out
    // the spotlight during the fade.
    if (std::exchange(closed, true)) return;
    if (global().settingstutor) Analytics_SendEvent("SettingHelpTutorialFinish");
    // Drops a pending change of step, the watch on the buildings and a button still to come, any
    // of which could act during the fade-out.
    cancel_calls();
    perform_event(btn_back_tut, btn_parent::dismiss);
    // At this speed the box is gone after 0.4 s, before the object is destroyed at 0.5 s.
    open_time = quick;
    user_event(step_aside);
    slide(fade_alpha, 0);
    destroy_after(slow);
}

void gui_gameplay_tutorial::leave_with_learner()
{
    // Set before destroying, since on_destroy reads it to decide whether to report.
    left_with_learner = true;
    destroy();
}

void gui_gameplay_tutorial::slide(double& part, double goal, Seconds delay)
{
    // Without this an earlier tween would go on pulling the same value towards its old goal.
    stop_tweens(part);
    tween(part).to(goal).over(open_time).delay(delay).ease(Ease::in_out_sine);
}

void gui_gameplay_tutorial::draw_cover()
{
    if (!spotlight) return scp_fade_back(fade_alpha);
    if (!cover) cover = Surface(to_int(screen_width), to_int(screen_height));
    // Stores the new spotlight and compares the old one with it, so the cover is redrawn when the
    // spotlight changes and not in each frame.
    if (std::exchange(hole_in_cover, spotlight) != spotlight) {
        cover.redraw([this] {
            draw_rectangle(screen_area, colour::ink);
            // Drawing with this blend takes the circle out of the opaque cover. fade_alpha is
            // applied later to the whole picture, so fading needs no redraw.
            const Blended cutting(Blend::erase);
            draw_circle(spotlight->centre, spotlight->radius, colour::white);
        });
    }
    draw_sprite_stretched(cover.sprite(), screen_area, {.alpha = fade_alpha});
}

Vec2 gui_gameplay_tutorial::guide_place() const
{
    // With girl_in at 0 she stands at 153 - 300 = -147, at 0.5 at 3, and at 1 in her place at 153.
    return {girl_place.x - travel * (1 - girl_in), girl_place.y};
}

Look gui_gameplay_tutorial::guide_look() const
{
    return {.frame = zavu_index, .scale = girl_scale, .alpha = girl_in};
}

std::optional<Rect> gui_gameplay_tutorial::guide_area() const
{
    if (girl_in <= 0) return std::nullopt;
    return drawn_opaque_area(spr::guide_zavu, guide_place(), guide_look());
}

std::optional<Rect> gui_gameplay_tutorial::box_area() const
{
    if (box_in <= 0) return std::nullopt;
    Rect shown = box.area;
    // Must match the offset that on_draw_interface gives the box: half way in, it is 150 lower
    // than at rest.
    shown.y += travel * (1 - box_in);
    return shown;
}

void gui_gameplay_tutorial::on_draw_interface()
{
    // The cover comes first, so that the box, the guide and the hand stay bright above it.
    draw_cover();
    box.draw(tut_text, travel * (1 - box_in), box_in, 1);
    draw_sprite(spr::guide_zavu, guide_place().x, guide_place().y, guide_look());
    if (spotlight && spotlight->hand) draw_hand(*spotlight->hand);
}

} // namespace wb
