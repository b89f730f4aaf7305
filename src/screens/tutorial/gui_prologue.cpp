/*
 * Tells the opening story as a row of slides over a hidden town, with the current one in ui_state.
 * build prepares a slide, show fades it in, add_buttons lets taps in after a pause, and go_on
 * hides it and builds the next. At some slides the story steps aside for another screen, the
 * placement game or the profile, and waits for an advance event. Progress is kept in the account,
 * from where resume_first_start can take the story up again. on_destroy gives the town back,
 * unless the learner has left it.
 */
#include "screens/tutorial/gui_prologue.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/prologue.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "data/packages/missing_data.hpp"
#include "minigames/actions.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "runtime/input.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/social_actions.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "screens/tutorial/story_box.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/cell.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/effects/overlays.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds open_time = 0.5s;
// 1 s: long enough for a slide to fade out, and for the box, which starts 0.5 s late, to fade in.
constexpr Seconds slide_gap = 2 * open_time;
constexpr Seconds hint_delay = 5s;
constexpr Seconds animation_length = 3s;
constexpr Seconds animation_frame_time = 0.18s;
// The last frame appears after 13 * 0.18 = 2.34 s, well inside the 3 s of animation_length. More
// or slower frames must still fit.
constexpr int animation_frames = 14;
constexpr int names_view = 3; ///< Of the profile.
/// The slide, plus one, from which the story goes on at the next start; 0 once it is over.

constexpr double full_dimming = 0.7;
// Light enough for the town to be seen behind the last slide.
constexpr double town_dimming = 0.15;
constexpr Rect panel = Rect::centred(640, 300, 905, 545);
constexpr StoryBox box{Rect::centred(680, 640, 1016, 148), 420, 620};
constexpr Rect mayor_ribbon = Rect::centred(640, 352, 380, 72);
constexpr Vec2 next_place{1112, 636};
constexpr Vec2 skip_place{1188, 56};
constexpr Vec2 skip_size{140, 64};
constexpr double travel = 200;

struct SlideLook {
    int text = 0;
    // At -1, load_slide shows the key on its slide and no picture on the others.
    int illustration = -1; ///< In the package.
    int pose = guide_pose::pointing;
    Vec2 speaker{220, 415};
    double speaker_scale = 1;
};

// Indexed by ui_state, so the order must follow Slide. The text numbers have a gap: 1 is not used.
constexpr SlideLook slides[]{
    {.text = 0, .illustration = 0},
    {.text = 2, .illustration = 1},
    {.text = 3, .pose = guide_pose::cheering, .speaker = {160, 475}, .speaker_scale = 0.75},
    {.text = 4, .pose = guide_pose::standing},
    {.text = 5, .illustration = 2, .pose = guide_pose::standing},
    {.text = 6, .pose = guide_pose::pointing, .speaker = {190, 500}, .speaker_scale = 0.85},
};

// The strip names both the folder and the file: "animation" with frame 4 is
// extracted/prologue/animation/animation_4.png.
Sprite package_image(std::string_view strip, int frame, Vec2 origin)
{
    return load_sprite(fmt::format("extracted/prologue/{0}/{0}_{1}.png", strip, frame), 1, origin);
}

void report(std::string_view name)
{
    // For the name "_1" this sends ShowFirstPrologue_1 at a first launch and ShowPrologue_1
    // otherwise.
    Analytics_SendEvent(fmt::format("Show{}Prologue{}", global().isFirstLaunch ? "First" : "", name), as_screen_view);
}

// Step 3 has names of its own, and from step 6 on nothing is sent.
void report_step(int step)
{
    if (step == 3)
        report(global().isFirstLaunch ? "_3_MG0Finish" : "_3_MG0FinishReg");
    else if (step < 6)
        report(fmt::format("_{}", step));
}

void reveal_town()
{
    hide_town_for_prologue(false);
    show_town_as_at_first();
}

/// What the learner has seen is hers: quitting later brings her back to the naming, or to the slides after it.
void remember_slide(int slide)
{
    change_current_account([slide](AccountRecord& record) { record.prompts.iPrologueResume = slide + 1; });
}

void forget_slide()
{
    change_current_account([](AccountRecord& record) { record.prompts.iPrologueResume = 0; });
}

} // namespace

