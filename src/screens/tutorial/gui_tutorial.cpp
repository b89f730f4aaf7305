#include "screens/tutorial/gui_tutorial.hpp"

#include "accounts/account_record.hpp"
#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/_notification.hpp"
#include "rewards/rewards.hpp"
#include "runtime/view.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/dialog_record.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "screens/tutorial/guides/p_girl.hpp"
#include "screens/tutorial/p_gui_ribbon_confirm.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <array>
#include <optional>

namespace wb {
namespace {

constexpr Seconds dialog_delay = 0.35s;
// Being below 1, this also makes _girls::shown_x() stand her at zavu_spc_sm, which the start event
// sets to zavu_stands_at, instead of at her full-size place on the left.
constexpr double tour_scale = 0.82;
constexpr double tour_height = 440;
// The text box across the foot of the screen ends above its edge, and starts below the arrow that moves the tour on.
constexpr double tour_box_height = 136;
constexpr double tour_box_shift = -22;
constexpr double zavu_stands_at = 1000;
constexpr double usual_small_place = 275;
// After a press that counted, can_progress stays false until the timer of a show_arrow has run
// this long, which holds back quick double presses.
constexpr Seconds progress_delay = 1s;
constexpr Seconds finish_delay = 0.3s;
constexpr Seconds hole_move = 0.5s;
constexpr double cover_alpha = 0.75;
constexpr double resting_radius = 105;
constexpr double pulse_radius = 157.5;

constexpr Vec2 arrow_place{640, 500};
constexpr Rect title_area = Rect::centred(640, 80, 370, 70);
constexpr Rect slots_panel = Rect::centred(640, 345, 340, 300);
constexpr Rect slots_ribbon = Rect::centred(640, 185, 272, 65);
constexpr double first_slot_x = 510;
// The five slots stand at 510, 575, 640, 705 and 770, centred on the panel's 640. Another star_num
// or pitch needs another first_slot_x to stay centred.
constexpr double slot_pitch = 65;
constexpr double slot_y = 345;
constexpr double slot_card_scale = 0.175;
constexpr double unearned_card_alpha = 0.45;

// The first line is the intro and has no slide; line n shows slides[n - 1]. So this array must
// stay one longer than slides: with a seventh key alone, slide(6) would ask for slides.at(5) and
// throw.
constexpr std::array<std::string_view, 6> line_keys{"tutorial_dialog_1", "tutorial_dialog_3", "tutorial_dialog_4",
                                                    "tutorial_dialog_5", "tutorial_dialog_6", "tutorial_dialog_7"};

/// Where Zavu and her text box stand, so that they leave the hole free.
struct GuidePlace {
    double zavu_x; ///< Her picture's shift from where she stands.
    double the_x;  ///< Her text's offset.
    double box_w;
    // The middle of the text box, not its left edge: obj_zavu::box_area() centres the box on it.
    double box_x_pos;
};

struct Slide {
    std::string_view title;
    Vec2 hole;
    bool has_hole = true;
    std::optional<GuidePlace> guide = {}; ///< Unchanged when none.
};

// The build and learn buttons stand at the right end of the row, so Zavu steps to the left for them, and back to the
// right for the chat button at the left end.
constexpr std::array<Slide, 5> slides{
    Slide{"city_assets", {54, 222}}, Slide{"your_level", {120, 70}},
    Slide{
        "build_play", {screen_width - 75, screen_height - 75}, true, GuidePlace{-850, -730, 700, screen_centre.x - 50}},
    Slide{"chat_visit", {75, screen_height - 75}, true, GuidePlace{0, -800, 830, screen_centre.x}},
    Slide{"tutorial_complete", {}, false}};

void play_tour(p_girl& zavu)
{
    // The lines are appended below, so any left from an earlier dialog would be spoken before the
    // tour's own.
    zavu.chat_array.clear();
    zavu.speech = false;
    zavu.box_h = tour_box_height;
    zavu.box_y = tour_box_shift;
    zavu.chat = Bubble::wide;
    zavu.iPlaybackType = PlaybackType::manual;
    zavu.isTypewriter = false;
    zavu.is_skipable = false;
    zavu.auto_dismiss = true;
    for (int line = 0; line < std::ssize(line_keys); ++line) {
        zavu.chat_array.push_back(
            {.text = localizedString(line_keys[line]), .time = line_waits, .pose = 1, .command = [line](p_girl&) {
                 // The cover is looked up when the line plays, not captured, so a line that plays
                 // after the cover has gone changes nothing.
                 if (const auto cover = first<gui_tutorial_bg>()) cover->slide(line);
             }});
    }
    zavu.user_event(p_girl::play);
}

// Clears the debt in the player's flag, which on_create() reads as first_run, and in the account's
// record, so that the two agree. This happens after an early end too.
void store_tour_done()
{
    if (const auto player = first<_player>()) player->b_current_play_tutorial = false;
    change_current_account([](AccountRecord& record) { record.prompts.bPlayTutorial = false; });
}

} // namespace

void gui_tutorial::on_create()
{
    if (count<gui_tutorial>() > 1) return destroy();
    // Read while the flag still stands, since on_destroy() clears it; the cover gets a copy at the
    // start event.
    first_run = the<_player>().b_current_play_tutorial;
}

void gui_tutorial::on_user_event(int event)
{
    // A second start while the cover is up is ignored, so the dialog isn't begun again in the
    // middle of the tour.
    if (event != start || exists<gui_tutorial_bg>()) return;
    const auto cover = create<gui_tutorial_bg>(0, 0, layer_girls + 1);
    cover->first_run = first_run;
    cover->slide_title = localizedString("tutorial_intro");
    // Zavu stands small at the right, out of the way of the holes on the left.
    if (const auto zavu = first<obj_zavu>()) {
        // The defaults must change along with the current scale, because obj_zavu::on_reset()
        // copies them back and would return her to full size. The current scale must be set before
        // the dialog starts, as shown_x() reads it to choose her place.
        zavu->default_xscale = zavu->default_yscale = zavu->image_xscale = zavu->image_yscale = tour_scale;
        zavu->default_y = zavu->y = tour_height;
        zavu->the_x = -850;
        zavu->box_w = 830;
        zavu->not_speech_width = 800;
        zavu->chat_text_scale = 0.9;
    }
    if (const auto girls = first<_girls>()) girls->zavu_spc_sm = zavu_stands_at;
    after(dialog_delay, [] { dialog_zavu_play(play_tour, {}, 1); });
}

void gui_tutorial::on_destroy()
{
    if (const auto zavu = first<obj_zavu>()) {
        // Her current scale and height are left alone here; they take these defaults at her next
        // on_reset().
        zavu->default_xscale = zavu->default_yscale = 1;
        zavu->default_y = 360;
        zavu->zavu_x = 0;
        zavu->box_x_pos = screen_centre.x;
    }
    if (const auto girls = first<_girls>()) girls->zavu_spc_sm = usual_small_place;
    // Must come before the flag is cleared below, or the event would not be sent.
    if (the<_mgc>().play_first_tutorial) Analytics_SendEvent("FinishTutorial", true);
    store_tour_done();
    the<_mgc>().play_first_tutorial = false;
    Analytics_SendEvent("ShowCity", true);
}

void gui_tutorial_bg::on_create()
{
    if (count<gui_tutorial_bg>() > 1) return destroy();
    // This blocks the buttons that exist now. The arrow and the finish button are made later and
    // have can_click set by hand.
    for (btn_parent* button : all<btn_parent>()) button->can_click = false;
}

void gui_tutorial_bg::on_destroy()
{
    send_guides_away();
    destroy_instance(arrow);
    destroy_instance(finish_button);
    for (btn_parent* button : all<btn_parent>()) button->can_click = true;
    // After cards, their screen brings the town's buttons back.
    if (!(first_run && finished_tour))
        if (const auto box = first<gui_context_box>())
            box->after(0.25s, [] { perform_event<gui_context_box>(context_box_event::default_row); });
}

void gui_tutorial_bg::on_user_event(int event)
{
    switch (event) {
    case show_finish: return finish();
    case show_arrow:
        if (!arrow) {
            arrow = createButtonTargeted(
                arrow_place.x, arrow_place.y, layer_girls - 2, {this, arrow_pressed},
                {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_next, .scale = 1.4});
            arrow->can_click = true;
        }
        return void(after(progress_delay, [this] { can_progress = true; }));
    case go_on: user_event(show_arrow); return void(after(0.2s, [] { tutorial_progression_helper(); }));
    case ask_to_end:
        if (!first_run) return;
        // A first "no" to the tour leads to this second question. Yes ends the tour without cards;
        // no goes on exactly as if the tour had been accepted.
        scpGetUserConfirm({.owner = this,
                           .title = "end_tutorial",
                           .body = "tutorial_title",
                           .on_yes = [this] { user_event(end_early); },
                           .on_no = [this] { user_event(go_on); }});
        return;
    case arrow_pressed: return press_arrow();
    case finished: finished_tour = true; return end_tour();
    case end_early:
        // Once the finish button stands, the tour ends through it, and on a first run with the
        // cards. The ending flag keeps the two ways out from both running.
        if (finish_button || ending) return;
        Analytics_SendEvent("TutorialExitEarly");
        ending = true;
        destroy_all<gui_tutorial>();
        return destroy();
    }
}

void gui_tutorial_bg::slide(int line)
{
    if (line == 0) {
        if (!first_run) return user_event(show_arrow);
        if (asked) return;
        asked = true;
        after(0.55s, [this] {
            scpGetUserConfirm<p_gui_ribbon_confirm>({.owner = this,
                                                     .title = "tutorial_intro",
                                                     .body = "tutorial_title_1",
                                                     .on_yes = [this] { user_event(go_on); },
                                                     .on_no = [this] { user_event(ask_to_end); },
                                                     .bType = 8});
        });
        return;
    }
    const Slide& shown = slides.at(line - 1);
    is_intro = false;
    slide_title = localizedString(shown.title);
    star_fill = line;
    has_hole = shown.has_hole;
    // A slide without a guide place leaves her where she was, so the last slide keeps the place
    // set for the chat button.
    if (const auto zavu = first<obj_zavu>(); zavu && shown.guide) {
        zavu->zavu_x = shown.guide->zavu_x;
        zavu->the_x = shown.guide->the_x;
        zavu->box_w = shown.guide->box_w;
        zavu->box_x_pos = shown.guide->box_x_pos;
    }
    if (shown.has_hole) {
        if (line == 1) hole = shown.hole;
        tween(hole.x).to(shown.hole.x).over(hole_move).ease(Ease::in_sine);
        tween(hole.y).to(shown.hole.y).over(hole_move).ease(Ease::in_sine);
        // Started once, since patrol keeps the radius swinging between 105 and 157.5 through the
        // later slides.
        if (line == 1)
            tween(circle_size).to(pulse_radius).over(0.5s).ease(Ease::in_out_circ).play(Play::patrol).ambient();
    }
    if (line == std::ssize(line_keys) - 1) {
        // Set before the wait for the finish button, so that neither press_arrow() nor on_step()
        // brings up another arrow meanwhile.
        hide_next = true;
        event_after(finish_delay, show_finish);
    }
}

void gui_tutorial_bg::press_arrow()
{
    // Early presses count too. Until the first press on_step() adds no arrow, which keeps one from
    // appearing while the opening question is still unanswered.
    ++presses;
    // The reference is emptied as the button is told to leave, so a new arrow can be made without
    // waiting for the old one to go.
    perform_event(std::exchange(arrow, {}), btn_parent::dismiss);
    if (!can_progress) return;
    can_progress = false;
    // During the intro of a first run the question decides how the tour continues, so a press
    // there does not call go_on.
    if (!finish_button && (!first_run || !is_intro) && !hide_next) user_event(go_on);
    if (!first_run) Analytics_SendEvent("SettingHelpIntroductionNext");
}

void gui_tutorial_bg::on_step()
{
    // A press that came too early leaves the screen with an arrow all the same.
    if (presses > 0 && !arrow && !finish_button && !hide_next) user_event(show_arrow);
}

void gui_tutorial_bg::finish()
{
    perform_event(std::exchange(arrow, {}), btn_parent::dismiss);
    if (finish_button) return;
    finish_button = createButtonTargeted(arrow_place.x, arrow_place.y, layer_girls - 3, {this, finished},
                                         {.text = localizedString(first_run ? "tutorial_collect" : "end_tutorial"),
                                          .frame = tone::green,
                                          .size = {320, 80}});
    finish_button->can_click = true;
}

void gui_tutorial_bg::end_tour()
{
    if (ending) return;
    ending = true;
    // Both values are copied first, because the cards are dealt after the cover has been
    // destroyed.
    const bool deal_cards = first_run;
    const int cards = star_fill;
    destroy();
    destroy_all<gui_tutorial>();
    scp_tick_ach(0);
    if (const auto notifications = first<_notification>()) notifications->notif_state["tutorial"] = false;
    Analytics_SendEvent("SettingHelpIntroductionComplete");
    if (deal_cards) scp_delayed_context(context_action::reward_cards, {.round = {cards}, .source = "play_tutorial"});
}

void gui_tutorial_bg::on_draw_interface()
{
    // The row is away while the tour runs; the holes of its last slides show where its buttons stand.
    const DefaultRowPlaces row = default_row_places();
    // Drawn before the cover, so that the pictures are darkened except where the hole lets one
    // through. The title and the slots come after it and stay bright.
    p_context_box_button::draw_picture(row.learn, obj_context_edu::look(), cover_alpha);
    p_context_box_button::draw_picture(row.build, obj_context_build::look(), cover_alpha);
    p_context_box_button::draw_picture(row.chat, btn_social_control::look(), cover_alpha);
    draw_cover();
    draw_title_ribbon(title_area, slide_title, tone::blue);
    if (!first_run || is_intro) return;
    draw_nine_slice(spr::panel, slots_panel);
    draw_title_ribbon(slots_ribbon, localizedString("card_earn"), tone::purple);
    // A slot that a slide has reached holds the back of a reward card, as the cards are dealt; the others hold a
    // blank card, faded, still to be won.
    for (int slot = 0; slot < star_num; ++slot) {
        const bool earned = slot < star_fill;
        draw_sprite(earned ? spr::reward_card_back : spr::reward_card_face, first_slot_x + slot * slot_pitch, slot_y,
                    {.scale = slot_card_scale, .alpha = earned ? 1.0 : unearned_card_alpha});
    }
}

void gui_tutorial_bg::draw_cover()
{
    // The intro and the last slide have no hole and need no surface; the same alpha keeps the
    // darkness equal.
    if (!has_hole) return scp_fade_back(cover_alpha);
    if (!cover) cover = Surface(to_int(screen_width), to_int(screen_height));
    // The surface is repainted when the hole has moved or changed size. The starting
    // radius_in_cover of 0 differs from circle_size, which forces the first painting.
    if (hole != hole_in_cover || circle_size != radius_in_cover) {
        hole_in_cover = hole;
        radius_in_cover = circle_size;
        cover.redraw([this] {
            draw_rectangle(screen_area, colour::ink);
            // Erasing must follow the fill, or the fill would close the hole again. The sheet is
            // painted opaque and gets its alpha when drawn, so the darkness is even and the hole
            // fully clear.
            const Blended cutting(Blend::erase);
            draw_circle(hole, circle_size, colour::white);
        });
    }
    draw_sprite_stretched(cover.sprite(), screen_area, {.alpha = cover_alpha});
}

} // namespace wb
