/*
 * Gives the yes, no, back and next buttons their look and their effect when pressed. Most handlers
 * follow one order: stop if may_dispatch refuses, let the base class act, then dismiss the button
 * and its counterparts. Inside a confirm dialog the counterparts are left alone, because
 * dismiss_every would reach every instance of that type on the screen. The variants differ mainly
 * in which buttons they take away and what they report.
 */
#include "ui/buttons/answer_buttons.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/result_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

constexpr Seconds next_button_rest = 1.5s;
// Centred 76 above the origin and 48 high, the label spans -100 to -52, which leaves the face
// below it to the sign.
constexpr Rect label_above = Rect::centred(0, -76, 240, 48);

void dress(btn_parent& button, int tone, const Sprite& sign)
{
    button.set_face(spr::button_round, tone);
    button.icon = sign;
}

/// A confirm dialog takes its own buttons away; those of the screen under it must stay.
template <class Other>
void dismiss_every(const btn_parent& pressed)
{
    // A button without a parent counts as one of the screen's own, so its counterparts are
    // dismissed.
    const Object* parent = pressed._parent.first();
    if (!parent || !parent->is<p_gui_user_confirm>()) perform_event<Other>(btn_parent::dismiss);
}

void report_speech_prompt(std::string_view event)
{
    // The exchange clears the flag, so one prompt gives one report, whichever of yes or no is
    // pressed first.
    if (std::exchange(global().stt_prompt, false)) Analytics_SendEvent(event);
}

} // namespace

void btn_gui_yes::on_create()
{
    Super::on_create();
    dress(*this, tone::green, spr::glyph_check);
}

void btn_gui_yes::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    // With auto_dismiss off this button stays, yet the no buttons still go.
    if (auto_dismiss) user_event(dismiss);
    dismiss_every<btn_gui_no>(*this);
    report_speech_prompt("STTChangePromptYes");
}

void btn_gui_no::on_create()
{
    Super::on_create();
    dress(*this, tone::red, spr::glyph_cross);
}

void btn_gui_no::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    const auto dialog = first<p_gui_user_confirm>();
    // The dialog may be gone, carry no never-show-again choice or have no handler for a refusal,
    // so each is checked before the call.
    if (dialog && dialog->never_show_again && dialog->never_show_again->refused) dialog->never_show_again->refused();
    report_speech_prompt("STTChangePromptNo");
    user_event(dismiss);
    dismiss_every<btn_gui_yes>(*this);
}

void btn_gui_yes_nodismiss::on_create()
{
    Super::on_create();
    dress(*this, tone::green, spr::glyph_check);
    // Set after the base class's on_create, so that this value is the one that stands.
    do_pulse = false;
}

void btn_gui_no_nodismiss::on_create()
{
    Super::on_create();
    dress(*this, tone::red, spr::glyph_cross);
    do_pulse = false;
}

void btn_gui_no_nodismiss::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    // Takes away only itself; unlike btn_gui_no it leaves the yes buttons in place.
    user_event(dismiss);
}

void btn_confirm_back::on_create()
{
    Super::on_create();
    dress(*this, tone::blue, spr::glyph_back);
}

void btn_confirm_back::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    user_event(dismiss);
    dismiss_every<btn_gui_no>(*this);
}

void btn_gui_yes_text::on_create()
{
    Super::on_create();
    dress(*this, tone::green, spr::glyph_check);
}

void btn_gui_yes_text::on_dispatch()
{
    // An open confirm dialog keeps this button from acting, whichever object owns the dialog.
    if (exists<p_gui_user_confirm>() || !may_dispatch()) return;
    Super::on_dispatch();
    report_result_action("Finish");
    if (auto_dismiss) user_event(dismiss);
    dismiss_every<btn_gui_no>(*this);
}

void gui_yes_text_top::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::green);
}

void gui_yes_text_top::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    user_event(dismiss);
    dismiss_every<btn_gui_no>(*this);
}

void gui_yes_text_top::draw_content() const
{
    // Drawn in this order so that the sign and caption lie over the face. The sign sits at the
    // centre of face_top, not of the whole button.
    draw_face();
    draw_sprite(spr::glyph_check, 0, face_top().centre().y, {.scale = icon_scale});
    draw_caption(label_above);
}

void btn_gui_next::on_create()
{
    Super::on_create();
    dress(*this, tone::blue, spr::glyph_next);
}

void btn_gui_next::on_tapped()
{
    if (is_play_again_btn) note_play_again();
}

void btn_gui_next::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    // The caption tells a replay from a plain next here, so it must be the localised text of that
    // very key for the report to be sent.
    if (text == localizedString("mg7_play_again")) report_result_action("PlayAgain");
    user_event(dismiss);
    dismiss_every<btn_gui_no>(*this);
}

void btn_gui_next_nodismiss::on_create()
{
    Super::on_create();
    dress(*this, tone::blue, spr::glyph_next);
}

void btn_gui_next_nodismiss::on_release()
{
    // During the rest a release is handled as the pointer leaving, so the press ends without
    // counting as a tap.
    if (clickable)
        Super::on_release();
    else
        on_leave();
}

void btn_gui_next_nodismiss::on_tapped()
{
    // The button stays on screen, so it ignores further taps for 1.5 s; otherwise a quick double
    // tap would act twice.
    clickable = false;
    after(next_button_rest, [this] { clickable = true; });
}

} // namespace wb