void resume_first_start()
{
    // The stored number is one higher than the slide, so a stored 0 turns into -1 and is refused
    // below as lying before the first slide.
    const int slide = current_account().prompts.iPrologueResume - 1;
    if (slide < gui_prologue::island || slide > gui_prologue::town || exists<gui_prologue>() || global().is_visitor)
        return;
    // on_create puts off its first look at the packages by a frame, so the two fields set below
    // are in place before build reads them.
    const auto prologue = create<gui_prologue>(screen_centre.x, 300, layer_gui_elements);
    prologue->ui_state = static_cast<gui_prologue::Slide>(slide);
    prologue->resumed = true;
}

void gui_prologue::on_create()
{
    global().prologue_mode = true;
    hide_context_row();
    hide_town_for_prologue(true);
    fade(dimming, full_dimming);
    after(Frames{1}, [this] { wait_for_packages(); });
}

void gui_prologue::on_destroy()
{
    Globals& run = global();
    run.prologue_mode = false;
    // The learner is no longer in the town, so it is not shown again and no starting funds are
    // handed out.
    if (left_with_learner) return widgets.destroy();
    run.mg_first = run.mg_select_first = true;
    widgets.destroy();
    hide_context_row();
    reveal_town();
    // After a skip the placement game is already on its way from take_skip, and the funds are not
    // started from here.
    if (!call_from_prolog_skip) scp_delayed_context(context_action::starting_funds);
}

void gui_prologue::leave_with_learner()
{
    left_with_learner = true;
    destroy();
}

void gui_prologue::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // One event for both directions: the first one, sent when the packages are there, opens
        // the story, and a later one ends it.
        if (!std::exchange(closed, false)) return destroy();
        scp_destroy_loading_gui();
        return build();
    case build_slide: return build();
    case button_action:
        // A release anywhere can arrive here as next, also while a slide is still fading in or a
        // reward lies on top; such taps are dropped.
        if (!awaits_tap || exists<gui_card_reward>()) return;
        return action_id == skip ? take_skip() : take_next();
    case advance: return go_on();
    case dramatic_animation: return play_animation();
    }
}

// The screens that it steps aside for give the town back when they close.
void gui_prologue::on_step()
{
    perform_event<_room_view_controller>(_room_view_controller::lock);
    if (ui_state < town) set_hud_visible(false);
}

void gui_prologue::on_global_release()
{
    // A tap meant for a dialog or the profile must not turn the slide. The skip button is left out
    // below because it sends its own action, and the same tap would otherwise count as next too.
    if (dialog_is_open() || exists<gui_player_profile>()) return;
    if (skip_button && skip_button->bounds().contains(pointer().position)) return;
    perform_action(this, next, button_action);
}

void gui_prologue::wait_for_packages()
{
    // Looks once a second until both packages are verified, the story's own and that of the
    // placement game which it leads into.
    if (is_package_verified("prologue") && is_package_verified("MG0")) return user_event(open_or_close);
    // When loading them again has not helped, the learner goes on without the story.
    if (asked_for_packages && !dialog_is_open() && !the<_package>().is_busy()) return destroy();
    // Stays false when no offer was made, so the next look tries again; once it is true, the offer
    // is not repeated.
    if (!asked_for_packages) asked_for_packages = offer_to_fetch_packages();
    after(1s, [this] { wait_for_packages(); });
}

void gui_prologue::build()
{
    // The exchange stands first, so the flag is used up by the first build whatever the slide. A
    // learner resumed at new_mayor has played already and goes straight to the naming.
    if (std::exchange(resumed, false) && ui_state == new_mayor) {
        step_aside();
        return ask_names();
    }
    // A slide beyond key is stored as key, so a return never starts later than there.
    if (ui_state >= new_mayor) remember_slide(std::min<int>(ui_state, key));
    if (ui_state == island) report_step(step_count);
    // Counts the slides shown up to secret, for the name of the skip event.
    if (ui_state <= secret) ++skip_from;
    if (ui_state == new_mayor) hide_placement_praise();
    // This slide starts its animation by itself, without a tap.
    if (ui_state == building_day) event_after(open_time, dramatic_animation);
    if (ui_state == town) {
        report("FinishedZavu");
        analytics_set_user_id(std::to_string(the<_player>().iUID));
        forget_slide();
        // Ends the story before the last slide is shown. The progress has been cleared just above,
        // and on_destroy reveals the town.
        if (unskipable) return destroy();
        reveal_town();
    }
    load_slide();
    show();
}

