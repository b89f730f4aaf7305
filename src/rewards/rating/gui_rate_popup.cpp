/*
 * Asks the player to rate the game with one to five stars, or to be asked later. A star tap goes
 * through rate, which sends the stars to the server and, after a pause, raises the answer event;
 * the later button and the back key raise that event themselves. take_answer stores the outcome
 * both in the player and in the account's record. The window closes from take_answer for a
 * postponed rating and from follow_link for a given one. Offline, cancel_rate turns the whole
 * popup into a notice that never opens its window.
 */
#include "rewards/rating/gui_rate_popup.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "rewards/rating/rating_state.hpp"
#include "rewards/rewards.hpp"
#include "runtime/input.hpp"
#include "runtime/services.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <cmath>
#include <string>

namespace wb {
namespace {

// Round the popup's centre, which drops from the top of the view to its middle.
constexpr Rect panel_area = Rect::centred(0, 0, 626, 400);
constexpr Rect body_area = Rect::centred(0, -50, 400, 130);
constexpr double stars_row = 100;
// Two spacings left of the centre, so the five stars stand at -144, -72, 0, 72 and 144.
constexpr double first_star = -144;
constexpr double star_spacing = 72;
// Being half of star_spacing, it makes the squares of neighbouring stars meet without a gap.
constexpr double star_reach = 36; ///< Half the side of the square that a tap on a star must fall in.
constexpr double button_drop = 200;
constexpr Vec2 button_size{260, 76};

constexpr Seconds opening_wait = 0.3s;
constexpr Seconds button_delay = 0.7s;
constexpr Seconds answer_delay = 1.5s;
constexpr Seconds close_after_reply = 1s;
constexpr Seconds close_after_later = 0.1s;
constexpr Seconds cards_after_close = 0.65s;
constexpr Seconds unshown_life = 0.7s;

// Changes only the stored record. Callers set the matching fields of the player themselves, and
// the two must be kept in step.
void remember(const std::function<void(AccountRating&)>& change)
{
    change_current_account([&](AccountRecord& record) { change(record.rating); });
}

} // namespace

void gui_rate_popup::on_create()
{
    Super::on_create();
    title = localizedString("rate_title");
    body = localizedString("rate_body");
    const Vec2 middle{x, screen_centre.y};
    set_transition({.closed_at = Vec2{x, y}, .open_at = middle, .fade = true, .ease = Ease::out_bounce});
    if (is_online()) return void(after(opening_wait, [this] { open_window(); }));

    // Set before the dialog appears, because its answer raises open_or_close, which must then lead
    // to close_unshown and not open the window.
    cancel_rate = true;
    scpGetUserConfirm({.owner = this,
                       .title = "error_short",
                       .body = "no_net",
                       .on_yes = [this] { user_event(open_or_close); },
                       .isAcknowledge = true});
}

void gui_rate_popup::on_destroy()
{
    restore_context_row();
    Super::on_destroy();
}

void gui_rate_popup::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return cancel_rate ? close_unshown() : toggle_window();
    case add_button: return add_later_button();
    case answer: return take_answer();
    }
}

void gui_rate_popup::close_unshown()
{
    destroy_after(unshown_life);
}

void gui_rate_popup::on_opened()
{
    // Half the opening time is taken off the delay: with an open_time of 0.4 s the button would
    // come 0.5 s after this call.
    event_after(button_delay - open_time / 2, add_button);
}

void gui_rate_popup::add_later_button()
{
    // The event arrives with a delay, so the window may have closed in the meantime. A second
    // event must not add a second button.
    if (btn_no || closed) return;
    btn_no = widgets.add(createButtonTargeted<btn_simple_rect>(
        x, y + button_drop, elements_layer(), {this, answer},
        {.action = later, .text = localizedString("rate_no"), .frame = tone::purple, .size = button_size}));
    if (btn_no) btn_no->do_pulse = false;
    // on_step ignores taps until this is set, so the stars respond only once the later button has
    // been dealt with.
    finish_loading = true;
}

