/*
 * Puts up a tips panel with signs for listening, speaking or both, then goes on to the creator's
 * event. A timer started at creation and a tap outside the buttons both lead to finish, which
 * closes the window and then performs the event. The tick box starts from the player's
 * b_mg_silent, and on_closing writes its state back to the player and the account.
 */
#include "minigames/framework/window/gui_load_screen_speech.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Frames reading_time{200};

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 660, 440);
constexpr double signs_y = -100;
constexpr Rect body_area = Rect::centred(0, 30, 550, 140);
constexpr Vec2 box_at{130, 152};

void draw_sign(double x, const Sprite& glyph, int frame)
{
    draw_sprite(spr::button_round, x, signs_y, {.frame = frame});
    draw_sprite(glyph, x, signs_y - 5, {.scale = 0.6});
}

} // namespace

void gui_load_screen_speech::on_create()
{
    Super::on_create();
    // Half the panel's width left of the screen's edge hides it whole: centred on -330, its right
    // side is at 0.
    set_transition({.closed_at = Vec2{-panel_area.width / 2, y}, .ease = Ease::linear, .linger = 0s});
    open_window();
    after(reading_time, [this] { finish(); });
    Analytics_SendEvent("TipsOpen");
}

void gui_load_screen_speech::on_user_event(int event)
{
    // This closes the window without performing the creator's event, which finish alone does.
    if (event == open_or_close) close_window();
    if (event != box_toggled) return;
    was_toggled = !was_toggled;
    Analytics_SendEvent(was_toggled ? "TipsDoNotNotify" : "TipsNotify");
}

void gui_load_screen_speech::on_opened()
{
    cb_not_again = widgets.add(
        createButtonTargeted<btn_never_show>(x + box_at.x, y + box_at.y, elements_layer(), {this, box_toggled}));
    cb_not_again->label = localizedString("no_show_again");
    cb_not_again->text_onleft = true;
    cb_not_again->state = the<_player>().b_mg_silent;
}

void gui_load_screen_speech::on_global_release()
{
    if (std::ranges::none_of(all<btn_parent>(), &Object::is_under_pointer)) finish();
}

void gui_load_screen_speech::finish()
{
    // The timer and a tap can both come; the second finds the window closed, so the creator hears
    // once.
    if (closed) return;
    close_window();
    perform_event(_parent, _parent_event);
}

void gui_load_screen_speech::on_closing()
{
    Analytics_SendEvent("TipsClose");
    // The box is made in on_opened; a window that closes before that leaves the stored choice as
    // it was.
    if (!cb_not_again) return;
    the<_player>().b_mg_silent = cb_not_again->state;
    change_current_account([this](AccountRecord& record) { record.prompts.b_mg_silent = cb_not_again->state; });
}

void gui_load_screen_speech::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, to_upper(localizedString("tips")));
    // One sign stands in the middle, two stand 70 to each side; with both flags set neither is
    // drawn.
    if (!mic_only) draw_sign(hear_only ? 0 : -70, spr::glyph_speaker, tone::blue);
    if (!hear_only) draw_sign(mic_only ? 0 : 70, spr::glyph_microphone, tone::green);
    draw_paragraph(body_area, localizedString("tips1"), {.size = 30});
}

} // namespace wb
