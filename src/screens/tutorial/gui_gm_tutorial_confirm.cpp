/*
 * Asks over the town whether to play the tutorial, and carries out the answer once the question
 * has faded away. The panel opens, the two buttons follow, and the first answer makes leave record
 * the choice and close everything. on_destroy then starts the tutorial or goes on to the learn
 * action, so the choice has to outlive the buttons that made it.
 */
#include "screens/tutorial/gui_gm_tutorial_confirm.hpp"

#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "screens/social/fwd.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Seconds open_time = 0.35s;
constexpr Seconds learn_delay = 0.3s;

// Round the question's centre.
constexpr Rect panel = Rect::centred(0, 0, 600, 300);
constexpr Rect text_area = Rect::centred(0, 54, 540, 84);
constexpr double icon_y = -62;
// Measured from the question's centre. The panel is 300 high, so 150 down is its lower edge.
constexpr Vec2 button_offset{110, 150};
constexpr Vec2 button_size{190, 80};

// Makes the buttons of the given types ignore clicks while a question exists. It reaches the
// instances that exist at the time of the call; a button created later is not covered. Instances
// that are no btn_parent are passed over.
template <class... Button>
void guard_while_asking()
{
    for (const Target& kind : {Target::all<Button>()...}) {
        for (Object* instance : kind.instances()) {
            if (auto* button = dynamic_cast<btn_parent*>(instance))
                button->ignore_click_arr.push_back(Target::all<gui_gm_tutorial_confirm>());
        }
    }
}

// Called from the question's own on_destroy, so the delayed part is put on _mgc, which stays. The
// HUD buttons are off for these 0.3 s, so that no tap gets in before the learn action.
void go_and_learn()
{
    the<_mgc>().tutorial_mode = false;
    set_hud_buttons_disabled(true);
    // From then on the window that opens keeps taps from them, also when it is closed without a game.
    the<_mgc>().after(learn_delay, [] {
        set_hud_buttons_disabled(false);
        scp_delayed_context(context_action::learn);
    });
}

} // namespace

void gui_gm_tutorial_confirm::on_create()
{
    guard_while_asking<btn_taxtimer_disp, btn_expand_contract, btn_social_control, btn_open_settings, btn_giftbox>();
    const Globals& run = global();
    // Two flags choose one of four names: prol_skip the pair, isFirstLaunch the name within it.
    const char* first_view = run.prol_skip ? "ShowProlSkipTutorialConfirm" : "ShowTutorialConfirm";
    const char* later_view = run.prol_skip ? "ShowProlSkipTutorialConfirmNoFirst" : "ShowpTutorialConfirmNoFirst";
    Analytics_SendEvent(run.isFirstLaunch ? first_view : later_view, as_screen_view);

    image_alpha = image_xscale = 0;
    animate(1);
    // There is nothing to answer with until the panel has opened fully, 0.35 s from here.
    after(open_time, [this] { add_buttons(); });
    restore_context_row(Frames{1});
}

// A question destroyed without an answer starts nothing, but the chat buttons are shown again in
// any case.
void gui_gm_tutorial_confirm::on_destroy()
{
    widgets.destroy();
    for (Object* chat : Target::all<btn_social_control>().instances()) chat->visible = true;
    // A learner who leaves the town while it fades out takes her answer along: the front door starts nothing.
    if (is_answered && global().is_login) start_tutorial ? start_gameplay_tutorial() : go_and_learn();
}

void gui_gm_tutorial_confirm::on_user_event(int event)
{
    // The event is tested first, so another event does not use up the one answer; a second tap
    // during the fade is ignored.
    if (event == answer && !std::exchange(is_answered, true)) leave();
}

void gui_gm_tutorial_confirm::add_buttons()
{
    const auto add = [this](double side, Action action, const char* label, int colour, const Sprite& glyph) {
        widgets.add(createButtonTargeted(
            x + side * button_offset.x, y + button_offset.y, elements_layer(), {this, answer},
            {.action = action, .text = localizedString(label), .frame = colour, .size = button_size, .icon = glyph}));
    };
    add(-1, yes, "yes", tone::green, spr::glyph_check);
    add(1, no, "no", tone::red, spr::glyph_cross);
}

void gui_gm_tutorial_confirm::animate(double goal)
{
    for (double* field : {&image_alpha, &image_xscale}) tween(*field).to(goal).over(open_time).ease(Ease::out_expo);
}

void gui_gm_tutorial_confirm::leave()
{
    // Kept in a field because on_destroy needs it 0.35 s later.
    start_tutorial = action_id == yes;
    if (!start_tutorial) {
        // Written down now and not in on_destroy, so a refusal counts even when the learner leaves
        // the town during the fade.
        global().tutor_skipped = true;
        the<_mgc>().play_first_tutorial = false;
        report_first_hour_view(global().isFirstLaunch ? "CityFirstTimeTutSkip" : "CityNoFirstTimeTutSkip");
    }
    animate(0);
    widgets.dismiss();
    // The same time as the closing animation, so the question goes when it has become invisible.
    destroy_after(open_time);
}

void gui_gm_tutorial_confirm::on_draw_interface()
{
    scp_fade_back(0.6 * image_alpha);
    // From here on places are relative to the question, which is why the panel lies round (0, 0).
    // The dark cover is drawn before, as it belongs to the whole screen.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel);
    draw_sunray({0, icon_y}, 0.45);
    draw_sprite(spr::icon_home, 0, icon_y);
    draw_paragraph(text_area, localizedString("do_tutorial"), {.size = 34});
}

} // namespace wb