void gui_rate_popup::on_step()
{
    // rated limits the popup to one rating, so later taps neither change the stars nor send
    // another request.
    if (!pointer().released || !finish_loading || rated || closed) return;
    for (int star = 0; star < 5; ++star) {
        const Vec2 centre{x + first_star + star_spacing * star, y + stars_row};
        const Vec2 tap = pointer().position;
        // A tap on the edge shared by two squares goes to the left star, which is tested first:
        // 108 left of the centre is 36 from both star 0 and star 1, and gives one star.
        if (std::abs(tap.x - centre.x) <= star_reach && std::abs(tap.y - centre.y) <= star_reach) return rate(star + 1);
    }
}

void gui_rate_popup::rate(int stars)
{
    if (btn_no) {
        // Once a star is chosen, the later button must not raise a second, contradictory answer.
        btn_no->delayed_click_enable = false;
        btn_no->lock();
    }
    fxPlay(snd::sparkle);
    rating = stars;
    rated = true;
    // Whatever the answer, the window closes after it.
    const auto take_reply = [this](const std::optional<RatingAnswer>& reply) {
        // No reply counts as an empty link, so follow_link still runs and closes the window.
        follow_link(reply ? reply->reUrl : "");
    };
    scp_http_request(on_answer<RatingAnswer>(self(), take_reply), "setUserRating.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"rate", std::to_string(stars)}});
    after(answer_delay, [this] {
        // Three stars or fewer count as no_thanks, four or five as loved_it. action_id must be set
        // before the event, since take_answer reads it.
        action_id = rating <= 3 ? no_thanks : loved_it;
        user_event(answer);
    });
}

void gui_rate_popup::on_key_release(Key key)
{
    if (key != Key::back || !takes_back_key(*this)) return;
    // The key asks again later, as the button below the stars does; once rated, the answer is on its way.
    if (cancel_rate) return user_event(open_or_close);
    // Without the button the window is still opening, and the key does nothing.
    if (!btn_no || rated) return;
    action_id = later;
    user_event(answer);
}

void gui_rate_popup::take_answer()
{
    _player& player = the<_player>();
    player.bShouldRate = false;
    player.bRateUs = action_id == loved_it;
    switch (action_id) {
    case no_thanks:
        Analytics_SendEvent("NotifEnjoyOurGameNoThanks");
        remember([](AccountRating& rating) { rating.b_should_rate = rating.b_rate_us = false; });
        return;
    case later:
        Analytics_SendEvent("NotifEnjoyOurGameLater");
        player.rateUsLater = true;
        // The date is computed once and copied to the record below, so the run and the account
        // hold the same start.
        player.RateTimerStart = rating_date(unix_time());
        remember([&](AccountRating& rating) {
            rating.rate_us_later = true;
            rating.RateTimerStart = player.RateTimerStart;
        });
        // Only this answer closes the window here. After a rating follow_link does it, and since
        // open_or_close is a toggle, one answer should not raise it from both places.
        return void(event_after(close_after_later, open_or_close));
    case loved_it:
        Analytics_SendEvent("NotifEnjoyOurGameFill");
        remember([](AccountRating& rating) {
            rating.b_should_rate = false;
            rating.b_rate_us = true;
        });
        return;
    }
}

void gui_rate_popup::follow_link(const std::string& link)
{
    // The reply takes only web addresses; anything else leaves no link.
    if (!link.empty()) open_link(link);
    event_after(close_after_reply, open_or_close);
}

void gui_rate_popup::on_closing()
{
    the<_player>().bRateUs = false;
    remember([](AccountRating& rating) { rating.b_rate_us = false; });
    after(cards_after_close, [] {
        scp_delayed_context(context_action::reward_cards, {.round = {3, 1}, .source = "rate_game"});
    });
}

void gui_rate_popup::on_draw_interface()
{
    // Offline the popup draws nothing, leaving the screen to the dialog.
    if (cancel_rate) return;
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, title, tone::yellow);
    draw_paragraph(body_area, body, {.font = Font::reading, .size = 32});
    // Stars count from 0, so a rating of 3 fills stars 0, 1 and 2.
    for (int star = 0; star < 5; ++star)
        draw_sprite(spr::rating_star, first_star + star_spacing * star, stars_row,
                    {.frame = star < rating ? star_frame::earned : star_frame::empty, .scale = 0.5});
}

} // namespace wb
