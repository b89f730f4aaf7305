/*
 * Presents the result of the placement test and hands over to the reward cards. Creation reports
 * and saves at once, then show() starts the tweens and timers after a short wait, and the draw
 * methods read the values that the tweens move. in_prologue, taken once at creation, chooses
 * between two courses: there the cards come on a timer, otherwise the close event brings them.
 */
#include "minigames/evaluation/gui_progress_overlay.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/placement.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/stars.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "rewards/rewards.hpp"
#include "runtime/services.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "speech/_TTS.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/screens_above.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {

namespace {
const plays<gui_progress_overlay> plays_progress_overlay{progress_overlay};
} // namespace
namespace {

constexpr Seconds effect_time = 0.35s;
constexpr const char* professor_file = "extracted/prologue/professor/professor_3.png";

// Round the overlay's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 905, 545);
constexpr Rect meter_area = Rect::centred(0, 104, 648, 30);
// Crowns stand at both ends of the meter, so n levels leave n - 1 gaps.
constexpr double crown_step = meter_area.width / (highest_cefr_level - 1);
constexpr double professor_away = -880;
constexpr double professor_here = -500;

void report_completion()
{
    const Globals& run = global();
    Analytics_SendEvent("MG0Complete");
    Analytics_SendEvent("ShowMG0Result", as_screen_view);
    const std::string view = run.prol_skip ? "ShowProlSkipMG0Complete" : "ShowMG0PrologueComplete";
    Analytics_SendEvent(run.isFirstLaunch ? view : view + "NoFirst", as_screen_view);
}

} // namespace

void gui_progress_overlay::on_create()
{
    report_completion();
    // LastSave must come out later than LastOnlineSave even when the device clock lags: with the
    // clock at 900 and an online save at 1000 it becomes 1001.
    the<_player>().LastSave = std::max(unix_time(), the<_player>().LastOnlineSave + 1);
    the<_player>().user_event(_player::save);

    image_alpha = 0;
    player_x = professor_away;
    if (files().exists(professor_file)) professor = load_sprite(professor_file);
    in_prologue = global().prologue_mode;
    // lvalue is not read before show(), so it can still be set after creation.
    after(in_prologue ? Seconds(1.25) : Seconds(Frames{1}), [this] { show(); });
    if (in_prologue) prologue_step_done();
}

void gui_progress_overlay::show()
{
    perform_event<_TTS>(_TTS::set_rate_by_level);
    scp_set_mg_unlock_progress(placement_game);
    tween(player_x).to(professor_here).over(effect_time).ease(Ease::out_cubic);
    tween(image_alpha).to(1).over(effect_time);
    // The fill ends 1.35 s after show(), just before the prologue's cards at 1.4 s. At lvalue 0
    // the bar stays empty and the fanfare silent.
    tween(bar_width).to(lvalue * crown_step).over(1s).delay(effect_time).then([this] {
        if (lvalue > 0) fxPlay(snd::fanfare);
    });
    // is_placement_result_seen() waits for this flag, which in the prologue comes 1.25 + 2 = 3.25
    // s after creation.
    after(2s, [this] { clickable_prologue = true; });
    if (in_prologue) after(1.4s, [this] { offer_cards(); });
}

void gui_progress_overlay::on_user_event(int event)
{
    // Another event leaves isExploding untouched, since the test ends at its first half. A second
    // close finds it set and cannot offer the cards twice.
    if (event != close || std::exchange(isExploding, true)) return;
    // The opening tweens may still be running and would work against the closing ones on the same
    // values.
    stop_tweens();
    tween(image_alpha).to(0).over(effect_time);
    tween(player_x).to(professor_away).over(effect_time);
    destroy_after(effect_time);
    if (!in_prologue) offer_cards();
    scp_log_event("MGFinish", fmt::format("MG_Index = 0, score = {}", flips()));
}

int gui_progress_overlay::flips() const
{
    return std::clamp(lvalue + 1, 1, most_stars);
}

void gui_progress_overlay::offer_cards() const
{
    scp_delayed_context(context_action::reward_cards, {.round = {.flips = flips()}, .source = "mg0"});
}

void gui_progress_overlay::on_draw_interface()
{
    if (!in_prologue) scp_fade_back(backdrop_alpha * image_alpha);
    const Placed local(placement());
    if (!in_prologue) {
        draw_sunray({}, 2.6, 0.25);
        draw_nine_slice(spr::panel, panel_area);
    }
    draw_sunray({0, -196}, 0.6);
    draw_sprite(spr::mg0_pinata, 0, -206, {.angle = 8 * std::sin(uptime().count() * 3)});
    draw_text_outline_auto(0, -88, localizedString("congratulations"), 60, 760, colour::yellow);
    if (good_job) {
        const std::string level =
            replace_all(localizedString("mg0_your_level"), "&&var&&", skill_level_name(lvalue + 1));
        draw_text(0, -18, localizedString("mg0_good_job") + " " + level, caption_style(34));
    }
    draw_meter();

    if (in_prologue) return;
    const Rect figure = Rect::centred(player_x, 170, 280, 380);
    // The professor's picture is optional; without its file the guide stands in.
    draw_sprite_fitted(professor ? professor : Sprite(spr::guide_zavu), figure, {.frame = guide_pose::cheering});
}

// In the prologue there is no paper behind it.
TextStyle gui_progress_overlay::caption_style(double size) const
{
    return {.size = size, .max_width = 720, .outline = in_prologue ? 3.0 : 0.0, .back = colour::white};
}

void gui_progress_overlay::draw_meter() const
{
    draw_bar(meter_area, bar_width / meter_area.width, tone::yellow);
    for (int index = 0; index < highest_cefr_level; ++index) {
        const Vec2 place{meter_area.x + index * crown_step, meter_area.centre().y};
        // Crowns light up as the bar gets to them. With lvalue 2, crown 0 is lit from the start,
        // crown 1 from half the fill and crown 2 at its end, where it alone grows to 112 and gets
        // the rays. The tween in show() aims at the same product, so both must change together.
        const bool reached = bar_width >= index * crown_step;
        const bool is_own = reached && index == lvalue;
        if (is_own) draw_sunray(place, 0.45);
        draw_circle(place, 35, colour::sand);
        draw_level_badge(index + 1, place.x, place.y, is_own ? 112 : 74, reached ? 1 : 0.4);
        draw_text(place.x, place.y + 76, cefr_name(index + 1), caption_style(is_own ? 32 : 24));
    }
}

} // namespace wb