void gui_prologue::load_slide()
{
    const SlideLook& slide = slides[ui_state];
    const std::string text_key = fmt::format("prologue_{}", slide.text);
    // A text that is not there leaves the box empty.
    text = has_localized_string(text_key) ? dialogChatConstants(localizedString(text_key)) : "";
    speaker = ui_state == town ? Sprite(spr::guide_zavu) : package_image("professor", slide.pose, {230, 326});
    if (slide.illustration >= 0)
        illustration = package_image("illustration", slide.illustration, {466, 270});
    else
        illustration = ui_state == key ? Sprite(spr::prologue_key) : Sprite();
}

void gui_prologue::show()
{
    const bool over_town = ui_state == town;
    fade(dimming, over_town ? town_dimming : full_dimming);
    fade(panel_in, over_town ? 0 : 1);
    fade(illustration_in, 1);
    fade(speaker_in, 1);
    fade(box_in, 1, open_time);
    // On building_day the text fades in together with the picture; elsewhere it waits for the box.
    fade(text_in, 1, ui_state == building_day ? 0s : open_time);
    if (over_town) {
        // Takes away the last frame behind the white veil and lets the veil fade, so that the town
        // comes out of the white.
        animation = {};
        fade(veil, 0);
    }
    // Taps count only once there is something to read, so that a double tap skips nothing.
    buttons_due = after(slide_gap, [this] { add_buttons(); });
}

void gui_prologue::add_buttons()
{
    // Waits frame by frame until the learner has seen the result of the placement game; the
    // buttons, and with them the taps, come after that.
    if (ui_state == new_mayor && !is_placement_result_seen()) {
        buttons_due = after(Frames{1}, [this] { add_buttons(); });
        return;
    }
    awaits_tap = true;
    widgets.add(createButtonTargeted(
        next_place.x, next_place.y, elements_layer(), {this, button_action},
        {.action = next, .sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_next}));
    if (use_skip && ui_state <= secret) {
        skip_button = widgets.add(createButtonTargeted(
            skip_place.x, skip_place.y, elements_layer(), {this, button_action},
            {.action = skip, .text = localizedString("skip"), .frame = tone::purple, .size = skip_size}));
    }
    if (ui_state != island) return;
    // 5 - 1 = 4 s after the buttons, so 5 s after the slide began. hide cancels it when the
    // learner is faster.
    hint_due = after(hint_delay - slide_gap, [this] {
        widgets.add(create<obj_hand_animation>(next_place + Vec2{0, -36}, elements_layer() - 1))->rotat = 180;
    });
}

void gui_prologue::hide(bool despawn_all)
{
    // Cleared at once, so a second tap on the same slide is dropped in on_user_event.
    awaits_tap = false;
    // Buttons or a hint still to come would otherwise turn up on the next slide or over the screen
    // it steps aside for.
    buttons_due.cancel();
    hint_due.cancel();
    widgets.dismiss();
    fade(text_in, 0);
    fade(illustration_in, 0);
    // Between ordinary slides the speaker, the panel and the box stay, and just the text and the
    // picture change.
    if (!despawn_all) return;
    for (double* part : {&speaker_in, &panel_in, &box_in}) fade(*part, 0);
}

void gui_prologue::go_on()
{
    // After a skip, or on the last slide, an advance that still arrives from another screen
    // changes nothing.
    if (closed || call_from_prolog_skip || ui_state == town) return;
    report_step(++step_count);
    // The step has been counted and reported by now; a change already under way is not started
    // twice.
    if (slide_change.pending()) return;
    hide(ui_state == building_day);
    fade(dimming, full_dimming);
    slide_change = after(slide_gap, [this] {
        ui_state = static_cast<Slide>(ui_state + 1); // Never past the town, which goes on no further.
        build();
    });
}

void gui_prologue::step_aside()
{
    hide(true);
    fade(dimming, 0);
}

void gui_prologue::take_next()
{
    fxPlay(snd::whoosh);
    switch (ui_state) {
    case secret:
        // Stored for the time away in the game: a learner who quits there starts the story from
        // the beginning.
        remember_slide(island);
        step_aside();
        after(slide_gap, [] { scp_delayed_context(context_action::evaluation); });
        // The game is asked for after 1 s and first checked after 4 s, which gives it time to
        // open.
        after(4 * slide_gap, [this] { watch_placement_game(); });
        return;
    case new_mayor:
        step_aside();
        perform_event<gui_mg_0>(evaluation_event::open_or_close);
        return ask_names();
    // Hides the slide without going on, because the animation sends the advance when its time is
    // up.
    case building_day: return hide(true);
    case town:
        step_aside();
        // The story is open, so this event destroys it, after the 1 s in which it fades.
        event_after(slide_gap, open_or_close);
        return;
    default: return go_on();
    }
}

// The next slide comes with an advance event from outside, not from here.
void gui_prologue::ask_names()
{
    after(slide_gap, [] { scp_delayed_context(context_action::profile, {names_view}); });
}

void gui_prologue::take_skip()
{
    forget_slide();
    // call_from_prolog_skip makes go_on ignore later advances and on_destroy leave out the
    // starting funds.
    global().prol_skip = call_from_prolog_skip = true;
    Analytics_SendEvent(fmt::format("ShowPrologue{}Skip_{}", global().isFirstLaunch ? "First" : "", skip_from),
                        as_screen_view);
    step_aside();
    event_after(slide_gap, open_or_close);
    scp_delayed_context(context_action::evaluation, {.after_skipped_prologue = true});
}

// A placement game that could not be played never reports a result.
void gui_prologue::watch_placement_game()
{
    // The watch ends when the story has moved on or is about to.
    if (ui_state != secret || slide_change.pending()) return;
    // The town's row is back, but neither the game nor a dialog is there. A moment between two
    // screens can look like this too, so the story ends only if the game is still missing 2 s
    // later.
    const bool is_missing = exists<gui_context_box>() && !exists<gui_mg_0>() && !dialog_is_open();
    after(2 * slide_gap,
          [this, is_missing] { is_missing && !exists<gui_mg_0>() ? destroy() : watch_placement_game(); });
}

void gui_prologue::play_animation()
{
    show_animation_frame(0);
    fade(animation_in, 1);
    // The veil starts at 2.5 s and is fully white at 3.7 s. The advance comes at 3 s and builds
    // the next slide 1 s later, at 4 s, so the change happens behind the white.
    tween(veil).to(1).delay(animation_length - 0.5s).over(1.2s);
    event_after(animation_length, advance);
}

void gui_prologue::show_animation_frame(int frame)
{
    animation = package_image("animation", frame, {480, 270});
    const bool is_last = frame == animation_frames - 1;
    // The pitch climbs with the frames, from 1 at frame 0 to 1.6 at frame 12; frame 13, the last,
    // has the fanfare.
    is_last ? fxPlay(snd::fanfare) : fxPlay(snd::pop, {.pitch = 1 + frame * 0.05});
    if (!is_last) after(animation_frame_time, [this, frame] { show_animation_frame(frame + 1); });
}

void gui_prologue::fade(double& field, double value, Seconds delay)
{
    // The value may still be moving from an earlier fade, and two tweens on it would pull in
    // different directions.
    stop_tweens(field);
    tween(field).to(value).over(open_time).delay(delay).ease(Ease::in_out_sine);
}

Vec2 gui_prologue::speaker_place() const
{
    const SlideLook& slide = slides[ui_state];
    // Comes in from the left: a speaker whose place is 220 starts at 20 and has arrived when
    // speaker_in is 1.
    return {slide.speaker.x - travel * (1 - speaker_in), slide.speaker.y};
}

Look gui_prologue::speaker_look() const
{
    const SlideLook& slide = slides[ui_state];
    return {.frame = slide.pose, .scale = slide.speaker_scale, .alpha = speaker_in};
}

std::optional<Rect> gui_prologue::speaker_area() const
{
    // There is no area while the speaker is away or has no picture yet, as before the first slide
    // is loaded.
    if (speaker_in <= 0 || !speaker) return std::nullopt;
    return drawn_opaque_area(speaker, speaker_place(), speaker_look());
}

void gui_prologue::on_draw_interface()
{
    scp_fade_back(dimming);
    draw_nine_slice(spr::panel, panel, {.alpha = panel_in});
    draw_sprite(illustration, panel.centre().x, panel.centre().y, {.alpha = illustration_in});
    if (ui_state == new_mayor && speaker_in > 0) {
        draw_sunray(panel.centre(), 3, speaker_in / 4);
        const Placed faded({.alpha = speaker_in});
        draw_title_ribbon(mayor_ribbon, localizedString("prologue_new_mayor"), tone::purple);
    }
    // Drawn over the panel and the picture, with the veil above it. The box and the speaker come
    // after both, so they are not covered by the white.
    draw_sprite_stretched(animation, screen_area, {.alpha = animation_in});
    scp_fade_back(veil, colour::white);
    box.draw(text, travel * (1 - box_in), box_in, text_in);
    draw_sprite(speaker, speaker_place().x, speaker_place().y, speaker_look());
}

} // namespace wb
